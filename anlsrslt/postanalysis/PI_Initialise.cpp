/*
 * Runs the post-analysis without a driver, from a product name and a via file. The arguments
 * "-via" and the file are parsed and made global, and their input files are gathered as directory
 * and file pairs. A set cross-module file is added as the last pair, in its own directory. Each
 * pair's source and metric files are then read in order, and metric handling is ended once.
 */
#include "postanalysis.h"

#include "M_Metric.h"
#include "SymbolTable.h"
#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanFileHandler.h"
#include "frame/KX_FileStat.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "options/C_Options.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/SourceFileReader.h"

#include <utility>
#include <vector>

void PI_Initialise(char const* product, char const* viaFile)
{
    char const* const words[] = {"-via", viaFile};
    U_BPtr<C_CmdArgs> const args(new C_CmdArgs(product, 2, words));
    // An invalid product reads nothing.
    if (!args->isValidProduct()) {
        return;
    }
    args->assignToGlobalOptions();
    C_OrphanFileHandler files;
    args->process(files);

    std::vector<std::pair<KX_String, KX_Filename>> work;
    for (auto const& [file, directory] : files) {
        work.emplace_back(directory, file);
    }
    C_OptionFilename const& crossModule = C_getArgCrossModAnlFile(args->getOptions());
    if (crossModule.isSet()) {
        KX_Filename const project =
            KX_Filename::create(KX_FileStat::getNormalisedFilename(crossModule.str()));
        // Recorded as the driver records it, so that report code asking for the run's
        // cross-module file gets the same answer with or without a driver.
        P_OutputFile::getSource() = project;
        P_OutputFile::getOutputPath() =
            KX_FileStat::getDirectory(KX_String(project.getRealPath().str()));
        work.emplace_back(P_OutputFile::getOutputPath(), project);
    }

    SymbolTable& symbols = *P_getSymbolTable();
    int const total = static_cast<int>(work.size());
    for (std::size_t i = 0; i < work.size(); ++i) {
        SourceFileReader::processFile(0, total, work[i].second);
        // In a run of several pairs, the written metric records are flushed before the last pair's
        // metrics are read, so its reader finds them in the file.
        if (i + 1 == work.size() && work.size() > 1) {
            M_Metric::flush();
        }
        MetricFileReader::processFile(KX_Filename::create(work[i].first), work[i].second, symbols);
        SourceFileReader::cleanup();
    }
    MetricFileReader::processEnd(symbols);
}
