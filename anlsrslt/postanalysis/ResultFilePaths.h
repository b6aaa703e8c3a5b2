#pragma once

#include "frame/KX_Filename.h"
#include "frame/KX_String.h"

// The names of a pair's result files as their readers open them and name them in messages,
// worked out once a pair: resolving them asks the file system, and a run resolves thousands.
// Working them out interns nothing, so that the driver may do it ahead of the pair's turn.
struct ResultFilePaths {
    // The metric file goes by the source's name as given, the diagnostic file by its real path:
    // a link with another base name gives the two files different names.
    KX_String metricsNamed;
    KX_String metrics;
    KX_String diagnostics;

    // outputDirectory is the real path of the pair's output directory.
    static ResultFilePaths of(KX_String const& outputDirectory, KX_Filename const& source);
    // Only the metric file's names, for a reader that needs no more.
    static ResultFilePaths ofMetricFile(KX_String const& outputDirectory,
                                        KX_Filename const& source);
    static KX_String diagnosticFileOf(KX_String const& outputDirectory, KX_Filename const& source);
};
