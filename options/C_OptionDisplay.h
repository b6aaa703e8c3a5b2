#pragma once

#include <cstdio>

// Writes one line per option that the settings table of the global command line's product
// lists: "-", the registered name padded to 23 characters, a blank and the value. Neither
// flushes nor closes the file.
void argDisplaySettings(FILE* file);

// Writes the lines of the "help" section of the product configuration file on standard error.
void cfgDisplayHelp();
