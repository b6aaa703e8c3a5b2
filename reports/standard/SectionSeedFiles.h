#pragma once

#include "foundation/U_String.h"

#include <vector>

// The seeding of section files that both programs do before their reports: each named section's
// file holds an empty section, so that the output directory has the same files after every
// complete run. Each program has its own titles and writer version.
namespace SectionSeedFiles {

// The path of a section's file in the output directory; the writer names it alike.
U_String sectionPath(U_String const& outputDirectory, U_String const& title);

// The text of a seed written by the given writer version.
U_String seedText(char const* writerVersion);

// Writes the seed into every section's file, in order. A file that cannot be created throws
// U_StatusException with status 10 and "cannot open file " and its path, one that cannot be
// written or closed the same with "cannot write file ", its path and the system's reason; the
// files before it stay seeded, none after it is touched.
void write(U_String const& outputDirectory, std::vector<U_String> const& titles,
           U_String const& seed);

}  // namespace SectionSeedFiles
