#pragma once

// The product table row of a product name (0 BrixPP, 1 Brix, 2 Tove, 3 Sarn), any case, each "+"
// read as "P"; -1 when the name is no product.
int C_getProductIndex(char const* name);

// Stores C_getProductIndex of the name in productIndex; true when it is a product.
bool validateProduct(char const* name);
