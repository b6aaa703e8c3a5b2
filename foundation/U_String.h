#pragma once

#include <string>

// Text of the system: bytes, no encoding implied.
using U_String = std::string;
