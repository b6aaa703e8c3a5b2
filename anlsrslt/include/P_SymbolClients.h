#pragma once

#include "P_Symbol.h"

#include <vector>

// The clients of filed defines: new symbols, project redeclarations and definitions. Each
// registry holds a function once and calls its functions in the order of their first
// registration.
using P_SymbolClients = std::vector<P_SymbolClient::Function>;

void P_configureOnNewSymbol(P_SymbolClient::Function function);
void P_configureOnProjRedecl(P_SymbolClient::Function function);
void P_configureOnDefinition(P_SymbolClient::Function function);

P_SymbolClients const& P_getNewSymbolClients();
P_SymbolClients const& P_getProjRedeclClients();
P_SymbolClients const& P_getDefinitionClients();
// Forgets the clients of all three kinds.
void P_resetSymbolClients();
