#pragma once

#include <cstddef>

// How the suppression records of the overlapping-suppressions case lie over their file.
enum class SuppressionCover {
    // Every record covers the whole file for messages 3000 to 3999, and every diagnostic lies
    // under all of them. The records are equal: the report lists one of them per diagnostic.
    WholeFile,
    // The same with a tag of its own for each record: the report lists every record for every
    // diagnostic among the duplicated suppressions, so that its sections grow with the square.
    WholeFileTagged,
    // Record i covers line i alone for the same messages, and diagnostic i lies on line i.
    OneLineEach,
    // One record covers line 1 for the same messages; diagnostic i lies on line i of a header
    // included from the place of diagnostic i - 1, the first from line 1: the include chain of
    // each diagnostic is as long as the diagnostics before it.
    IncludeChain,
};

// Writes one source's result files, its diagnostic file holding `records` suppression records
// laid as `cover` says and as many diagnostics, and runs quorvex's Suppression report over them
// as a separate process. Prints the run's processor time and peak resident memory; gives the bytes
// of the sections written as the check figure.
std::size_t runOverlappingSuppressions(SuppressionCover cover, int records);
