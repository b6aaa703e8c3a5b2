/*
 * Runs the tessamor program end to end over small source trees and the .met records that describe
 * their templates. It checks the report sections, the numbered source copies, the exit status and
 * the messages. The ProgramTest fixture builds a fresh tree with product directories, a home and a
 * working directory, and runs the built binary there with a minimal environment. Runs that must be
 * killed mid-copy, or whose file reads must fail, instead start this test executable again as a
 * child, where TessamorChild.DISABLED_Run drives the application in-process.
 */
#include "ManyTemplates.h"
#include "TemplateTestSupport.h"
#include "frame/KX_Driver.h"
#include "support/DamagedFile.h"
#include "support/MultibyteLocales.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"
#include "support/TestText.h"
#include "support/Unprivileged.h"
#include "support/UnreadableFile.h"
#include "template_usage/SourceCopyFile.h"
#include "template_usage/XanApp.h"
#include "template_usage/scanner/Zparse.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

namespace fs = std::filesystem;

namespace {

// A run killed while copying, or one over a file that a disk damaged, is this test executable run
// as its own child: the disabled test below runs tessamor's application on the words after "--",
// and kills itself just before the copy numbered by the kill variable would take its name, or has
// the reads of the file that the environment names fail (xantest::damageAsTheEnvironmentSays).
char const childVariable[] = "XAN_TESSAMOR_TEST_CHILD";
// The child reads this as a copy number counted from 1. The hook kills the process at the copy
// whose number equals it.
char const killVariable[] = "XAN_TESSAMOR_KILL_AT_COPY";

std::string const tessamorProgram = XAN_BINARY_DIR "/template_usage/tessamor";

// Evaluated during static initialisation, before any test runs. It is negative outside a child,
// and the child test skips itself on that. Otherwise it holds the descriptor that restoreStdout
// puts back.
int const savedStdout = silenceStdoutInChild(childVariable);

void killAtChosenCopy(U_String const&)
{
    // The counter counts every copy placed in this process. The hook is installed only when
    // killVariable is set, so getenv cannot return null here.
    static int copies = 0;
    if (++copies == std::atoi(std::getenv(killVariable)))
        std::raise(SIGKILL);
}

// Runs only when childRequest passes --gtest_also_run_disabled_tests together with a filter that
// names this test alone.
TEST(TessamorChild, DISABLED_Run)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the program tests";
    // Standard output is restored before the application starts, so the program's own output
    // reaches the parent that reads the child's result.
    restoreStdout(savedStdout);
    if (std::getenv(killVariable) != nullptr)
        tessamor::SourceCopyFile::setPlacingHook(&killAtChosenCopy);
    // Arranged before the application opens any file, so the file named in the environment already
    // fails its reads when the run first touches it.
    xantest::damageAsTheEnvironmentSays();
    Zparse::initialise_Zparse();
    // The words after "--". texts points into these strings, so words must outlive the KX_Driver
    // call.
    std::vector<std::string> const words = childArguments();
    std::vector<char const*> texts;
    for (std::string const& word : words)
        texts.push_back(word.c_str());
    int status;
    {
        // The application lives in its own block so that it is destroyed before std::exit, which
        // does not destroy automatic objects.
        U_BPtr<KX_App> app(new tessamor::XanApp("banner\n", tessamor::setup_checks));
        status = KX_Driver(static_cast<int>(texts.size()), texts.data(), app);
    }
    std::cout.flush();
    // Ends the process with the program's own status instead of the test framework's result.
    std::exit(status);
}

// Indexed by the tests: 0 and 1 are the class and function template sections, and 2 to 5 belong to
// the Template Usage Report. 6 is the info section, filled on every finished run.
char const* const sectionFiles[] = {
    "template_usage_class_templates.tamf.xml",
    "template_usage_function_templates.tamf.xml",
    "template_usage_analysis_of_c++_templates.tamf.xml",
    "template_usage_list_of_analysed_files.tamf.xml",
    "template_usage_personality_options.tamf.xml",
    "template_usage_report_settings.tamf.xml",
    "tessamor_info.tamf.xml",
};

// The text a section holds when the run did not fill it. A run resets every section to this, even
// one that held other text before.
std::string const seed =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<tamf:section created_by='quorvex' created_by_version='1.0' "
    "xmlns:tamf='http://www.velmora.example/todo' />\n";

// The shape in which sections quote source lines: a one-column boxed table whose only cell holds
// the lines verbatim, followed by an end of line.
std::string framed(std::string const& text)
{
    return "<tamf:table class='box' width='100%' formating='2'>\n<tamf:col_width "
           "width='100%'/>\n<tamf:row>\n<tamf:cell heading='1' align='left'>\n<tamf:verbatim>" +
           text + "</tamf:verbatim>\n</tamf:cell>\n</tamf:row>\n</tamf:table>\n<tamf:eoln/>\n";
}

// Concatenates the expected pieces of a section, so each piece in a test reads as one element the
// program writes.
std::string joined(std::vector<std::string> const& blocks)
{
    std::string text;
    for (std::string const& block : blocks)
        text += block;
    return text;
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each product directory gets an empty configuration file named after the product. request
        // points BRIXPPBIN and BRIXBIN at these directories.
        for (char const* product : {"brixpp", "brix"}) {
            fs::create_directories(m_dir.file(product));
            xantest::writeFile(m_dir.file(product) + "/" + product + ".cfg", "");
        }
        fs::create_directories(m_dir.file("home"));
        fs::create_directories(m_dir.file("work"));
        // b.cpp is written before a.cpp and given first on command lines, yet the list of analysed
        // files names a.cpp first.
        xantest::writeFile(work("b.cpp"), "int b;\n");
        xantest::writeFile(work("a.cpp"), "int a;\n");
    }

    std::string work(std::string const& name) const { return m_dir.file("work/" + name); }

    // The link to a source's numbered copy that stands before the fragments quoted from it.
    std::string fileLink(std::string const& name) const
    {
        // The link's target is the numbered copy, name plus ".txt"; its text is the source's own
        // path.
        return "<tamf:filelink href='" + work(name + ".txt") + "'>" + work(name) +
               "</tamf:filelink>\n<tamf:eoln/>\n";
    }

    RunRequest request(std::vector<std::string> const& words, std::string const& language) const
    {
        RunRequest request;
        request.program = tessamorProgram;
        request.arguments = words;
        // This list replaces the inherited environment entirely. The run sees only PATH, a HOME
        // inside the tree, the two product variables and the chosen LANG.
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_dir.file("home"),
                               "BRIXPPBIN=" + m_dir.file("brixpp"), "BRIXBIN=" + m_dir.file("brix"),
                               "LANG=" + language};
        // Relative names such as "a.cpp" and "proj" resolve in the working directory, which also
        // receives every section and copy.
        request.directory = m_dir.file("work");
        return request;
    }

    // The run as this test executable's own child (TessamorChild.DISABLED_Run).
    RunRequest childRequest(std::vector<std::string> const& words,
                            std::string const& language) const
    {
        RunRequest child = request(words, language);
        child.program = currentExecutable();
        // The test framework's own flags stand before "--", so childArguments in the child returns
        // only the program's words.
        child.arguments.insert(
            child.arguments.begin(),
            {"--gtest_filter=TessamorChild.DISABLED_Run", "--gtest_also_run_disabled_tests", "--"});
        // Marks the run as a child, so silenceStdoutInChild yields a descriptor and DISABLED_Run
        // does not skip.
        child.environment.push_back(std::string(childVariable) + "=1");
        return child;
    }

    RunResult run(std::vector<std::string> const& words, std::string const& language = "C")
    {
        RunResult result = runProgram(request(words, language));
        // A finished run leaves every section readable by the usual XML tools.
        if (result.exited && result.status == 0) {
            std::vector<std::string> written;
            for (char const* file : sectionFiles) {
                if (fs::is_regular_file(work(file)))
                    written.push_back(work(file));
            }
            if (!written.empty()) {
                EXPECT_EQ(tutest::xmllintProblem(written), "");
            }
        }
        return result;
    }

    std::string section(char const* file) const { return xantest::readFile(work(file)); }

    // A class template in t.cpp with an instance there and one in each of u.h and v.h: a run
    // copies the three files, in this order.
    void writeInstancesInThreeFiles() const
    {
        xantest::writeFile(work("t.cpp"), "template <class T>\nclass Box {\n};\nBox<int> b;\n");
        xantest::writeFile(work("u.h"), "Box<long> d;\n");
        xantest::writeFile(work("v.h"), "Box<char> e;\n");
        std::string const box = "<DEFINE> Box<@ClassTempParamT> " + work("t.cpp") + " 2 N ";
        std::string const type = " TG F X {cBox<@ClassTempParamT>} U\n";
        std::string records = box + "DC" + type + box + "DF" + type;
        struct Instance {
            char const* name;
            char const* file;
            char const* line;
            char const* argument;
        };
        for (Instance const i :
             {Instance{"b", "t.cpp", "4", "int"}, Instance{"d", "u.h", "1", "long"},
              Instance{"e", "v.h", "1", "char"}})
            records += "<DEFINE> " + std::string(i.name) + " " + work(i.file) + " " + i.line +
                       " N DC OV F X {cBox<" + i.argument + ">} S\n";
        xantest::writeFile(work("t.cpp.met"), records);
    }

    // What a run writes into the working directory, by name: the sections, the copies and the
    // copies' temporaries. (The cross-module diagnostic file grows by a session with every run.)
    std::map<std::string, std::string> writtenFiles() const
    {
        // Keyed by file name, so two runs' outputs can be compared wholesale. Temporaries are kept
        // in the map, so one left behind shows up as a difference.
        std::map<std::string, std::string> files;
        for (fs::directory_entry const& entry : fs::directory_iterator(m_dir.file("work"))) {
            std::string const name = entry.path().filename().string();
            bool const written = name.ends_with(".tamf.xml") || name.ends_with(".txt") ||
                                 name.starts_with(".tessamor-copy-");
            if (written)
                files[name] = xantest::readFile(work(name));
        }
        return files;
    }

    // The section after its prologue of six lines.
    std::string sectionBody(char const* file) const
    {
        std::vector<std::string> const lines = tutest::splitLines(section(file));
        std::string body;
        // Starts at index 6 to skip the prologue. A section shorter than six lines gives an empty
        // body.
        for (std::size_t i = 6; i < lines.size(); ++i)
            body += lines[i] + "\n";
        return body;
    }

    // The sections of a run over a class and a function template named after `name` (UTF-8), their
    // source and result file written in the codeset of the run's locale.
    std::string templateSections(std::string const& name, xantest::MultibyteLocale const& locale)
    {
        // Converts the UTF-8 name into the locale's codeset before building the source, so the
        // source bytes are those that a file in that locale would hold.
        return localTemplateSections(xantest::iconvText(name, locale.codeset, "UTF-8"),
                                     locale.language);
    }

    // The same over a name given in the bytes of the run's locale, the templates after the lines
    // of `preamble` (ASCII, or in those bytes too).
    std::string localTemplateSections(std::string const& name, std::string const& language,
                                      std::string const& preamble = "")
    {
        int const first = static_cast<int>(std::count(preamble.begin(), preamble.end(), '\n'));
        auto const line = [&](int number) { return " " + std::to_string(first + number) + " N "; };
        std::string const file = work("t.cpp");
        std::string const box = name + "<@ClassTempParamT> " + file + line(2);
        std::string const make = "mk" + name + "<@FuncTempParamT> " + file + line(6);
        xantest::writeFile(
            file, preamble + "template <class T>\nclass " + name + " {\n  T v;\n};\n" + name +
                      "<int> b;\ntemplate <class T> T mk" + name + "(T x) { return x; }\n");
        xantest::writeFile(file + ".met",
                           "<DEFINE> " + box + "DC TG F X {c" + name + "<@ClassTempParamT>} U\n" +
                               "<DEFINE> " + box + "DF TG F X {c" + name +
                               "<@ClassTempParamT>} U\n" + "<DEFINE> b " + file + line(5) +
                               "DC OV F X {c" + name + "<int>} S\n" + "<DEFINE> " + make +
                               "DC OF F X i U\n<DEFINE> " + make + "DF OF F X i U\n<DEFINE> mk" +
                               name + "<int> " + file + line(6) + "DS OF F X i -\n");
        RunResult const result = run({"brixpp", "t.cpp", "-cmaf", "proj"}, language);
        EXPECT_EQ(result.status, 0) << result.err;
        // Only the two template sections' bodies are returned, so locale runs can be compared
        // without their prologues.
        return sectionBody(sectionFiles[0]) + sectionBody(sectionFiles[1]);
    }

    xantest::TempDir m_dir;
};

TEST_F(ProgramTest, AnswersTheVersionAlone)
{
    // Even with -trace and a source given, -ver prints the version and stops. The trace file is
    // created but stays empty, and no section is seeded.
    RunResult const result = run({"brixpp", "-trace", "a.cpp", "-ver"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "tessamor version 1.0\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(fs::exists(work("tessamor.trace")));
    EXPECT_EQ(section("tessamor.trace"), "");
    EXPECT_FALSE(fs::exists(work(sectionFiles[0])));
}

TEST_F(ProgramTest, PrintsItsHelpAndUsage)
{
    // The help text goes to standard output and the usage lines to standard error, with status 0
    // and no section written.
    RunResult const result = run({"brixpp", "-help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "Tessamor 1.0 Nov  9 2012 for Unix\n"
              "Template usage report generator by Velmora\n"
              "Return codes: \n"
              "  0  No Error\n"
              "  10  Configuration error - BRIXBIN or BRIXPPBIN not set\n"
              "  10  Configuration error - No source files specified\n"
              "  10  Configuration error - Product specified is not BRIX or BRIXPP\n"
              "  19  Program termination - Caught an exception\n"
              "\n"
              "Options:\n"
              "  <product> brixpp\n"
              "  -list <list of source files, normally %L>\n"
              "  -via <list of settings, normally %P>\n"
              "  -po \"wend::report_type=Template Usage Report\"\n"
              "  -trace\n"
              "  -help\n"
              "Template Usage Report has no specific parameters.\n");
    EXPECT_EQ(result.err,
              "usage: \n"
              "tessamor <product> -cmaf <file> [options...] f1...fn\n"
              "tessamor <product> -cmaf <file> [options...] -list filelist\n");
    EXPECT_FALSE(fs::exists(work(sectionFiles[0])));
}

TEST_F(ProgramTest, WritesTheSectionsThatProductAndReportTypeAskFor)
{
    struct Case {
        char const* product;
        bool templateUsage;
        bool templates;
    };
    // brix never yields the template sections. The report-type option adds the Template Usage
    // Report sections for either product.
    for (Case const c : {Case{"brixpp", false, true}, Case{"brix", false, false},
                         Case{"brix", true, false}, Case{"brixpp", true, true}}) {
        SCOPED_TRACE(std::string(c.product) + (c.templateUsage ? " template usage" : ""));
        // Every section starts as "old", so the checks below show that a run also replaces the
        // sections it does not fill, with the seed.
        for (char const* file : sectionFiles)
            xantest::writeFile(work(file), "old");
        std::vector<std::string> words = {c.product, "b.cpp", "a.cpp", "-cmaf", "proj"};
        if (c.templateUsage) {
            words.push_back("-po");
            words.push_back("wend::report_type=Template Usage Report");
        }
        RunResult const result = run(words);
        EXPECT_EQ(result.status, 0) << result.err;
        for (std::size_t i = 0; i < std::size(sectionFiles); ++i) {
            SCOPED_TRACE(sectionFiles[i]);
            std::string const document = section(sectionFiles[i]);
            EXPECT_EQ(tutest::xmlProblem(document), "");
            // Sections 0 and 1 follow c.templates, sections 2 to 5 follow c.templateUsage, and
            // section 6 (info) is always filled.
            bool const written = i < 2 ? c.templates : i < 6 ? c.templateUsage : true;
            EXPECT_EQ(document == seed, !written);
        }
        std::string const info = section("tessamor_info.tamf.xml");
        EXPECT_NE(info.find("<tamf:text>Created by Velmora tessamor version 1.0</tamf:text>"),
                  std::string::npos);
        if (c.templates) {
            EXPECT_NE(section(sectionFiles[0]).find("No primary template classes."),
                      std::string::npos);
            EXPECT_NE(section(sectionFiles[1]).find("No function template declarations."),
                      std::string::npos);
        }
    }
    // Left by the last case, brixpp with the report type. The sources are listed a.cpp before
    // b.cpp, though given in the other order, and then the -cmaf name marked as the CMA file.
    std::string const files = section("template_usage_list_of_analysed_files.tamf.xml");
    EXPECT_NE(files.find("<tamf:file_list>\n<tamf:filename>" + work("a.cpp") +
                         "</tamf:filename>\n<tamf:filename>" + work("b.cpp") +
                         "</tamf:filename>\n<tamf:filename>" + work("proj") +
                         " (CMA file)</tamf:filename>\n</tamf:file_list>\n"),
              std::string::npos)
        << files;
    // With no report settings given, the settings section holds an empty verbatim block.
    std::string const settings = section("template_usage_report_settings.tamf.xml");
    EXPECT_NE(settings.find("<tamf:h3>Report Settings</tamf:h3>\n<tamf:verbatim>\n"
                            "</tamf:verbatim>\n</tamf:section>\n"),
              std::string::npos);
}

TEST_F(ProgramTest, ListsASingleSourceOnceAsTheCrossModuleFile)
{
    // Without -cmaf, the single source also serves as the CMA file, and the list names it only
    // once.
    RunResult const result =
        run({"brixpp", "a.cpp", "-po", "wend::report_type=Template Usage Report"});
    EXPECT_EQ(result.status, 0) << result.err;
    std::string const files = section("template_usage_list_of_analysed_files.tamf.xml");
    EXPECT_NE(files.find("<tamf:file_list>\n<tamf:filename>" + work("a.cpp") +
                         " (CMA file)</tamf:filename>\n</tamf:file_list>\n"),
              std::string::npos)
        << files;
}

TEST_F(ProgramTest, TracesTheRunWhenAsked)
{
    RunResult const result = run({"brixpp", "-trace", "a.cpp"});
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> const lines = tutest::splitLines(section("tessamor.trace"));
    // Guards the indexing below: the first three entries and the last are fixed.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Calling ReportOptions::getOptions().parseOptions()");
    EXPECT_EQ(lines[1], "Registering Marshal_report::do_all");
    EXPECT_EQ(lines[2], "Calling FileList::getHeaderAndCMAFiles()");
    EXPECT_EQ(lines.back(), "Finished");
    // Every section opened is named in the trace; the info section is looked for as one example.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Opening: " + work("tessamor_info.tamf.xml")),
              lines.end());
    // Only the exact word switches tracing on: the file of the first run stays as it was.
    std::string const traced = section("tessamor.trace");
    EXPECT_EQ(run({"brixpp", "-Trace", "a.cpp", "-tracex"}).status, 0);
    EXPECT_EQ(section("tessamor.trace"), traced);
}

TEST_F(ProgramTest, ListsClassAndFunctionTemplatesWithFragmentsLinksAndInstances)
{
    xantest::writeFile(work("t.cpp"),
                       "template <class T>\n"
                       "class Box { // \f\xFF odd bytes\n"
                       "public:\n"
                       "  void put(T t);\n"
                       "};\n"
                       "template <class T>\n"
                       "void Box<T>::put(T t) {}\n"
                       "template <class T> T twice(T x) { return x + x; }\n"
                       "Box<int> b;\n"
                       "int last;\n");
    std::string const file = work("t.cpp");
    std::string const box = "Box<@ClassTempParamT> " + file + " 2 N ";
    std::string const twice = "twice<@FuncTempParamT> " + file + " 8 N ";
    xantest::writeFile(work("t.cpp.met"), "<DEFINE> " + box +
                                              "DC TG F X {cBox<@ClassTempParamT>} U\n"
                                              "<DEFINE> " +
                                              box +
                                              "DF TG F X {cBox<@ClassTempParamT>} U\n"
                                              "<DEFINE> " +
                                              twice +
                                              "DC OF F X i U\n"
                                              "<DEFINE> " +
                                              twice +
                                              "DF OF F X i U\n"
                                              "<DEFINE> b " +
                                              file +
                                              " 9 N DC OV F X {cBox<int>} S\n"
                                              "<DEFINE> twice<int> " +
                                              file + " 8 N DS OF F X i -\n");
    RunResult const result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
    EXPECT_EQ(result.status, 0) << result.err;
    for (char const* name : sectionFiles)
        EXPECT_EQ(tutest::xmlProblem(section(name)), "") << name;
    std::string const link = "<tamf:filelink href='" + work("t.cpp.txt") + "'>" + file +
                             "</tamf:filelink>\n<tamf:eoln/>\n";
    // The source has ten lines, so line numbers are padded to two digits. The template's own
    // fragment reads " 1:", and instance fragments carry two more spaces, as in "   9:".
    EXPECT_EQ(
        sectionBody(sectionFiles[0]),
        "<tamf:h2>Class Template Usage</tamf:h2>\n"
        "<tamf:h3>Box Primary Class Template</tamf:h3>\n" +
            link +
            framed(" 1: template &lt;class T&gt;\n 2: class Box { // \xEF\xBF\xBD odd bytes\n") +
            "<tamf:text bold='1'>There are no partial class template specializations of "
            "template class Box.</tamf:text>\n<tamf:eoln/>\n"
            "<tamf:text bold='1'>There are no explicit class template specializations of "
            "template class Box.</tamf:text>\n<tamf:eoln/>\n"
            "<tamf:h4>Box Primary Class Instantiation</tamf:h4>\n" +
            link + framed("   9: Box&lt;int&gt; b;\n") + "</tamf:section>\n");
    // Under a function template, the instantiating files appear as links only, with no quoted
    // lines. Here t.cpp appears through the DS record.
    EXPECT_EQ(sectionBody(sectionFiles[1]),
              "<tamf:separator/>\n<tamf:h2>Function Template Usage</tamf:h2>\n"
              "<tamf:h3>twice Function Template</tamf:h3>\n" +
                  link + framed(" 8: template &lt;class T&gt; T twice(T x) { return x + x; }\n") +
                  "<tamf:h4>twice Function Template Instantiated In File(s)</tamf:h4>\n" + link +
                  "</tamf:section>\n");
    std::string const copy = xantest::readFile(work("t.cpp.txt"));
    // The copy opens with two spaces and the source path on a line of their own, followed by the
    // numbered lines.
    EXPECT_EQ(copy.substr(0, 2 + file.size() + 1), "  " + file + "\n");
    EXPECT_NE(copy.find("\n 2: class Box { // \f\xFF odd bytes\n"), std::string::npos);
    EXPECT_NE(copy.find("\n10: int last;\n"), std::string::npos);
}

TEST_F(ProgramTest, GroupsInstancesByFileAndQuotesEachLineOnce)
{
    xantest::writeFile(work("t.cpp"), "template <class T>\nclass Box {\n};\nBox<int> b, c;\n");
    xantest::writeFile(work("u.h"), "Box<long> d;\n");
    std::string const box = "<DEFINE> Box<@ClassTempParamT> " + work("t.cpp") + " 2 N ";
    std::string const type = " TG F X {cBox<@ClassTempParamT>} U\n";
    auto const object = [&](char const* name, std::string const& file, int line,
                            char const* argument) {
        return "<DEFINE> " + std::string(name) + " " + work(file) + " " + std::to_string(line) +
               " N DC OV F X {cBox<" + argument + ">} S\n";
    };
    xantest::writeFile(work("t.cpp.met"),
                       box + "DC" + type + box + "DF" + type + object("b", "t.cpp", 4, "int") +
                           object("c", "t.cpp", 4, "int") + object("d", "u.h", 1, "long"));
    RunResult const result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
    // t.cpp has four lines, so its numbers are one digit wide. u.h's group has a single object, so
    // its heading is singular.
    ASSERT_EQ(result.status, 0) << result.err;
    // Each file's objects under a heading of their own, its number following that group; two
    // objects of one line are quoted once.
    EXPECT_EQ(sectionBody(sectionFiles[0]),
              joined({"<tamf:h2>Class Template Usage</tamf:h2>\n",
                      "<tamf:h3>Box Primary Class Template</tamf:h3>\n", fileLink("t.cpp"),
                      framed("1: template &lt;class T&gt;\n2: class Box {\n"),
                      "<tamf:text bold='1'>There are no partial class template specializations of "
                      "template class Box.</tamf:text>\n<tamf:eoln/>\n",
                      "<tamf:text bold='1'>There are no explicit class template specializations "
                      "of template class Box.</tamf:text>\n<tamf:eoln/>\n",
                      "<tamf:h4>Box Primary Class Instantiations</tamf:h4>\n", fileLink("t.cpp"),
                      framed("  4: Box&lt;int&gt; b, c;\n"),
                      "<tamf:h4>Box Primary Class Instantiation</tamf:h4>\n", fileLink("u.h"),
                      framed("  1: Box&lt;long&gt; d;\n"), "</tamf:section>\n"}));
}

// Unprivileged, so that a source without read permission cannot be read.
TEST_F(ProgramTest, ASourceThatCannotBeReadEndsTheRunWithStatus10)
{
    struct Case {
        char const* name;
        bool exists;
        std::string message;
    };
    std::string const gone = work("gone.h");
    std::string const unreadable = work("unreadable.h");
    xantest::writeFile(unreadable, "template <class T> T twice(T x) { return x; }\n");
    // Mode 0 makes the file unreadable to anyone but a privileged user.
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    // Opened to everyone so the unprivileged run can still write the .met file and seed the
    // sections.
    ASSERT_EQ(::chmod(m_dir.file("work").c_str(), 0777), 0);
    Case const cases[] = {
        {"gone.h", false, gone + " does not exist.\n"},
        {"unreadable.h", true, "cannot open file " + unreadable + "\n"},
    };
    xantest::runUnprivileged({tessamorProgram}, [&] {
        for (Case const& c : cases) {
            SCOPED_TRACE(c.name);
            std::string const file = work(c.name);
            EXPECT_EQ(fs::exists(file), c.exists);
            // Each case points twice's declaration and definition at the missing or unreadable
            // file, so the run must read that file to quote it.
            xantest::writeFile(work("t.cpp.met"), "<DEFINE> twice<@FuncTempParamT> " + file +
                                                      " 1 N DC OF F X i U\n" +
                                                      "<DEFINE> twice<@FuncTempParamT> " + file +
                                                      " 1 N DF OF F X i U\n");
            RunResult const result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
            EXPECT_EQ(result.status, 10);
            EXPECT_EQ(result.err, c.message);
            // The info section keeps its seed: the run ends after seeding and before filling any
            // section.
            EXPECT_EQ(section("tessamor_info.tamf.xml"), seed);
        }
    });
}

// In a Japanese locale the run's own metric file is read back through a translated copy, whose
// failure once passed for a missing file: the run ended with 0 and its templates left out.
TEST_F(ProgramTest, ItsOwnMetricFileThatFailsPartWayEndsTheRunWithTheCauseInEveryLocale)
{
    // The run's own metric file proj.met is made a link to a file whose reads fail, and the run is
    // tried in each locale of readFailureLocales.
    fs::create_symlink(xantest::unreadableFile, work("proj.met"));
    for (char const* language : xantest::readFailureLocales) {
        SCOPED_TRACE(language);
        RunResult const result = run({"brixpp", "a.cpp", "-cmaf", "proj"}, language);
        // Asserted first, so that a status is read only from a run that exited rather than one
        // killed by a signal.
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 10);
        EXPECT_TRUE(xantest::toldReadFailure(result.err, work("proj.met"), language));
    }
}

// The cross-module diagnostic file whose read fails, at its format id, part way while the run
// looks for a torn last record, or where it ends: the run ends with the cause in every locale, and
// the file stays as it was, nothing cut and nothing appended behind a torn record.
TEST_F(ProgramTest, ADiagnosticFileWhoseReadFailsEndsTheRunWithTheCauseInEveryLocale)
{
    // A header, a session start and the first bytes of another.
    std::string const torn("\0\0\x93\0\0\0\0\0\x01\0\0\0\0\x01\0\0", 16);
    std::string const path = work("proj.err");
    // Reads begin to fail at offset 0 (the format id), at 10 (part way through the torn record)
    // and at 16 (torn.size(), where the file ends).
    for (long long from : {0LL, 10LL, static_cast<long long>(torn.size())}) {
        for (char const* language : xantest::readFailureLocales) {
            SCOPED_TRACE(std::string(language) + " from " + std::to_string(from));
            // Rewritten before every run, so each starts from the same sixteen bytes.
            xantest::writeFile(work("proj.err"), torn);
            RunRequest damaged = childRequest({"brixpp", "a.cpp", "-cmaf", "proj"}, language);
            // The child's damageAsTheEnvironmentSays reads this entry and fails reads of path from
            // the given offset. Only an in-process child can have its reads damaged this way.
            damaged.environment.push_back(xantest::damagedFileEntry(path, from));
            RunResult const result = runProgram(damaged);
            xantest::expectRunEndedOnReadFailure(result, path, language);
            EXPECT_EQ(xantest::readFile(work("proj.err")), torn);
            // A .torn file would mean the run set the torn bytes aside. The run must neither do
            // that nor change proj.err.
            EXPECT_FALSE(fs::exists(work("proj.err.torn")));
        }
    }
}

// The same run over the programs themselves: a format id that cannot be read.
TEST_F(ProgramTest, ADiagnosticFileWhoseFormatIdCannotBeReadEndsTheRunWithTheCause)
{
    fs::create_symlink(xantest::unreadableFile, work("proj.err"));
    for (char const* language : xantest::readFailureLocales) {
        SCOPED_TRACE(language);
        RunResult const result = run({"brixpp", "a.cpp", "-cmaf", "proj"}, language);
        xantest::expectRunEndedOnReadFailure(result, work("proj.err"), language);
    }
}

// Read-only sources (a checkout of files of mode 0444) are run over again; a source only its
// owner may read gets a copy only its owner may read. Unprivileged, since root writes into
// read-only files.
TEST_F(ProgramTest, RunsAgainOverReadOnlySources)
{
    ASSERT_EQ(::chmod(m_dir.file("work").c_str(), 0777), 0);
    xantest::runUnprivileged({tessamorProgram}, [&] {
        // A umask of 022 makes the modes of new copies predictable. It is restored at the end of
        // the lambda.
        mode_t const savedMask = ::umask(022);
        writeInstancesInThreeFiles();
        for (auto const& [file, mode] : {std::pair{"t.cpp", 0444}, {"u.h", 0444}, {"v.h", 0400}})
            ASSERT_EQ(::chmod(work(file).c_str(), static_cast<mode_t>(mode)), 0);
        std::vector<std::string> const words = {"brixpp", "t.cpp", "-cmaf", "proj"};
        RunResult const first = run(words);
        EXPECT_EQ(first.status, 0) << first.err;
        // The first run's outputs, which the second run over the same read-only sources must
        // reproduce byte for byte.
        std::map<std::string, std::string> const written = writtenFiles();
        RunResult const second = run(words);
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.err, "");
        EXPECT_EQ(writtenFiles(), written);
        // Each copy gets its source's read bits plus owner write: 0444 gives 0644, and 0400 gives
        // 0600, so the copy of an owner-only source stays owner-only.
        for (auto const& [copy, mode] :
             {std::pair{"t.cpp.txt", 0644}, {"u.h.txt", 0644}, {"v.h.txt", 0600}}) {
            struct stat status {};
            ASSERT_EQ(::stat(work(copy).c_str(), &status), 0) << copy;
            EXPECT_EQ(status.st_mode & 07777, static_cast<mode_t>(mode)) << copy;
        }
        ::umask(savedMask);
    });
}

// Killed at each copy, with the copies of an earlier run in place or none, a run leaves only its
// temporary; the next run removes it and writes what a run that was never killed writes.
TEST_F(ProgramTest, ARunKilledWhileCopyingLeavesNothingTheNextRunTakesForACopy)
{
    writeInstancesInThreeFiles();
    std::vector<std::string> const words = {"brixpp", "t.cpp", "-cmaf", "proj"};
    RunResult const first = run(words);
    ASSERT_EQ(first.status, 0) << first.err;
    std::map<std::string, std::string> const uninterrupted = writtenFiles();
    // The third copy exists, so a kill at copy 3 is reached.
    ASSERT_EQ(uninterrupted.count("v.h.txt"), 1u);
    // rfind with position 0 matches only at the start, so this counts the names that begin with
    // the temporaries' prefix.
    auto const temporaries = [&] {
        std::size_t count = 0;
        for (auto const& [name, bytes] : writtenFiles())
            count += name.rfind(".tessamor-copy-", 0) == 0 ? 1 : 0;
        return count;
    };
    // With earlierCopies, the killed run meets the copies of an earlier run. Without it, all three
    // copies are removed first, so the run starts from none.
    for (bool const earlierCopies : {true, false}) {
        for (int copy = 1; copy <= 3; ++copy) {
            SCOPED_TRACE((earlierCopies ? "earlier copies, killed at copy " : "killed at copy ") +
                         std::to_string(copy));
            if (!earlierCopies) {
                for (char const* name : {"t.cpp.txt", "u.h.txt", "v.h.txt"})
                    fs::remove(work(name));
            }
            RunRequest killed = childRequest(words, "C");
            killed.environment.push_back(std::string(killVariable) + "=" + std::to_string(copy));
            RunResult const result = runProgram(killed);
            // SIGKILL shows that the hook fired at the chosen copy instead of the run finishing.
            ASSERT_EQ(result.signal, SIGKILL) << result.out << result.err;
            EXPECT_EQ(temporaries(), 1u);
            RunResult const clean = run(words);
            EXPECT_EQ(clean.status, 0) << clean.err;
            // Equal maps mean the clean run removed the temporary and rewrote every copy and
            // section as the uninterrupted run did.
            EXPECT_EQ(writtenFiles(), uninterrupted);
        }
    }
}

TEST_F(ProgramTest, ASeedThatCannotBeWrittenEndsTheRunWithStatus10)
{
    // A directory at the function section's name cannot be opened as a file.
    fs::create_directories(work("template_usage_function_templates.tamf.xml"));
    RunResult const result = run({"brixpp", "a.cpp"});
    EXPECT_EQ(result.status, 10);
    EXPECT_EQ(result.err,
              "cannot open file " + work("template_usage_function_templates.tamf.xml") + "\n");
    // The class section, listed before the function section, was seeded. Seeding goes in
    // sectionFiles order and stops at the first failure, so the info section is never created.
    EXPECT_EQ(section("template_usage_class_templates.tamf.xml"), seed);
    EXPECT_FALSE(fs::exists(work("tessamor_info.tamf.xml")));
}

TEST_F(ProgramTest, WritesIntoAnExistingSectionKeepingItsModeAndLinks)
{
    std::string const path = work("tessamor_info.tamf.xml");
    xantest::writeFile(path, "left from an earlier run\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // A second hard link shows whether the run writes into the existing file or puts a new file in
    // its place.
    ASSERT_EQ(::link(path.c_str(), work("info link").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    RunResult const result = run({"brixpp", "a.cpp"});
    EXPECT_EQ(result.status, 0) << result.err;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode, mode 0600 and two links show the section was rewritten in place, so the link
    // reads the new text too.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_NE(section("tessamor_info.tamf.xml").find("Created by Velmora tessamor"),
              std::string::npos);
    EXPECT_EQ(section("info link"), section("tessamor_info.tamf.xml"));
}

TEST_F(ProgramTest, ALinkAtASectionsNameEndsTheRunWithStatus10AndLeavesItsTargetAlone)
{
    std::string const target = m_dir.file("target");
    xantest::writeFile(target, "kept\n");
    // A symbolic link stands at the info section's name and points at a file outside the working
    // directory.
    fs::create_symlink(target, work("tessamor_info.tamf.xml"));
    RunResult const result = run({"brixpp", "a.cpp"});
    EXPECT_EQ(result.status, 10);
    EXPECT_EQ(result.err, "cannot open file " + work("tessamor_info.tamf.xml") + "\n");
    // The run refused to open the link, so the target outside the working directory keeps its
    // text.
    EXPECT_EQ(xantest::readFile(target), "kept\n");
}

}  // namespace

namespace {

// A class template with a partial and an explicit specialisation, as the analyser reports them:
// each specialisation first as an instantiation at the primary's place, then as what it is.
// Members that depend on a template parameter are reported too but are no instantiated members.
char const* const specialisedSource =
    "template <class T>\n"
    "class Box {\n"
    "public:\n"
    "  void put(T t);\n"
    "};\n"
    "template <class T>\n"
    "void Box<T>::put(T t) {}\n"
    "template <class T>\n"
    "class Box<T*> { public: void put(T* p); };\n"
    "template <class T>\n"
    "void Box<T*>::put(T* p) {}\n"
    "template <>\n"
    "class Box<bool> { public: void put(bool b); };\n"
    "void Box<bool>::put(bool b) {}\n"
    "Box<int> b;\n"
    "Box<int*> p;\n";

// Each field holds one group of records, so tests can reorder or leave out groups. The field order
// matches the brace list in specialisedRecords.
struct SpecialisedRecords {
    std::string declaration;
    std::string definition;
    std::string dependentMembers;
    std::string partial;
    std::string explicitInstantiation;
    std::string explicitSpecialisation;
    std::string members;
    std::string variables;

    // primary() joins the primary's declaration, definition and parameter-dependent members.
    // explicitBlock() puts the explicit instantiation before the explicit specialisation, the
    // order that the test at 905 shows is required.
    std::string primary() const { return declaration + definition + dependentMembers; }
    std::string explicitBlock() const { return explicitInstantiation + explicitSpecialisation; }
};

SpecialisedRecords specialisedRecords(std::string const& file)
{
    auto const define = [&](std::string const& name, int line, std::string const& rest) {
        // One record: name, file, line, the letter N, and the rest of the record's fields.
        return "<DEFINE> " + name + " " + file + " " + std::to_string(line) + " N " + rest + "\n";
    };
    std::string const box = "Box<@ClassTempParamT>";
    std::string const boxPointer = "Box<@ClassTempParamT*>";
    return {
        define(box, 2, "DC TG F X {c" + box + "} U"),
        define(box, 2, "DF TG F X {c" + box + "} U"),
        define(box + "::put", 4, "DC OF C X v(@ClassTempParamT) U5") +
            define(box + "::put", 7, "DF OF C X v(@ClassTempParamT) U5"),
        define(boxPointer, 2, "DS TG F X {c" + boxPointer + "} U") +
            define(boxPointer, 9, "DP TG F X {c" + boxPointer + "} U") +
            define(boxPointer + "::put", 11, "DF OF C X v(@ClassTempParamT*) U5"),
        define("Box<bool>", 2, "DS TG F X {cBox<bool>} -"),
        define("Box<bool>", 13, "DX TG F X {cBox<bool>} -"),
        define("Box<bool>::put", 14, "DF OF C X v(b) 5") +
            define("Box<int>::put", 7, "DF OF C X v(i) 5") +
            define("Box<int*>::put", 11, "DF OF C X v(i*) 5"),
        define("b", 15, "DC OV F X {cBox<int>} S") + define("p", 16, "DC OV F X {cBox<int*>} S"),
    };
}

TEST_F(ProgramTest, ListsSpecialisationsAndTheirInstantiatedMembers)
{
    xantest::writeFile(work("t.cpp"), specialisedSource);
    SpecialisedRecords const r = specialisedRecords(work("t.cpp"));
    // All groups in their natural order, so the section shows every heading.
    xantest::writeFile(work("t.cpp.met"),
                       r.primary() + r.partial + r.explicitBlock() + r.members + r.variables);
    RunResult const result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const link = fileLink("t.cpp");
    // The source has sixteen lines, so line numbers are two digits wide: " 1:" for the primary's
    // fragment, and "   8:" and "  12:" for the specialisations with their extra indent.
    EXPECT_EQ(
        sectionBody(sectionFiles[0]),
        joined({"<tamf:h2>Class Template Usage</tamf:h2>\n",
                "<tamf:h3>Box Primary Class Template</tamf:h3>\n", link,
                framed(" 1: template &lt;class T&gt;\n 2: class Box {\n"),
                // The partial specialisation's name takes in every Box<x>, so the
                // instantiated members all stand under it, none under the primary.
                "<tamf:h4>Box Partial Class Template Specialization</tamf:h4>\n", link,
                framed("   8: template &lt;class T&gt;\n"
                       "   9: class Box&lt;T*&gt; { public: void put(T* p); };\n"),
                "<tamf:h5>Box Partial Class Template Member(s) That Are Instantiated</tamf:h5>\n",
                link,
                framed("   6: template &lt;class T&gt;\n   7: void Box&lt;T&gt;::put(T t) {}\n"),
                framed("  10: template &lt;class T&gt;\n"
                       "  11: void Box&lt;T*&gt;::put(T* p) {}\n"),
                "<tamf:h4>Box Explicit Class Template Specialization</tamf:h4>\n", link,
                framed("  12: template &lt;&gt;\n"
                       "  13: class Box&lt;bool&gt; { public: void put(bool b); };\n"),
                "<tamf:h5>Box Explicit Class Template Member(s) That Are Instantiated</tamf:h5>\n",
                link, framed("  14: void Box&lt;bool&gt;::put(bool b) {}\n"),
                "<tamf:h4>Box Primary Class Instantiations</tamf:h4>\n", link,
                framed("  15: Box&lt;int&gt; b;\n"), framed("  16: Box&lt;int*&gt; p;\n"),
                "</tamf:section>\n"}));
}

TEST_F(ProgramTest, SaysSoWhenNoMemberOfASpecialisationIsInstantiated)
{
    xantest::writeFile(work("t.cpp"), specialisedSource);
    SpecialisedRecords const r = specialisedRecords(work("t.cpp"));
    // The members group is left out, so each specialisation says that none of its members is
    // instantiated.
    xantest::writeFile(work("t.cpp.met"),
                       r.primary() + r.partial + r.explicitBlock() + r.variables);
    RunResult const result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const link = fileLink("t.cpp");
    EXPECT_EQ(sectionBody(sectionFiles[0]),
              joined({"<tamf:h2>Class Template Usage</tamf:h2>\n",
                      "<tamf:h3>Box Primary Class Template</tamf:h3>\n", link,
                      framed(" 1: template &lt;class T&gt;\n 2: class Box {\n"),
                      "<tamf:h4>Box Partial Class Template Specialization</tamf:h4>\n", link,
                      framed("   8: template &lt;class T&gt;\n"
                             "   9: class Box&lt;T*&gt; { public: void put(T* p); };\n"),
                      "<tamf:text bold='1'>No members of partial class specialization Box are "
                      "instantiated.</tamf:text>\n<tamf:eoln/>\n",
                      "<tamf:h4>Box Explicit Class Template Specialization</tamf:h4>\n", link,
                      framed("  12: template &lt;&gt;\n"
                             "  13: class Box&lt;bool&gt; { public: void put(bool b); };\n"),
                      "<tamf:text bold='1'>No members of explicit class specialization Box are "
                      "instantiated.</tamf:text>\n<tamf:eoln/>\n",
                      "<tamf:h4>Box Primary Class Instantiations</tamf:h4>\n", link,
                      framed("  15: Box&lt;int&gt; b;\n"), framed("  16: Box&lt;int*&gt; p;\n"),
                      "</tamf:section>\n"}));
}

TEST_F(ProgramTest, RecordsThatDependOnNoOtherMayComeInAnyOrder)
{
    xantest::writeFile(work("t.cpp"), specialisedSource);
    SpecialisedRecords const r = specialisedRecords(work("t.cpp"));
    // Each order keeps the declaration before the definition and the explicit instantiation before
    // the explicit specialisation. Everything else is shuffled.
    std::vector<std::string> const orders = {
        r.primary() + r.partial + r.explicitBlock() + r.members + r.variables,
        r.variables + r.members + r.primary() + r.explicitBlock() + r.partial,
        r.members + r.declaration + r.variables + r.partial + r.definition + r.explicitBlock() +
            r.dependentMembers,
    };
    std::string first;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        xantest::writeFile(work("t.cpp.met"), orders[i]);
        RunResult const result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
        ASSERT_EQ(result.status, 0) << result.err;
        std::string const sections = section(sectionFiles[0]) + section(sectionFiles[1]);
        // The first order's sections serve as the reference that the others must match byte for
        // byte.
        if (i == 0)
            first = sections;
        else
            EXPECT_EQ(sections, first);
    }
    // Checked on the reference as well, so that three orders that all lost the specialisations
    // would not pass.
    EXPECT_NE(first.find("Box Explicit Class Template Specialization"), std::string::npos);
    EXPECT_NE(first.find("Box Partial Class Template Specialization"), std::string::npos);
}

TEST_F(ProgramTest, ATemplateNeedsItsDeclarationFirstAndASpecialisationItsInstantiation)
{
    xantest::writeFile(work("t.cpp"), specialisedSource);
    SpecialisedRecords const r = specialisedRecords(work("t.cpp"));
    // A definition before any declaration of its template is dropped: the template has none.
    xantest::writeFile(work("t.cpp.met"), r.definition + r.declaration + r.variables);
    RunResult result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(sectionBody(sectionFiles[0]),
              "<tamf:h2>Class Template Usage</tamf:h2>\n"
              "<tamf:text bold='1'>No primary template classes.</tamf:text>\n<tamf:eoln/>\n"
              "</tamf:section>\n");
    // An explicit specialisation finds its template by the name of an instantiation seen before.
    xantest::writeFile(work("t.cpp.met"), r.primary() + r.explicitSpecialisation +
                                              r.explicitInstantiation + r.variables);
    result = run({"brixpp", "t.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const body = sectionBody(sectionFiles[0]);
    EXPECT_NE(body.find("<tamf:text bold='1'>There are no explicit class template specializations "
                        "of template class Box.</tamf:text>"),
              std::string::npos)
        << body;
    // The "<" matches only the heading's closing tag, so the "There are no explicit class template
    // specializations" text checked above does not count.
    EXPECT_EQ(body.find("Explicit Class Template Specialization<"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ProgramTest, ListsOverloadedFunctionTemplatesAndTheFilesThatInstantiateThem)
{
    std::string const header = work("f.h");
    xantest::writeFile(header,
                       "template <class T> T twice(T x) { return x + x; }\n"
                       "template <class T> T twice(T x, T y) { return x + y; }\n"
                       "template <class T> void once(T) {}\n");
    xantest::writeFile(work("A.cpp"), "#include \"f.h\"\nlong a = twice(1L, 2L);\n");
    auto const define = [&](std::string const& name, int line, std::string const& rest) {
        return "<DEFINE> " + name + " " + header + " " + std::to_string(line) + " I " + rest + "\n";
    };
    std::string const one = "twice<@FuncTempParamT>(@FuncTempParamT)";
    std::string const two = "twice<@FuncTempParamT>(@FuncTempParamT,@FuncTempParamT)";
    std::string const once = "once<@FuncTempParamT>(@FuncTempParamT)";
    // Every source's metric file declares the templates of the header it includes.
    std::string const templates =
        define(one, 1, "DC OF F X i U") + define(one, 1, "DF OF F X i U") +
        define(two, 2, "DC OF F X i U") + define(two, 2, "DF OF F X i U") +
        define(once, 3, "DC OF F X v U") + define(once, 3, "DF OF F X v U");
    // b.cpp instantiates the one-parameter twice, and A.cpp the two-parameter one. Both metric
    // files repeat all the declarations.
    xantest::writeFile(work("b.cpp.met"),
                       templates + define("twice<int>(int)", 1, "DS OF F X i -"));
    xantest::writeFile(work("A.cpp.met"),
                       templates + define("twice<long>(long,long)", 2, "DS OF F X l -"));
    RunResult const result = run({"brixpp", "b.cpp", "A.cpp", "-cmaf", "proj"});
    // once sorts before twice. twice has two declarations, so it gets the Overloaded heading with
    // both fragments under one link. "A.cpp" precedes "b.cpp" because byte 'A' is below 'b'.
    ASSERT_EQ(result.status, 0) << result.err;
    // The instantiating files in byte order, not in the order they were read.
    EXPECT_EQ(sectionBody(sectionFiles[1]),
              joined({"<tamf:separator/>\n<tamf:h2>Function Template Usage</tamf:h2>\n",
                      "<tamf:h3>once Function Template</tamf:h3>\n", fileLink("f.h"),
                      framed("3: template &lt;class T&gt; void once(T) {}\n"),
                      "<tamf:text bold='1'>No instantiations of function template "
                      "once.</tamf:text>\n<tamf:eoln/>\n",
                      "<tamf:h3>twice Overloaded Function Templates</tamf:h3>\n", fileLink("f.h"),
                      framed("1: template &lt;class T&gt; T twice(T x) { return x + x; }\n"),
                      framed("2: template &lt;class T&gt; T twice(T x, T y) { return x + y; }\n"),
                      "<tamf:h4>twice Function Template Instantiated In File(s)</tamf:h4>\n",
                      fileLink("A.cpp"), fileLink("b.cpp"), "</tamf:section>\n"}));
}

TEST_F(ProgramTest, LinksAnOverloadWhereItsFileDiffersFromThePreviousOne)
{
    xantest::writeFile(work("a.h"),
                       "template <class T> T twice(T x) { return x + x; }\n"
                       "template <class T> T twice(T x, T y) { return x + y; }\n"
                       "template <class T> T twice(T x, T y, T z, T w) { return x; }\n");
    xantest::writeFile(work("b.h"), "template <class T> T twice(T x, T y, T z) { return x; }\n");
    // Builds the declaration and definition records of a twice with the given number of
    // parameters, placed at the given file and line.
    auto const define = [&](int parameters, char const* file, int line) {
        std::string name = "twice<@FuncTempParamT>(@FuncTempParamT";
        for (int i = 1; i < parameters; ++i)
            name += ",@FuncTempParamT";
        std::string const head =
            "<DEFINE> " + name + ") " + work(file) + " " + std::to_string(line) + " I ";
        return head + "DC OF F X i U\n" + head + "DF OF F X i U\n";
    };
    xantest::writeFile(work("a.cpp.met"), define(1, "a.h", 1) + define(2, "a.h", 2) +
                                              define(3, "b.h", 1) + define(4, "a.h", 3));
    RunResult const result = run({"brixpp", "a.cpp", "-cmaf", "proj"});
    // A link is written again each time the overload's file changes, so a.h is linked twice.
    ASSERT_EQ(result.status, 0) << result.err;
    // In name order the overloads lie in a.h, a.h, b.h and a.h again.
    EXPECT_EQ(sectionBody(sectionFiles[1]),
              joined({"<tamf:separator/>\n<tamf:h2>Function Template Usage</tamf:h2>\n",
                      "<tamf:h3>twice Overloaded Function Templates</tamf:h3>\n", fileLink("a.h"),
                      framed("1: template &lt;class T&gt; T twice(T x) { return x + x; }\n"),
                      framed("2: template &lt;class T&gt; T twice(T x, T y) { return x + y; }\n"),
                      fileLink("b.h"),
                      framed("1: template &lt;class T&gt; T twice(T x, T y, T z) { return x; }\n"),
                      fileLink("a.h"),
                      framed("3: template &lt;class T&gt; T twice(T x, T y, T z, T w) { return x; "
                             "}\n"),
                      "<tamf:text bold='1'>No instantiations of function template "
                      "twice.</tamf:text>\n<tamf:eoln/>\n",
                      "</tamf:section>\n"}));
}

TEST_F(ProgramTest, NamesTheInstantiationsAfterTheSpecialisationMetFirst)
{
    // An operator's specialisations keep their arguments in their rendered names, so the two
    // render apart; the heading names the one that the run met first, also when it was the very
    // first recorded.
    std::string const header = work("o.h");
    xantest::writeFile(header, "namespace ns { template <class T> T f(T); }\n");
    std::string const place = " " + header + " 1 I ";
    std::string const primary = "<DEFINE> ns::f<@FuncTempParamT>@(@FuncTempParamT)" + place;
    // The int specialisation is recorded before the long one, so the heading names the int one.
    xantest::writeFile(work("a.cpp.met"), primary + "DC OF F X i U\n" + primary +
                                              "DF OF F X i U\n<DEFINE> ns::f<int>@(int)" + place +
                                              "DS OF F X i -\n<DEFINE> ns::f<long>@(long)" + place +
                                              "DS OF F X l -\n");
    RunResult const result = run({"brixpp", "a.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const body = sectionBody(sectionFiles[1]);
    EXPECT_NE(body.find("<tamf:h4>ns::operatorf&lt;int&gt; Function Template Instantiated In "
                        "File(s)</tamf:h4>\n"),
              std::string::npos)
        << body;
}

TEST_F(ProgramTest, ListsManyFunctionTemplatesInTimeLinearInTheirInstantiations)
{
    // A thousand templates instantiated twenty times each: walking every instantiation again for
    // each template took about a minute here, one walk a few seconds (xan_bench times the run).
    int const templates = 1000;
    std::string const header = work("f.h");
    manytemplates::TemplateSet const set = manytemplates::functionTemplates(header, templates, 20);
    xantest::writeFile(header, set.source);
    xantest::writeFile(work("a.cpp.met"), set.records);
    RunResult const result = run({"brixpp", "a.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const body = sectionBody(sectionFiles[1]);
    std::size_t headings = 0;
    // Exactly one heading per template: none missing, and none listed twice.
    for (std::size_t at = body.find("Instantiated In File(s)"); at != std::string::npos;
         at = body.find("Instantiated In File(s)", at + 1))
        ++headings;
    EXPECT_EQ(headings, static_cast<std::size_t>(templates));
    EXPECT_NE(body.find("<tamf:h3>f999 Function Template</tamf:h3>\n<tamf:filelink href='" +
                        work("f.h.txt") + "'>" + header + "</tamf:filelink>\n<tamf:eoln/>\n" +
                        framed("1000: template &lt;class T&gt; T f999(T x) { return x; }\n") +
                        "<tamf:h4>f999 Function Template Instantiated In "
                        "File(s)</tamf:h4>\n<tamf:filelink href='" +
                        work("a.cpp.txt") + "'>" + work("a.cpp") + "</tamf:filelink>\n"),
              std::string::npos);
}

TEST_F(ProgramTest, ListsManyClassTemplatesAndTheirObjectsWithoutNormalisingNamesAgain)
{
    // A thousand class templates with four objects each: every object is matched against every
    // template, and normalising both names at every match took most of a minute here (xan_bench
    // times the run).
    int const templates = 1000;
    std::string const header = work("c.h");
    manytemplates::TemplateSet const set =
        manytemplates::classTemplatesWithObjects(header, templates, 4);
    xantest::writeFile(header, set.source);
    xantest::writeFile(work("a.cpp.met"), set.records);
    RunResult const result = run({"brixpp", "a.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const body = sectionBody(sectionFiles[0]);
    std::size_t headings = 0;
    for (std::size_t at = body.find("Primary Class Instantiations</tamf:h4>");
         at != std::string::npos; at = body.find("Primary Class Instantiations</tamf:h4>", at + 1))
        ++headings;
    // One instantiation heading per template: every template found its own four objects.
    EXPECT_EQ(headings, static_cast<std::size_t>(templates));
    std::string const link = "<tamf:filelink href='" + work("c.h.txt") + "'>" + header +
                             "</tamf:filelink>\n<tamf:eoln/>\n";
    EXPECT_NE(body.find("<tamf:h4>C999 Primary Class Instantiations</tamf:h4>\n" + link +
                        framed("  4997: C999&lt;int&gt; v999_0;\n") +
                        framed("  4998: C999&lt;int&gt; v999_1;\n") +
                        framed("  4999: C999&lt;int&gt; v999_2;\n") +
                        framed("  5000: C999&lt;int&gt; v999_3;\n") + "</tamf:section>\n"),
              std::string::npos);
}

TEST_F(ProgramTest, ListsThePersonalityOptionsOutsideItsOwnGroups)
{
    RunResult const result = run(
        {"brixpp", "a.cpp", "-po", "A::x", "-po", "wend::report_type=Template Usage Report", "-po",
         "B::y", "-po", "General Report::z", "-po", "Template Usage Report::w", "-po", "C::v"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const options = section("template_usage_personality_options.tamf.xml");
    // The analysis options are listed starting with -align.
    EXPECT_NE(options.find("<tamf:h3>Analysis Options</tamf:h3>\n<tamf:verbatim>\n-align"),
              std::string::npos)
        << options;
    std::string const indent(25, ' ');
    // "-prodoption" has eleven characters, so fourteen spaces put its value at column 25, and
    // continuation lines are indented to match. Only A::x, B::y and C::v stand in the list; the
    // options of the three other groups are not between them.
    EXPECT_NE(options.find("\n-prodoption" + std::string(14, ' ') + "A::x,\n" + indent + "B::y,\n" +
                           indent + "C::v\n-propagatetemplateparameters"),
              std::string::npos)
        << options;
    // No settings temporary is left in the working directory.
    EXPECT_FALSE(fs::exists(work("xmlreports_setting_tmp")));
}

}  // namespace

namespace {

TEST_F(ProgramTest, WritesNamesOutsideAsciiAsTheyAreUnderAUtf8Locale)
{
    std::string const name = "\xe3\x81\x82.cpp";
    std::string const header = work("f.h");
    xantest::writeFile(header, "template <class T> T twice(T x) { return x + x; }\n");
    xantest::writeFile(work(name), "#include \"f.h\"\nint b = twice(1);\n");
    std::string const twice = "twice<@FuncTempParamT>(@FuncTempParamT) " + header + " 1 I ";
    xantest::writeFile(work(name + ".met"), "<DEFINE> " + twice + "DC OF F X i U\n<DEFINE> " +
                                                twice + "DF OF F X i U\n<DEFINE> twice<int>(int) " +
                                                header + " 1 I DS OF F X i -\n");
    // The ja_JP.UTF-8 locale is chosen, so names outside ASCII are valid text for the run.
    RunResult const result =
        run({"brixpp", name, "-cmaf", "proj", "-po", "wend::report_type=Template Usage Report"},
            "ja_JP.UTF-8");
    ASSERT_EQ(result.status, 0) << result.err;
    // The source's name appears in the link, and its copy's name in the href, as the same bytes.
    EXPECT_NE(section(sectionFiles[1])
                  .find("<tamf:h4>twice Function Template Instantiated In "
                        "File(s)</tamf:h4>\n<tamf:filelink href='" +
                        work(name + ".txt") + "'>" + work(name) + "</tamf:filelink>\n"),
              std::string::npos)
        << section(sectionFiles[1]);
    EXPECT_NE(section("template_usage_list_of_analysed_files.tamf.xml")
                  .find("<tamf:file_list>\n<tamf:filename>" + work(name) +
                        "</tamf:filename>\n<tamf:filename>" + work("proj") +
                        " (CMA file)</tamf:filename>\n</tamf:file_list>\n"),
              std::string::npos)
        << section("template_usage_list_of_analysed_files.tamf.xml");
    EXPECT_TRUE(fs::exists(work(name + ".txt")));
}

// Each declaration is quoted for a name outside ASCII as for an ASCII one, in every locale whose
// codeset has the name.
TEST_F(ProgramTest, QuotesTheDeclarationsOfANameOutsideAsciiAsOfAnAsciiName)
{
    for (xantest::MultibyteLocale const& locale : xantest::multibyteLocales) {
        // The ASCII baseline for this locale, whose quoted lines are checked first.
        std::string const ascii = templateSections("Wox5", locale);
        for (char const* quoted : {"2: class Wox5 {\n", "5: Wox5&lt;int&gt; b;\n",
                                   "6: template &lt;class T&gt; T mkWox5(T x) { return x; }\n"})
            EXPECT_NE(ascii.find(quoted), std::string::npos) << ascii;
        for (char const* name : xantest::namesOutsideAscii) {
            std::string const local = xantest::iconvText(name, locale.codeset, "UTF-8");
            // An empty conversion marks a name that this codeset cannot express, so that name is
            // skipped.
            if (local.empty())
                continue;
            SCOPED_TRACE(std::string(locale.language) + " " + name);
            // The expected text carries the name's UTF-8 spelling, although the source held it in
            // the locale's codeset.
            EXPECT_EQ(templateSections(name, locale), xantest::replaced(ascii, "Wox5", name));
        }
    }
}

// The numbers of the source lines that the sections quote, in their order.
std::vector<int> quotedLineNumbers(std::string const& sections)
{
    std::vector<int> numbers;
    std::string const open = "<tamf:verbatim>";
    for (std::size_t at = sections.find(open); at != std::string::npos;
         at = sections.find(open, at + 1)) {
        std::size_t const end = sections.find("</tamf:verbatim>", at);
        // atoi skips the padding spaces in front of each line's number and stops at the colon,
        // giving one number per quoted line.
        for (std::size_t line = at + open.size(); line < end; line = sections.find('\n', line) + 1)
            numbers.push_back(std::atoi(sections.c_str() + line));
    }
    return numbers;
}

// A byte that begins no character (a lead without its trail, é's byte in UTF-8) is a token of
// its own both where the source is split and where the name is looked for: each name's
// declarations are quoted as an ASCII name's are.
TEST_F(ProgramTest, QuotesTheDeclarationsOfANameWithALoneByteAsOfAnAsciiName)
{
    struct LocalName {
        char const* language;
        char const* name;
    };
    for (LocalName const row :
         {LocalName{"ja_JP.eucJP", "Zox5\xe9"}, LocalName{"ja_JP.eucJP", "\xa4"},
          LocalName{"ja_JP.eucJP", "\x8f"}, LocalName{"C.UTF-8", "Zox5\xe9\xe6\x97\xa5"}}) {
        SCOPED_TRACE(std::string(row.language) + " " +
                     testing::PrintToString(std::string(row.name)));
        // The class template's two lines, the object's and the function template's.
        std::vector<int> const quoted{1, 2, 5, 6};
        // Asserted on the ASCII name first, so a broken baseline stops the row instead of making
        // the comparison below misleading.
        ASSERT_EQ(quotedLineNumbers(localTemplateSections("Wox5", row.language)), quoted);
        EXPECT_EQ(quotedLineNumbers(localTemplateSections(row.name, row.language)), quoted);
    }
}

// A literal or comment that ends in a character whose Shift_JIS trail byte is 0x5C (表, ソ, 能)
// is closed by its quote, and continues no comment onto the template's line.
TEST_F(ProgramTest, QuotesTheDeclarationsAfterLiteralsAndCommentsOfCharactersWithATrailByteFiveC)
{
    auto const preamble = [](std::string const& text) {
        return "char const* s = \"" + text + "\";\nchar c = '" + text + "';\nint n; // " + text +
               "\n";
    };
    struct Locale {
        char const* language;
        char const* codeset;
    };
    for (Locale const locale : {Locale{"ja_JP.PCK", "SHIFT_JIS"}, Locale{"ja_JP.SJIS", "SHIFT_JIS"},
                                Locale{"ja_JP.UTF-8", "UTF-8"}, Locale{"ja_JP.eucJP", "EUC-JP"}}) {
        std::string const ascii = localTemplateSections("Wox5", locale.language, preamble("ab"));
        EXPECT_NE(ascii.find(framed("4: template &lt;class T&gt;\n5: class Wox5 {\n")),
                  std::string::npos)
            << ascii;
        for (char const* character : {"\u8868", "\u30BD", "\u80FD"}) {
            SCOPED_TRACE(std::string(locale.language) + " " + character);
            // The character in the locale's codeset, whose last byte the preamble's quotes and
            // comment must not swallow.
            std::string const local = xantest::iconvText(character, locale.codeset, "UTF-8");
            // The preamble keeps its line count, so the sections must equal the "ab" baseline
            // exactly.
            EXPECT_EQ(localTemplateSections("Wox5", locale.language, preamble(local)), ascii);
        }
    }
}

}  // namespace

TEST_F(ProgramTest, ListsSixteenThousandClassTemplatesEachWithItsOwnObjects)
{
    // Every object was matched against every template, and every template walked every object:
    // at this size that took most of a minute in an optimised build.
    int const templates = 16000;
    std::string const header = work("c.h");
    std::string source;
    std::string records;
    int line = 0;
    for (int i = 0; i < templates; ++i) {
        std::string const name = "C" + std::to_string(i);
        std::string const define = "<DEFINE> " + name + "<@ClassTempParamT> " + header + " " +
                                   std::to_string(++line) + " N ";
        std::string const type = " TG F X {c" + name + "<@ClassTempParamT>} U\n";
        source += "template <class T> class " + name + " { };\n";
        records += define + "DC" + type + define + "DF" + type;
        for (char const* argument : {"int", "long"}) {
            std::string const object = "v" + std::to_string(i) + argument;
            source += name + "<" + argument + "> " + object + ";\n";
            records += "<DEFINE> " + object + " " + header + " " + std::to_string(++line) +
                       " N DC OV F X {c" + name + "<" + argument + ">} S\n";
        }
    }
    xantest::writeFile(header, source);
    xantest::writeFile(work("a.cpp.met"), records);
    RunResult const result = run({"brixpp", "a.cpp", "-cmaf", "proj"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const body = sectionBody(sectionFiles[0]);
    std::string const link = "<tamf:filelink href='" + work("c.h.txt") + "'>" + header +
                             "</tamf:filelink>\n<tamf:eoln/>\n";
    // Each template is followed by its own two objects and by no other.
    std::string expected = "<tamf:h2>Class Template Usage</tamf:h2>\n";
    std::vector<int> order(templates);
    for (int i = 0; i < templates; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Templates are expected in the byte order of their names, C0, C1, C10, C100 and so on, not in
    // numeric order.
    std::sort(order.begin(), order.end(),
              [](int a, int b) { return "C" + std::to_string(a) < "C" + std::to_string(b); });
    // Line numbers are right-aligned to the width of the file's last one.
    std::size_t const width = std::to_string(line).size();
    auto const fragment = [&](int number, std::string const& prefix, std::string const& text) {
        std::string const digits = std::to_string(number);
        // The last line, 48000, has five digits, so template 0's fragment reads "    1:" and its
        // objects' fragments carry two more spaces.
        return framed(prefix + std::string(width - digits.size(), ' ') + digits + ": " + text +
                      "\n");
    };
    for (int i : order) {
        std::string const name = "C" + std::to_string(i);
        int const at = 3 * i + 1;
        expected += "<tamf:h3>" + name + " Primary Class Template</tamf:h3>\n" + link +
                    fragment(at, "", "template &lt;class T&gt; class " + name + " { };") +
                    "<tamf:text bold='1'>There are no partial class template specializations of "
                    "template class " +
                    name +
                    ".</tamf:text>\n<tamf:eoln/>\n"
                    "<tamf:text bold='1'>There are no explicit class template specializations of "
                    "template class " +
                    name + ".</tamf:text>\n<tamf:eoln/>\n" + "<tamf:h4>" + name +
                    " Primary Class Instantiations</tamf:h4>\n" + link +
                    fragment(at + 1, "  ", name + "&lt;int&gt; v" + std::to_string(i) + "int;") +
                    fragment(at + 2, "  ", name + "&lt;long&gt; v" + std::to_string(i) + "long;");
    }
    expected += "</tamf:section>\n";
    // Shown from the first difference: the whole texts run to tens of megabytes.
    auto const differ = std::mismatch(body.begin(), body.end(), expected.begin(), expected.end());
    // The offset of the first differing byte. If body is a prefix of expected, it is body's
    // length, and the substring below shows only what is missing.
    std::size_t const at = static_cast<std::size_t>(differ.first - body.begin());
    EXPECT_EQ(body.substr(at, 400), expected.substr(at, 400)) << "from byte " << at;
}
