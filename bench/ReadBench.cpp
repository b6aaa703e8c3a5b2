// Writes a result set of about the given size with the project's own writers (metric files and
// diagnostic files of many sources sharing headers) and times reading it back through the
// readers with a callback registered for every record kind, next to `wc -l` over the same files.
// Without a size it reads the set an earlier call wrote into the directory, so that a timer run
// from outside measures the reading alone (then next to `xargs wc -l < <directory>/files.txt`).
//
//     xan_read_bench <directory> [<megabytes> [shapes|japanese]]
//
// With "shapes" the set also has what large projects have and the plain set lacks: a function
// and a variable declared in every source and called or referred to from every function (names
// with tens of thousands of relation records and redeclarations), and one function per source
// with a long list of diagnostics. With "japanese" the plain set's folder of sources, the sources
// and the namespaces are named in Japanese; its diagnostic files hold the names in the internal
// encoding of the locale it is written under (LANG), which is the locale to read it under.

#include "Diagnostic.h"
#include "M_Diagnostic.h"
#include "M_Metric.h"
#include "M_MetricBrix.h"
#include "M_Output.h"
#include "M_SuppressionRecord.h"
#include "P_AnalysisRecords.h"
#include "P_Diagnostic.h"
#include "P_SuppressionRecord.h"
#include "P_SymbolClients.h"
#include "SymbolTable.h"
#include "files/M_OutputFerrin2.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/KX_Filename.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/LiteralHandler.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/MetricHandler.h"
#include "postanalysis/RecordHandlers.h"
#include "postanalysis/RelationHandler.h"
#include "postanalysis/SourceFileReader.h"
#include "support/MetricEntities.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace me = metricentities;

constexpr int headers = 50;
constexpr int functionsPerSource = 60;
constexpr int diagnosticsInLongFunction = 400;
char const* const hotFunction = "::hot::log";
char const* const hotVariable = "::hot::counter";

bool withShapes = false;

// How the sources, their folder and their namespaces are named.
struct Naming {
    char const* folder;
    char const* source;
    char const* space;
};
Naming naming = {"src", "s", "ns"};
constexpr Naming japaneseNaming = {"\u30BD\u30FC\u30B9", "\u30D5\u30A1\u30A4\u30EB",
                                   "\u540D\u524D"};

long long counted = 0;

void countDiagnostic(P_Diagnostic*, bool)
{
    ++counted;
}
void countSuppressed(P_Diagnostic*, bool, bool)
{
    ++counted;
}
void countParam(P_Diagnostic*, int, char const*)
{
    ++counted;
}
void countSubMsg(P_Diagnostic*, P_Diagnostic*)
{
    ++counted;
}
void countRecord(P_SuppressionRecord*)
{
    ++counted;
}
void countRecordDiagnostic(P_SuppressionRecord*, P_Diagnostic*)
{
    ++counted;
}
bool countSource(P_Source*)
{
    ++counted;
    return true;
}
void countGroup(char const*)
{
    ++counted;
}
void countAlloc(P_Alloc*)
{
    ++counted;
}
void countGraph(P_ControlGraph*)
{
    ++counted;
}
void countSymbol(P_Symbol*, P_Define*)
{
    ++counted;
}
void atEndOfInput()
{
    ++counted;
}
void countInclude(U_XPtr<P_RelationInclude> const&)
{
    ++counted;
}

// A name or identifier of the local encoding as the writers and readers take it.
std::string internal(std::string const& local)
{
    return KX_String::create(local).get(eceEUC);
}

U_Filename fileOf(std::string const& path)
{
    return KX_Filename::create(KX_String::create(path));
}

std::string sourceName(std::string const& dir, int index)
{
    return dir + "/" + naming.folder + "/" + naming.source + std::to_string(index) + ".c";
}

std::string headerName(std::string const& dir, int index)
{
    return dir + "/" + naming.folder + "/h" + std::to_string(index % headers) + ".h";
}

// The result file of the source with the extension (".c.met", ".c.err").
std::string resultName(std::string const& dir, int index, char const* extension)
{
    return dir + "/out/" + naming.source + std::to_string(index) + extension;
}

std::string functionName(int index, int function)
{
    return internal("::" + std::string(naming.space) + std::to_string(index % 7) + "::fn" +
                    std::to_string(index) + "_" + std::to_string(function));
}

// The function and the variable that every source declares again in its header.
void declareHotNames(M_MetricBrix& metrics, U_Filename const& headerFile)
{
    me::Function function;
    function.location = U_Location(headerFile, 2, 1);
    function.name = hotFunction;
    metrics.defineFunction(function, M_Metric::declaration);
    me::Object variable;
    variable.location = U_Location(headerFile, 3, 1);
    variable.name = hotVariable;
    variable.externalLinkage = true;
    metrics.defineObject(variable, M_Metric::declaration);
}

// One source's metric file: declarations, metrics, relations, includes, literals, uses of
// external variables, allocations and control graphs.
void writeMetricFile(M_MetricBrix& metrics, std::string const& dir, int index)
{
    std::string const source = internal(sourceName(dir, index));
    std::string const header = internal(headerName(dir, index));
    metrics.append(KX_String(source), KX_String::create(dir + "/out"));
    U_Filename const sourceFile = fileOf(sourceName(dir, index));
    U_Filename const headerFile = fileOf(headerName(dir, index));
    // Records of a main source file are written as the analyser writes them for the file it
    // analyses, not as records of an included file, which the reports leave out.
    C_addMainSourceFile(sourceFile);
    metrics.relation(U_Location(sourceFile, 1, 0), M_Metric::includes, header, source, 0);
    if (withShapes) {
        declareHotNames(metrics, headerFile);
    }
    for (int f = 0; f < functionsPerSource; ++f) {
        me::Function function;
        function.location = U_Location(sourceFile, 10 + f * 20, 1);
        function.name = functionName(index, f);
        metrics.defineFunction(function, M_Metric::definition);
        me::Object global;
        global.location = U_Location(headerFile, 5 + f, 1);
        global.name = "::g" + std::to_string(index % headers) + "_" + std::to_string(f);
        global.externalLinkage = true;
        metrics.defineObject(global, M_Metric::declaration);
        // Metrics that differ from one another, so that the Quality report's analysis of them
        // is not degenerate.
        int k = 0;
        for (char const* name : {"STCYC", "STLIN", "STPTH", "STXLN", "STM29"}) {
            metrics.functionMetric(name, function, (f * 3 + 1) * (k + 1) + (index + f * k) % 7);
            ++k;
        }
        if (f > 0) {
            metrics.relation(function.location, M_Metric::calls, functionName(index, f - 1),
                             function.name, 0);
        }
        metrics.extReference(function.location, M_Metric::extVariable, global.name, function.name);
        if (withShapes) {
            metrics.relation(function.location, M_Metric::calls, hotFunction, function.name, 0);
            metrics.relation(function.location, M_Metric::refersTo, function.name, hotVariable,
                             0x01);
        }
        for (int l = 0; l < 3; ++l) {
            me::Literal literal(U_Location(sourceFile, 11 + f * 20 + l, 4 + l),
                                MI_MetricInfo::decimalLiteral, std::to_string(l * 17 + f));
            metrics.literalMetric(literal, me::Type("i"));
        }
        metrics.allocation(global, M_Metric::plainAllocation, function.location);
        metrics.functionStructure(function);
        metrics.functionStructure(std::vector<int>{11 + f * 20, 12 + f * 20, 15 + f * 20});
        metrics.functionStructure(11 + f * 20, 12 + f * 20);
    }
    for (char const* name : {"STLIN", "STTLN", "STCDN", "STFNC", "STTPP", "STBME", "STBMO"}) {
        metrics.fileMetric(name, sourceFile, index % 1000);
    }
    metrics.close();
}

// One source's diagnostic file: diagnostics in the source and in its header (with parameters,
// some repeated), and comment suppressions.
void writeErrFile(std::string const& dir, int index)
{
    U_Filename const sourceFile = fileOf(sourceName(dir, index));
    U_Filename const headerFile = fileOf(headerName(dir, index));
    U_Location const include(sourceFile, 1, 0);
    M_Output::open_errfile_ferrin2(KX_String::create(resultName(dir, index, ".c.err")));
    for (int s = 0; s < 5; ++s) {
        M_SuppressionRecord::MessageTexts const messages{{"3000", "3010"}};
        M_Output::supSuppression(1, U_Location(sourceFile, 100 + s * 200, 1), "suppress", messages,
                                 U_Location(sourceFile, 100 + s * 200, 1),
                                 U_Location(sourceFile, 150 + s * 200, 1));
    }
    for (int d = 0; d < 120; ++d) {
        bool const inHeader = d % 4 == 0;
        U_Location const where = inHeader ? U_Location(include, headerFile, 5 + d % 30, 3)
                                          : U_Location(sourceFile, (d * 37) % 1200 + 1, d % 40);
        U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(3000 + d % 20, where);
        diagnostic->addParameter(U_String("fn" + std::to_string(d % 13)));
        diagnostic->addParameter(std::vector<U_String>{"int", "char const *"});
        M_Output::error(diagnostic);
    }
    if (withShapes) {
        // All inside the source's first function (lines 10 to 29).
        for (int d = 0; d < diagnosticsInLongFunction; ++d) {
            M_Output::error(
                new M_Diagnostic(3000 + d % 20, U_Location(sourceFile, 10 + d % 20, 1)));
        }
    }
    M_Output::close();
}

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The product's bin directory as a full report run needs it: messages of every level in a few
// groups for the diagnostics written, and definitions of the metrics written.
void writeBinDirectory(std::string const& dir)
{
    std::ofstream(dir + "/bin/brixpp.cfg");
    std::ofstream messages(dir + "/bin/brixpp.msg");
    for (int level = 0; level < 10; ++level) {
        messages << "#define grp" << level << ' ' << level << " Group " << level << '\n';
    }
    for (int message = 3000; message < 3020; ++message) {
        messages << message << " grp" << message % 10 << " Function %1s takes %2s\n";
    }
    std::ofstream metricNames(dir + "/bin/brixppmet.txt");
    for (char const* name : {"STCYC", "STLIN", "STPTH", "STXLN", "STM29"}) {
        metricNames << "<S>" << name << " \"" << name << " of a function\" 1\n";
    }
    for (char const* name : {"STTLN", "STCDN", "STFNC", "STTPP", "STBME", "STBMO"}) {
        metricNames << "<S>" << name << " \"" << name << " of a file\" 3\n";
    }
}

// Writes sources and their result files until these reach the size asked for, and lists the
// sources in the source list; returns the sources.
std::vector<std::string> writeSet(std::string const& dir, double megabytes,
                                  std::string const& sourceList)
{
    auto const writeStart = std::chrono::steady_clock::now();
    for (int h = 0; h < headers; ++h) {
        std::ofstream(headerName(dir, h));
    }
    std::vector<std::string> sources;
    unsigned long long bytes = 0;
    M_MetricBrix metrics;
    for (int index = 0; bytes < megabytes * 1e6; ++index) {
        std::string const source = sourceName(dir, index);
        std::ofstream(source.c_str());
        std::filesystem::remove(resultName(dir, index, ".c.met"));
        writeMetricFile(metrics, dir, index);
        writeErrFile(dir, index);
        sources.push_back(source);
        for (char const* extension : {".c.met", ".c.err"}) {
            bytes += std::filesystem::file_size(resultName(dir, index, extension));
        }
    }
    std::ofstream out(sourceList);
    for (std::string const& source : sources) {
        out << source << '\n';
    }
    std::printf("wrote %zu sources in %.1f s\n", sources.size(), seconds(writeStart));
    return sources;
}

// Every kind of client, as a report with every need would register.
void configureEveryClient()
{
    P_configureOnSource(&countSource);
    P_configureNeedMetric("STLIN");
    P_configureMetricGroup(&countGroup);
    P_configureNeedLiteral();
    P_configureNeedExternVar();
    for (char kind : {'B', 'C', 'X', 'V', 'R', 'P'}) {
        P_configureNeedRelation(kind);
    }
    P_configureNeedRelationInclude();
    RelationIncludeHandler::configure(&countInclude);
    Diagnostic::configure();
    P_configureOnAlloc(&countAlloc);
    P_configureOnControlGraph(&countGraph);
    P_configureOnNewSymbol(&countSymbol);
    P_configureOnAllDefine(&atEndOfInput);
    P_configureOnEndMetrics(&atEndOfInput);
    P_configureOnDiagnostic(&countDiagnostic);
    P_configureOnDiagnosticSuppressed(&countSuppressed);
    P_configureOnDiagnosticStringParam(&countParam);
    P_configureOnDiagnosticSubMsg(&countSubMsg);
    P_configureOnSuppressionRecord(&countRecord);
    P_configureOnSuppressionRecordDiagnostic(&countRecordDiagnostic);
}

struct ReadTimes {
    double whole = 0;
    double metricFiles = 0;
    double diagnosticFiles = 0;
};

// Reads the result files of every source as a run does.
ReadTimes readSet(std::string const& dir, std::vector<std::string> const& sources)
{
    ReadTimes times;
    KX_Filename const outputDirectory = KX_Filename::create(KX_String::create(dir + "/out"));
    auto const readStart = std::chrono::steady_clock::now();
    SourceFileReader::setup();
    int number = 0;
    for (std::string const& source : sources) {
        KX_Filename const file = KX_Filename::create(KX_String::create(source));
        SourceFileReader::processFile(++number, static_cast<int>(sources.size()), file);
        auto const metricStart = std::chrono::steady_clock::now();
        MetricFileReader::processFile(outputDirectory, file, *P_getSymbolTable());
        times.metricFiles += seconds(metricStart);
        auto const errorStart = std::chrono::steady_clock::now();
        ErrorFileReader::processFile(outputDirectory, file);
        times.diagnosticFiles += seconds(errorStart);
    }
    SourceFileReader::cleanup();
    MetricFileReader::processEnd(*P_getSymbolTable());
    times.whole = seconds(readStart);
    return times;
}

// The seconds `wc -l` takes over the files, listed into the file list first.
double timeWc(std::string const& fileList, std::vector<std::string> const& resultFiles)
{
    {
        std::ofstream out(fileList);
        for (std::string const& file : resultFiles) {
            out << file << '\n';
        }
    }
    auto const wcStart = std::chrono::steady_clock::now();
    std::string const command = "xargs wc -l < '" + fileList + "' > /dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "wc -l failed\n");
    }
    return seconds(wcStart);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string_view const shape = argc == 4 ? argv[3] : "";
    withShapes = shape == "shapes";
    if (shape == "japanese")
        naming = japaneseNaming;
    if (argc < 2 || argc > 4 || (argc == 4 && !withShapes && shape != "japanese")) {
        std::fprintf(stderr, "usage: %s <directory> [<megabytes> [shapes|japanese]]\n", argv[0]);
        return 2;
    }
    std::string const dir = std::filesystem::absolute(argv[1]).string();
    bool const write = argc >= 3;
    double const megabytes = write ? std::atof(argv[2]) : 0;
    std::filesystem::create_directories(dir + "/out");
    std::filesystem::create_directories(dir + "/" + naming.folder);
    std::filesystem::create_directories(dir + "/bin");
    if (write) {
        writeBinDirectory(dir);
    }
    setenv("BRIXPPBIN", (dir + "/bin").c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    unsetenv("BRIXPPRCPATH");
    U_BPtr<C_CmdArgs> const args = new C_CmdArgs("brixpp", 0, nullptr);
    args->assignToGlobalOptions();

    // The sources written now, or those an earlier call wrote.
    std::string const sourceList = dir + "/sources.txt";
    std::vector<std::string> sources;
    if (write) {
        sources = writeSet(dir, megabytes, sourceList);
    } else {
        std::ifstream in(sourceList);
        for (std::string source; std::getline(in, source);) {
            sources.push_back(source);
        }
        if (sources.empty()) {
            std::fprintf(stderr, "no sources listed in %s\n", sourceList.c_str());
            return 2;
        }
    }
    std::vector<std::string> resultFiles;
    unsigned long long bytes = 0;
    for (std::size_t index = 0; index < sources.size(); ++index) {
        for (char const* extension : {".c.met", ".c.err"}) {
            std::string const file = resultName(dir, static_cast<int>(index), extension);
            bytes += std::filesystem::file_size(file);
            resultFiles.push_back(file);
        }
    }
    std::printf("%zu sources, %.1f MB of result files\n", sources.size(), bytes / 1e6);

    configureEveryClient();
    ReadTimes const read = readSet(dir, sources);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("read %.1f MB in %.2f s: %.1f MB/s, %lld callbacks, peak RSS %.1f MB\n",
                bytes / 1e6, read.whole, bytes / 1e6 / read.whole, counted,
                usage.ru_maxrss / 1024.0);
    std::printf("of which metric files %.2f s, diagnostic files %.2f s\n", read.metricFiles,
                read.diagnosticFiles);
    if (!write) {
        return 0;
    }
    double const wcSeconds = timeWc(dir + "/files.txt", resultFiles);
    std::printf("wc -l over the same files: %.2f s (%.1f MB/s); reading takes %.1fx\n", wcSeconds,
                bytes / 1e6 / wcSeconds, read.whole / wcSeconds);
    return 0;
}
