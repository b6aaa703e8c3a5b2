#pragma once

#include "foundation/U_String.h"

#include <vector>

// The seeds of the section files: each section file holding an empty section, so that the output
// directory has the same files after every complete run.
namespace SectionSeeds {

// The titles of all sections, in seeding order.
std::vector<U_String> const& titles();

// The path of a section's file in the output directory; the writer names it alike.
U_String sectionPath(U_String const& outputDirectory, U_String const& title);

// The text of a seed.
U_String const& seedText();

// Seeds every section file, in order, failing as SectionSeedFiles::write does; the files before
// a failed one stay seeded, none after it is touched.
void writeEmptySections(U_String const& outputDirectory);

}  // namespace SectionSeeds
