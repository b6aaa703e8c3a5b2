#pragma once

#include "foundation/U_String.h"

#include <functional>
#include <string>
#include <vector>

// Where the codec registry expects Qt's codec plug-ins, and whether they are there. Qt 5 has
// the CJK codecs built in, so a plug-in counts as present when Qt offers its codecs; the extra
// plug-in asked for by ZOLT_QTDIR with DUMMY_CODEC is still a file in a "codecs" directory.

// The program's own directory, the bin directory, Qt's plug-in directory and, when ZOLT_QTDIR
// exists, its "plugins" directory, in that order.
std::vector<std::string> Plugin_Directories(U_String const& binDirectory);

// directory + "/codecs/lib" + name + ".so"
std::string Codec_Plugin_Path(std::string const& directory, std::string const& name);

// The first required plug-in, in the order "qcncodecs", "qjpcodecs", "qkrcodecs", "qtwcodecs",
// "zemcodec", that is missing; empty when all are there.
std::string First_Missing_Codec_Plugin(std::vector<std::string> const& directories,
                                       std::function<bool(char const*)> const& codecAvailable);
