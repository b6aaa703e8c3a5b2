// The report paths that grew with the product of two inputs: the structure diagram of a large
// function, the message counts of many functions of one file, the redeclarations of one symbol,
// the suppressed-file and qualified-message tests, tessamor's class-template listing and the
// Quality report over copied metric definitions.

#include "BenchCase.h"
#include "template_usage/ManyTemplates.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "M_Metric.h"
#include "P_Symbol.h"
#include "anlsrslt/model/ModelTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "reports/coderev/FunctionWindow.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/FileList.h"
#include "reports/writer/XMLFormat.h"
#include "support/MetricEntities.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A fresh directory for the files of one case, removed with them afterwards.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "xan_bench_case.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("xan_bench: temporary directory");
            std::exit(1);
        }
        m_path = pattern;
    }
    ~ScratchDirectory() { fs::remove_all(m_path); }
    ScratchDirectory(ScratchDirectory const&) = delete;
    ScratchDirectory& operator=(ScratchDirectory const&) = delete;

    std::string file(std::string const& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

void writeText(std::string const& path, std::string const& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t fileSize(std::string const& path)
{
    std::error_code error;
    std::uintmax_t const size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

// A chain of nodes with a jump every seven nodes: only the jumps from the first 251 nodes are
// drawn, and a chain of more than ten thousand jumps once lost the whole diagram.
std::size_t largeFunctionDiagram(int nodes)
{
    ctlgs graph;
    graph.exits = 1;
    for (int n = 0; n < nodes; ++n) {
        graph.edgeStarts.push_back(n);
        graph.edgeEnds.push_back(n + 1);
        if (n % 7 == 0) {
            graph.edgeStarts.push_back(n);
            graph.edgeEnds.push_back(n + 7);
        }
    }
    FunctionWindow window;
    window.setNodes(&graph);
    return window.get_res_list().size();
}

// One file with ten messages to each of its functions, every function asking for its counts:
// each function scanned every message of the file.
std::size_t messagesOfManyFunctions(int functions)
{
    ScratchDirectory directory;
    ErrorLevelTotals::errlines.clear();
    ErrorLevelTotals::getLevels().clear();
    U_String const file = "/bench/big.c";
    for (int f = 0; f < functions; ++f)
        for (int k = 0; k < 10; ++k)
            ErrorLevelTotals::count(file, k % 3 * 3, f * 20 + k * 2);
    ErrorLevelTotals::findLevels();
    {
        XMLFormat writer(directory.file(""));
        writer.sectionStart("Bench Levels");
        char const* name = "f";
        char const* path = file.c_str();
        for (int f = 0; f < functions; ++f)
            ErrorLevelTotals::printMessLinesFunc(&writer, &name, &path, f * 20, 15);
        writer.sectionEnd();
    }
    return fileSize(directory.file("bench_levels.tamf.xml"));
}

// One external function declared and redeclared in every source: each new latest declaration
// searched the redeclaration list of every earlier one.
std::size_t redeclarationsOfOneSymbol(int sources)
{
    auto define = [](int line, unsigned char kind) {
        return modeltest::makeDefine(modeltest::DefineSpec{.name = "::bench_f\x1A\x1B",
                                                           .file = "/bench/f.h",
                                                           .line = line,
                                                           .kind = kind,
                                                           .linkage = P_Define::lnkExternal});
    };
    U_BPtr<P_Symbol> const symbol = new P_Symbol(define(1, P_Define::defDeclaration));
    std::size_t redeclared = 0;
    for (int s = 1; s <= sources; ++s) {
        U_BPtr<P_Define> const latest = define(2 * s, P_Define::defDeclaration);
        symbol->add(latest);
        symbol->addRedecl(define(2 * s + 1, P_Define::defRedeclaration));
        redeclared += symbol->getDefineRedeclList(latest).size();
    }
    return redeclared;
}

// As many included files suppressed as tested, each test searching the suppressed list.
std::size_t suppressedFileTests(int files)
{
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i)
        names.push_back("/bench/sys/h" + std::to_string(i) + ".h");
    auto& suppressed = FileList::getSuppFiles();
    suppressed.clear();
    for (int i = 0; i < files; i += 2)
        suppressed.insert(suppressed.end(), names[static_cast<std::size_t>(i)].c_str());
    std::size_t found = 0;
    for (std::string const& name : names)
        found += FileList::isSuppressedFile(name.c_str());
    suppressed.clear();
    return found;
}

// A qualified-message file of many numbers and ten diagnostics a number asked about.
std::size_t qualifiedMessageTests(int numbers)
{
    ScratchDirectory directory;
    std::string const path = directory.file("qual.txt");
    std::string text;
    for (int i = 0; i < numbers; ++i)
        text += std::to_string(2 * i) + "\n";
    writeText(path, text);
    // The reading layer keeps the personality options of the first walk unless told otherwise,
    // and each size names a file of its own.
    installGlobalCommandLine("-debug\nalways-first\n-po\nGeneral Report::qual_mess_file=" + path +
                             "\n");
    ReportOptions::RepOpt options;
    options.parseOptions();
    options.readQualMess();
    std::size_t qualified = 0;
    for (int round = 0; round < 5; ++round)
        for (int number = 0; number < 2 * numbers; ++number)
            qualified += options.isQualified(number);
    installGlobalCommandLine("");
    return qualified;
}

// Runs the program (the first word) in the directory with its bin directory "bin" there, as a
// child; false, after a message, unless it ends with status 0.
bool runInDirectory(ScratchDirectory const& directory, std::vector<std::string> const& words)
{
    std::string const bin = "BRIXPPBIN=" + directory.file("bin");
    std::vector<char*> argv;
    for (std::string const& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>("LANG=C"),
                    const_cast<char*>(bin.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.file("").c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int const failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "xan_bench: %s failed\n", argv[0]);
        return false;
    }
    return true;
}

// tessamor over class templates with four objects each: every object was matched against every
// template and every template walked every object. The run is the program's own, as a child.
std::size_t classTemplatesWithObjects(int templates)
{
    ScratchDirectory directory;
    fs::create_directories(directory.file("bin"));
    writeText(directory.file("bin/brixpp.cfg"), "");
    std::string const header = directory.file("c.h");
    manytemplates::TemplateSet const set =
        manytemplates::classTemplatesWithObjects(header, templates, 4);
    writeText(header, set.source);
    writeText(directory.file("a.cpp"), "int a;\n");
    writeText(directory.file("a.cpp.met"), set.records);

    if (!runInDirectory(directory, {XAN_TESSAMOR, "brixpp", "a.cpp", "-cmaf", "proj"}))
        return 0;
    return fileSize(directory.file("template_usage_class_templates.tamf.xml"));
}

// quorvex's Quality report over 300 functions with two metrics, whose definition file gives each
// definition line the number of times asked: every copy was a column of the principal components,
// which grow with the cube of the columns.
std::size_t copiedMetricDefinitions(int copies)
{
    ScratchDirectory directory;
    fs::create_directories(directory.file("bin"));
    writeText(directory.file("bin/brixpp.cfg"), "");
    writeText(directory.file("bin/brixpp.msg"), "#define grp 3 Group\n100 grp message\n");
    std::string definitions;
    for (int i = 0; i < copies; ++i)
        definitions += "<S>STCYC \"Cyclomatic Complexity\" 1\n<S>STLIN \"Lines of code\" 1\n";
    writeText(directory.file("bin/brixppmet.txt"), definitions);
    std::string const source = directory.file("a.c");
    writeText(source, "int a;\n");
    KX_Filename const file = KX_Filename::create(KX_String::create(U_String(source)));
    M_Metric::append(KX_String("a.c"), KX_String(U_String(directory.file(""))),
                     M_Metric::brixFormat);
    for (int f = 0; f < 300; ++f) {
        metricentities::Function function;
        function.location = U_Location(file, f + 1, 1);
        function.name = "f" + std::to_string(f);
        M_Metric::defineFunction(function, M_Metric::definition);
        M_Metric::functionMetric("STCYC", function, f % 17);
        M_Metric::functionMetric("STLIN", function, f * 7 % 101);
    }
    M_Metric::close();
    if (!runInDirectory(directory, {XAN_QUORVEX, "brixpp", "-cmaf", "proj", "-po",
                                    "wend::report_type=Quality Report", "a.c"}))
        return 0;
    return fileSize(directory.file("function_metrics_quality_analysis.tamf.xml"));
}

}  // namespace

std::vector<BenchCase> reportCases()
{
    return {
        {"diagram-chain-8800-nodes", [] { return largeFunctionDiagram(8800); }},
        {"diagram-chain-88000-nodes", [] { return largeFunctionDiagram(88000); }},
        {"levels-8000-functions-80000-messages", [] { return messagesOfManyFunctions(8000); }},
        {"levels-16000-functions-160000-messages", [] { return messagesOfManyFunctions(16000); }},
        {"redeclarations-40000-sources", [] { return redeclarationsOfOneSymbol(40000); }},
        {"redeclarations-80000-sources", [] { return redeclarationsOfOneSymbol(80000); }},
        {"suppressed-files-50000", [] { return suppressedFileTests(50000); }},
        {"suppressed-files-100000", [] { return suppressedFileTests(100000); }},
        {"qualified-messages-10000", [] { return qualifiedMessageTests(10000); }},
        {"qualified-messages-20000", [] { return qualifiedMessageTests(20000); }},
        {"class-templates-2000-with-4-objects", [] { return classTemplatesWithObjects(2000); }},
        {"class-templates-4000-with-4-objects", [] { return classTemplatesWithObjects(4000); }},
        {"quality-definitions-1000-copies", [] { return copiedMetricDefinitions(1000); }},
        {"quality-definitions-4000-copies", [] { return copiedMetricDefinitions(4000); }},
    };
}
