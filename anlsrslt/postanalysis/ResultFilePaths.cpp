/*
 * Works out the names of a source's result files from the output directory: ofMetricFile forms the
 * metric file name from the source's normalised name, and of adds the diagnostic file name formed
 * from the source's real path.
 */
#include "postanalysis/ResultFilePaths.h"

#include "M_ResultFiles.h"
#include "frame/KX_FileStat.h"

ResultFilePaths ResultFilePaths::of(KX_String const& outputDirectory, KX_Filename const& source)
{
    ResultFilePaths paths = ofMetricFile(outputDirectory, source);
    paths.diagnostics = diagnosticFileOf(outputDirectory, source);
    return paths;
}

ResultFilePaths ResultFilePaths::ofMetricFile(KX_String const& outputDirectory,
                                              KX_Filename const& source)
{
    ResultFilePaths paths;
    KX_String const sourceName = KX_String::create(source.getNormalisedName().str(), eceEUC);
    paths.metricsNamed =
        KX_FileStat::getNormalisedFilename(M_formMetFilename(outputDirectory, sourceName));
    // metricsNamed keeps the normalised form; metrics resolves it through the file system to its
    // real path.
    paths.metrics = KX_FileStat::getRealPath(paths.metricsNamed);
    return paths;
}

KX_String ResultFilePaths::diagnosticFileOf(KX_String const& outputDirectory,
                                            KX_Filename const& source)
{
    KX_String const sourcePath = KX_String::create(source.getRealPath().str(), eceEUC);
    return M_formErrFilename(outputDirectory, sourcePath);
}
