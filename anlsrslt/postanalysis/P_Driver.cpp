#include "P_Driver.h"

#include "Diagnostic.h"
#include "M_Diagnostic.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "M_PragmaSuppressions.h"
#include "M_ResultFiles.h"
#include "SymbolTable.h"
#include "foundation/U_Location.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ConfigurationException.h"
#include "frame/KX_FileStat.h"
#include "options/C_Options.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/ResultFilePaths.h"
#include "postanalysis/ResultFilePrefetch.h"
#include "postanalysis/SourceFileReader.h"

#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace WORKAROUND {
KX_Filename srcFilename;
}  // namespace WORKAROUND

P_DriverBase::P_DriverBase(U_String version, SetupCallback setup)
    : KX_App(version.c_str()), m_setup(setup)
{
}

P_DriverBase::~P_DriverBase() = default;

int P_DriverBase::exec()
{
    return exec(m_files);
}

C_OrphanFileHandler& P_DriverBase::getOrphanHandler()
{
    return m_files;
}

int P_DriverBase::exec(U_BPtr<C_CmdArgs>& args, C_OrphanFileHandler const& files)
{
    setCmdArgs(args);
    return exec(files);
}

int P_DriverBase::exec(C_OrphanFileHandler const& files)
{
    U_BPtr<C_CmdArgs> args = getCmdArgs();
    args->assignToGlobalOptions();
    AnalysisType const type = checkArguments(args, files);
    setupAndRead(args, type, getFiles(args, files, type));
    return 0;
}

void P_DriverBase::setupAndRead(U_BPtr<C_CmdArgs> const& args, AnalysisType type,
                                FileList const& work)
{
    m_setup(args, type);
    PragmaSuppressHandler::configure();
    Diagnostic::configure();
    SymbolTable& symbols = *P_getSymbolTable();
    processFiles(symbols, work);
    MetricFileReader::processEnd(symbols);
}

P_DriverBase::AnalysisType P_DriverBase::checkArguments(U_BPtr<C_CmdArgs>& args,
                                                        C_OrphanFileHandler const& files)
{
    C_OptionFilename const& crossModule = C_getArgCrossModAnlFile(args->getOptions());
    if (crossModule.isSet()) {
        if (files.empty()) {
            throw C_ConfigurationException(
                "ERROR: Multi file analysis requires at least one input file.\n\n");
        }
        if (crossModule.str().empty()) {
            throw C_ConfigurationException(
                "ERROR: CrossModuleAnalysisFile (cmaf) must specify a filename\n\n");
        }
        return atMultiFile;
    }
    if (files.size() != 1) {
        throw C_ConfigurationException(
            "ERROR: Single file analysis must have exactly one input file.\n\n");
    }
    return atSingleFile;
}

P_DriverBase::FileList P_DriverBase::getFiles(U_BPtr<C_CmdArgs>, C_OrphanFileHandler const& files,
                                              AnalysisType)
{
    FileList list;
    list.reserve(static_cast<std::size_t>(files.size()));
    for (auto const& [file, directory] : files) {
        list.emplace_back(directory, file);
    }
    return list;
}

void P_DriverBase::handleReadError(P_FileOpenException const&) {}

namespace {

// Works out each pair's result file names ahead of its turn, for the workers to open and then for
// its readers, interning nothing, so that names still enter the run's tables in the order they do
// without read-ahead. Consecutive pairs mostly share their output directory: it is resolved once
// for them.
class AheadPaths {
public:
    AheadPaths(bool metrics, bool diagnostics) : m_metrics(metrics), m_diagnostics(diagnostics) {}

    ResultFilePrefetch::Paths operator()(P_DriverBase::FilePair const& pair)
    {
        if (!m_resolved || pair.first != m_directory) {
            m_directory = pair.first;
            m_realDirectory = KX_String::create(
                KX_FileStat::getRealPath(KX_FileStat::getNormalisedFilename(pair.first))
                    .get(eceEUC),
                eceEUC);
            m_resolved = true;
        }
        ResultFilePaths names = ResultFilePaths::of(m_realDirectory, pair.second);
        ResultFilePrefetch::Paths paths;
        if (m_metrics)
            paths.metrics = names.metrics.get(eceEUC);
        if (m_diagnostics)
            paths.diagnostics = names.diagnostics.get();
        paths.names = std::move(names);
        return paths;
    }

private:
    bool const m_metrics;
    bool const m_diagnostics;
    bool m_resolved = false;
    KX_String m_directory;
    KX_String m_realDirectory;
};

// A metric file is read ahead only where its reader would read it as it is, untranslated.
bool metricsReadAsTheyAre()
{
    ExtendedCharEncoding const encoding = C_CmdArgs::getLocalEncoding();
    return encoding == eceNone || encoding == eceEUC;
}

}  // namespace

void P_DriverBase::readResultFiles(SymbolTable& symbols, KX_Filename const& directory,
                                   FileList const& files, FileList::const_iterator at)
{
    // The pair's buffers go back to the read-ahead when both files are parsed, or on the way out.
    PrefetchedPair pair;
    if (m_prefetch) {
        pair = m_prefetch->take(static_cast<std::size_t>(at - files.begin()));
    }
    ResultFilePaths const* const names = pair.names ? &*pair.names : nullptr;
    MetricFileReader::processFile(directory, at->second, symbols, names,
                                  pair.metrics ? &*pair.metrics : nullptr);
    ErrorFileReader::processFile(directory, at->second, names,
                                 pair.diagnostics ? &*pair.diagnostics : nullptr);
}

void P_DriverBase::processFile(SymbolTable& symbols, int& number, FileList const& files,
                               FileList::const_iterator& at)
{
    KX_Filename const directory = KX_Filename::create(at->first);
    SourceFileReader::processFile(number, static_cast<int>(files.size()), at->second);
    readResultFiles(symbols, directory, files, at);
}

void P_DriverBase::processFiles(SymbolTable& symbols, FileList files)
{
    if (files.empty()) {
        return;
    }
    SourceFileReader::setup();
    // The last pair's files are the ones the run appends to (in a single-file run, its only
    // pair): they are read at their turn, and no other pair's file that is one of them is read
    // ahead. Reading ahead pays only when a pair can be read while another is handled.
    std::size_t const ahead = files.size() - 1;
    std::optional<ResultFilePrefetch> prefetch;
    if (ahead >= 2) {
        AheadPaths own(true, true);
        ResultFilePrefetch::Paths const ownPaths = own(files.back());
        AheadPaths paths(metricsReadAsTheyAre(), ErrorFileReader::readsFiles());
        prefetch.emplace(
            ahead, [&, paths](std::size_t index) mutable { return paths(files[index]); },
            std::vector<std::string>{ownPaths.metrics, ownPaths.diagnostics});
        m_prefetch = &*prefetch;
    }
    struct Forget {
        ResultFilePrefetch*& prefetch;
        ~Forget() { prefetch = nullptr; }
    } const forget{m_prefetch};
    int number = 0;
    for (FileList::const_iterator at = files.begin(); at != files.end(); ++at) {
        ++number;
        try {
            processFile(symbols, number, files, at);
        } catch (P_FileOpenException const& error) {
            handleReadError(error);
        }
    }
    SourceFileReader::cleanup();
}

P_Driver::P_Driver(U_String version, SetupCallback setup) : P_DriverBase(std::move(version), setup)
{
}

P_Driver::~P_Driver() = default;

namespace {

// Both outputs are closed whatever the first close does; the first failure is the one reported.
void closeOutputFiles()
{
    std::exception_ptr failure;
    try {
        M_Metric::close();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        M_Output::close();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The run already fails for another reason, which is the one its status gives; an output that
// cannot be written as well is still said.
void closeOutputFilesAfterFailure() noexcept
{
    try {
        closeOutputFiles();
    } catch (std::exception const& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        std::fflush(stderr);
    } catch (...) {
    }
}

}  // namespace

int P_Driver::exec()
{
    U_BPtr<C_CmdArgs> args = getCmdArgs();
    AnalysisType const type = checkArguments(args, m_files);
    args->assignToGlobalOptions();
    FileList const work = getFiles(args, m_files, type);
    // The outputs are closed here, where a failure to write them still reaches the user as the
    // run's status, rather than when the application is released.
    try {
        openOutputFiles(args);
        setupAndRead(args, type, work);
    } catch (...) {
        closeOutputFilesAfterFailure();
        throw;
    }
    closeOutputFiles();
    return 0;
}

P_DriverBase::FileList P_Driver::getFiles(U_BPtr<C_CmdArgs> args, C_OrphanFileHandler const& files,
                                          AnalysisType const& type)
{
    FileList list = P_DriverBase::getFiles(args, files, type);
    if (type != atMultiFile) {
        if (!list.empty()) {
            P_OutputFile::getSource() = list.front().second;
            P_OutputFile::getOutputPath() = list.front().first;
        }
        return list;
    }
    KX_String const named = C_getArgCrossModAnlFile(args->getOptions()).str();
    KX_Filename const crossModule = KX_Filename::create(KX_FileStat::getNormalisedFilename(named));
    P_OutputFile::getSource() = crossModule;
    // The project's results lie beside its cross-module file, wherever the sources' results go.
    P_OutputFile::getOutputPath() =
        KX_FileStat::getDirectory(KX_String(crossModule.getRealPath().str()));
    list.emplace_back(P_OutputFile::getOutputPath(), crossModule);
    return list;
}

void P_Driver::openOutputFiles(U_BPtr<C_CmdArgs> const& args)
{
    KX_String const source(P_OutputFile::getSource().getRealPath().str());
    M_Output::append(source, P_OutputFile::getOutputPath(), M_getErrorOutputFormat(args));
    M_Metric::append(source, P_OutputFile::getOutputPath(), M_getMetricOutputFormat(args));
}

void P_Driver::processFile(SymbolTable& symbols, int& number, FileList const& files,
                           FileList::const_iterator& at)
{
    WORKAROUND::srcFilename = at->second;
    KX_Filename const directory = KX_Filename::create(at->first);
    SourceFileReader::processFile(number, static_cast<int>(files.size()), at->second);
    if (std::next(at) == files.end() && files.size() > 1) {
        // The last pair's result files are by default the ones this run appends to: its readers
        // must find what the run has written to them so far, as whole records.
        M_Metric::flush();
        M_Output::flush();
    }
    readResultFiles(symbols, directory, files, at);
}

void P_Driver::handleReadError(P_FileOpenException const& error)
{
    KX_String const source(P_OutputFile::getSource().getRealPath().str());
    KX_Filename const ownMetrics =
        KX_Filename::create(M_formMetFilename(KX_FileStat::getDirectory(source), source));
    if (error.getFilename().getRealPath() == ownMetrics.getRealPath()) {
        return;
    }
    M_outputDiagnostic(P_MainMsgs::getFileOpenError(U_Location(P_OutputFile::getSource(), 1, 0),
                                                    error.getFilename()));
}

U_BPtr<M_Diagnostic> P_MainMsgs::getFileOpenError(U_Location const& location,
                                                  KX_Filename const& file)
{
    U_BPtr<M_Diagnostic> diagnostic(new M_Diagnostic(1540, location));
    diagnostic->addParameter(file);
    return diagnostic;
}
