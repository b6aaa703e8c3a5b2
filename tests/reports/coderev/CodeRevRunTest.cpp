/*
 * Tests for the code review report's sections of files, functions and classes, and for its
 * appendix. Each test first builds a project in the fixture's work directory: two C++ sources, two
 * headers, analyser result files (.met) and message files (.err). It then runs the program with
 * options placed before "-cmaf proj a.cpp b.cpp" and reads back the tamf XML files the run wrote.
 * expectInOrder checks that fragments appear in order, and entry() cuts out one numbered entry so
 * each check stays inside it. A second fixture repeats the run with names outside ASCII under
 * several locales.
 */
#include "M_Diagnostic.h"
#include "M_Output.h"
#include "frame/KX_String.h"
#include "support/QuorvexRun.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using xantest::countOf;
using xantest::expectInOrder;

// A section file whose text still equals this seed was not written by the run; several tests
// compare whole files against it.
std::string const& seed = xantest::sectionSeed;

// The part of the document from the first text up to the next divider, or to the end.
std::string entry(std::string const& document, std::string const& divider)
{
    // The divider argument is a prefix such as "<tamf:divider>1 - a.cpp", so the first match is
    // taken and a longer name that begins with it would also match.
    std::size_t const start = document.find(divider);
    if (start == std::string::npos)
        return "(no entry " + divider + ")";
    // The search for the next divider starts past the found prefix, so the entry's own divider
    // does not end it. For "<tamf:divider>1 - a</tamf:divider>X<tamf:divider>2 - b", the result
    // runs from the first divider up to just before the second.
    std::size_t const end = document.find("<tamf:divider>", start + divider.size());
    return document.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A project of two C++ sources and a header, with the result files that the analyser would have
// left: definitions, metrics, relations, includes and a control graph.
class CodeRevRun : public xantest::QuorvexFixture {
protected:
    // Every fixture file sits in the work directory, and the .met files name them by full path, so
    // the records match the sources passed on the command line.
    CodeRevRun()
    {
        // Both product words are installed with a message file that defines group grpA and message
        // 100, the number every diagnostic below uses; run() picks the product.
        for (char const* product : {"brixpp", "brix"})
            installProduct(product, "#define grpA 3 Group A\n100 grpA message\n");
        // Both sources include h.h, and sys.h is reached only through a.cpp's include records.
        // h.h's three lines and sys.h's one line go into the cross-module sum 100 + 50 + 3 + 1
        // checked later.
        xantest::writeFile(work("a.cpp"), "#include \"h.h\"\n");
        xantest::writeFile(work("b.cpp"), "#include \"h.h\"\n");
        xantest::writeFile(work("h.h"), "one\ntwo\nthree\n");
        xantest::writeFile(work("sys.h"), "one\n");
        std::string const a = work("a.cpp");
        std::string const h = work("h.h");
        // The records are, in order: definitions (name, file, line, tags, with {c…}, {s…} and {e…}
        // for class, struct and enum), include relations (h.h given twice, sys.h marked S), base
        // relations (Base to Derived given twice), a by-value relation, calls (f to g and g to
        // itself), metric blocks for the file, f and Base, and control graphs for f and g. Several
        // tests edit this text in place by finding "STTPP ", "STLIN 9" or "::g() ".
        xantest::writeFile(
            work("a.cpp.met"),
            "<DEFINE> ::Base " + a + " 1 N DF TG F X {cBase} -\n" +  //
                "<DEFINE> ::Derived " + a + " 3 N DF TG F X {cDerived} -\n" + "<DEFINE> ::Other " +
                a + " 4 N DF TG F X {cOther} -\n" + "<DEFINE> ::Holder " + a +
                " 5 N DF TG F X {sHolder} -\n" + "<DEFINE> ::Colour " + a +
                " 6 N DF TG F X {eColour} -\n" + "<DEFINE> ::f(int) " + a +
                " 10 N DF OF F X i -\n" + "<DEFINE> ::g() " + a + " 20 N DF OF F X i -\n" +
                "<R>I \"" + a + "\" \"" + h + "\" 1 -\n" +  //
                "<R>I \"" + a + "\" \"" + h + "\" 2 -\n" +  //
                "<R>I \"" + a + "\" \"" + work("sys.h") + "\" 3 S\n" +
                "<R>B ::Base ::Derived 3 -\n" +  //
                "<R>B ::Base ::Other 4 -\n" +    //
                "<R>B ::Base ::Derived 3 -\n" +  //
                "<R>V ::Holder ::Base 5 -\n" +   //
                "<R>C ::f(int) ::g() 21 -\n" +   //
                "<R>C ::g() ::g() 22 -\n" +      //
                "<S>\n<S>STFIL \"" + a + "\"\n<S>STNAM \"" + a + "\"\n<S>STTPP 100\n<S>STVAR 7\n" +
                "<S>\n<S>STFIL \"" + a + "\"\n<S>STNAM ::f(int)\n<S>STCYC 3\n<S>STLIN 9\n" +
                "<S>\n<S>STFIL \"" + a + "\"\n<S>STNAM ::Base\n<S>STNOC 2\n" +
                // An if with an else: two rows. g's exit count is past every limit.
                "<CTLG> ::f(int) 1\n<CTLG> 1 2\n<CTLG> 1 3\n<CTLG> 2 4\n<CTLG> 3 4\n"
                "<CTLGN> 10 11 12 13\n<S>\n<S>STFIL \"" +
                a +
                "\"\n"
                "<CTLG> ::g() 2000000000\n<CTLG> 1 2\n<CTLG> 2 1\n<CTLGN> 20 21\n");
        // b.cpp's results hold only an include of h.h and a line count of 50, so b.cpp shows no
        // definitions.
        std::string const b = work("b.cpp");
        xantest::writeFile(work("b.cpp.met"), "<R>I \"" + b + "\" \"" + h + "\" 1 -\n" +
                                                  "<S>\n<S>STFIL \"" + b + "\"\n<S>STNAM \"" + b +
                                                  "\"\n<S>STTPP 50\n");
        // The project results carry the one project metric STNRA = 4, which the proj entry shows
        // as 4 while its other project metrics show "-".
        std::string const p = work("proj");
        xantest::writeFile(work("proj.met"),
                           "<S>\n<S>STFIL \"" + p + "\"\n<S>STNAM \"" + p + "\"\n<S>STNRA 4\n");
        // The message files are written last, once the sources they point into exist.
        writeDiagnostics();
    }

    // One message in f's lines, one two lines into g, and one on the first line of the
    // cross-module file.
    void writeDiagnostics()
    {
        // The ResultWriting object lives until the end of this method, covering every open, error
        // and close call below.
        xantest::ResultWriting const writing(m_bin.path());
        // Each diagnostic is message 100 at column 1 of the given line of the named work file.
        auto diagnostic = [&](char const* name, int line) {
            return U_BPtr<M_Diagnostic>(
                new M_Diagnostic(100, xantest::locationAt(work(name), line, 1)));
        };
        // Each .err file must be closed before the next one is opened. b.cpp.err is opened and
        // closed with no message, so it exists but holds none.
        M_Output::open_errfile_ferrin2(KX_String(work("a.cpp.err")));
        M_Output::error(diagnostic("a.cpp", 11));
        M_Output::error(diagnostic("a.cpp", 22));
        M_Output::close();
        M_Output::open_errfile_ferrin2(KX_String(work("b.cpp.err")));
        M_Output::close();
        M_Output::open_errfile_ferrin2(KX_String(work("proj.err")));
        M_Output::error(diagnostic("proj", 1));
        M_Output::close();
    }

    // The product comes first, then the caller's words, then the fixed file arguments. For
    // example, run({"-trace"}) runs "brixpp -trace -cmaf proj a.cpp b.cpp".
    RunResult run(std::vector<std::string> words, std::string const& product = "brixpp")
    {
        words.insert(words.begin(), product);
        for (char const* word : {"-cmaf", "proj", "a.cpp", "b.cpp"})
            words.push_back(word);
        return runQuorvex(words, product);
    }

    // Rewrites a work file with its first occurrence of from replaced by to. A failed ASSERT_NE
    // here returns only from this helper and marks the test failed, while the caller carries on.
    void replaceIn(std::string const& name, std::string const& from, std::string const& to)
    {
        std::string text = file(name);
        std::size_t const at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        xantest::writeFile(work(name), text);
    }
};

// The numbers follow the fixture: a.cpp is 1, b.cpp 2, the headers 3 and 4, and the cross-module
// file proj comes last as 5.
TEST_F(CodeRevRun, WritesTheFilesSectionWithItsEntriesLineCountsAndIncludes)
{
    RunResult const result = run({});
    ASSERT_TRUE(result.exited);
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    std::string const files = file("code_review_files.tamf.xml");
    expectInOrder(
        files,
        {"<tamf:h2>Files</tamf:h2>", "<tamf:eoln/>", "<tamf:divider>1 - a.cpp</tamf:divider>",
         "<tamf:divider>2 - b.cpp", "<tamf:divider>3 - h.h", "<tamf:divider>4 - sys.h",
         "<tamf:divider>5 - proj</tamf:divider>", "Cross Module Analysis", "</tamf:section>"});
    // A source shows its file metrics, a header none, the cross-module file the project ones.
    std::string const a = entry(files, "<tamf:divider>1 - a.cpp");
    // STTLN has no value in a.cpp's results and shows "-", while STVAR shows the 7 given in its
    // metric block.
    expectInOrder(a, {"<tamf:cell heading='2' align='left'>" + work("a.cpp") + "</tamf:cell>",
                      "metrics", ">STOPN<", ">STVAR<", ">STTLN<", "<tamf:cell align='right'>-<",
                      "<tamf:cell align='right'>7<", "messages", "density",
                      "<tamf:hierarchy_graphic kind='includes'>", ">a.cpp<", ">h.h<", ">sys.h<",
                      "</tamf:hierarchy_graphic>"});
    // Included twice, drawn once.
    EXPECT_EQ(countOf(a, ">h.h<"), 2u) << a;  // once in SVG, once in VML
    // h.h is only ever included, so its entry has neither a metric table nor an includes graph.
    std::string const h = entry(files, "<tamf:divider>3 - h.h");
    EXPECT_EQ(h.find("metrics"), std::string::npos) << h;
    EXPECT_EQ(h.find("hierarchy_graphic"), std::string::npos) << h;
    // STNRA takes the 4 from proj.met; STNEA, STNFA and STCYA are not given and show "-".
    std::string const proj = entry(files, "<tamf:divider>5 - proj");
    expectInOrder(proj, {">STNRA<", ">STNEA<", ">STNFA<", ">STCYA<", "<tamf:cell align='right'>4<",
                         "<tamf:cell align='right'>-<"});
    EXPECT_EQ(proj.find("hierarchy_graphic"), std::string::npos) << proj;
}

// The expected densities are worked out from a.cpp's STTPP, b.cpp's 50, h.h's 3 and sys.h's 1.
// With 100, 1 / (154 − 1) = 0.0065 gives "0.007 "; with 0, 1 / (54 − 1) = 0.0189 gives "0.019 ".
TEST_F(CodeRevRun, CountsTheCrossModuleFileAsTheSumOfTheOtherEntries)
{
    struct Case {
        char const* name;
        char const* lines;    // a.cpp's value of STTPP
        char const* density;  // one message over the sum of all other entries, less one line
    } const cases[] = {
        {"100 + 50 + 3 + 1 lines", "STTPP 100", "0.007 "},
        // A source of no lines adds nothing and stays a source, with its file metrics.
        {"0 + 50 + 3 + 1 lines", "STTPP 0", "0.019 "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the STTPP value is replaced, up to but not including the end of its line, so the
        // records that follow stay intact.
        std::string text = file("a.cpp.met");
        std::size_t const at = text.find("STTPP ");
        text.replace(at, text.find('\n', at) - at, c.lines);
        xantest::writeFile(work("a.cpp.met"), text);
        RunResult const result = run({});
        ASSERT_EQ(result.status, 0) << result.err;
        std::string const files = file("code_review_files.tamf.xml");
        std::string const proj = entry(files, "<tamf:divider>5 - proj");
        expectInOrder(
            proj,
            {"<tamf:cell align='left'>total</tamf:cell>", "<tamf:cell align='right'>1</tamf:cell>",
             "density", std::string("<tamf:cell align='right'>") + c.density + "</tamf:cell>",
             std::string("<tamf:cell align='right'>") + c.density + "</tamf:cell>"});
        // Even with a zero line count, a.cpp's entry still lists its file metrics.
        expectInOrder(entry(files, "<tamf:divider>1 - a.cpp"), {">STOPN<", ">STTLN<"});
    }
}

// The trace must show the files, functions and classes sections each called and opening its file,
// in that order, with no appendix call for the default report type.
TEST_F(CodeRevRun, TracesItsSectionsAndWritesNoAppendixForTheGeneralReport)
{
    RunResult const result = run({"-trace"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const trace = file("quorvex.trace");
    EXPECT_NE(trace.find("Calling CodeRevFilesSection::writeFilesSection()\nOpening: " +
                         work("code_review_files.tamf.xml") +
                         "\nCalling CodeRevFuncSection::writeFuncSection()\nOpening: " +
                         work("code_review_functions.tamf.xml") +
                         "\nCalling CodeRevClassSection::writeClassSection()\nOpening: " +
                         work("code_review_classes.tamf.xml") + "\n"),
              std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("CodeRevAppendix"), std::string::npos);
    // Without the appendix, the options and settings files keep their seed text unchanged.
    EXPECT_EQ(file("code_review_personality_options.tamf.xml"), seed);
    EXPECT_EQ(file("code_review_report_settings.tamf.xml"), seed);
}

TEST_F(CodeRevRun, WritesAnEntryPerFunctionWithItsMetricsMessagesAndCallers)
{
    RunResult const result = run({});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const functions = file("code_review_functions.tamf.xml");
    // Classes between the functions take no number; the divider stops at the parenthesis.
    expectInOrder(
        functions,
        {"<tamf:h2>Functions</tamf:h2>", "<tamf:eoln/>", "<tamf:divider>1 - f</tamf:divider>",
         "<tamf:cell heading='2' align='left'>f(int)=[a.cpp]</tamf:cell>",
         "<tamf:divider>2 - g</tamf:divider>", "g()=[a.cpp]", "</tamf:section>"});
    // Only f and g are numbered; the four classes and the enum in the same results are not
    // counted.
    EXPECT_EQ(countOf(functions, "<tamf:divider>"), 2u);
    // f's entry holds its path, cyclomatic and subroutine metrics (STCYC 3, STLIN 9), a structure
    // diagram from its control graph, its messages, and a calls graph that shows the call to ::g()
    // next to f(int).
    std::string const f = entry(functions, "<tamf:divider>1 - f");
    // The message at line 11 lies within f's 9 lines from line 10: 1 over 10 lines.
    expectInOrder(
        f, {">STPTH<", ">STCYC<", ">STSUB<", "<tamf:cell align='right'>3<",
            "<tamf:cell align='right'>9<", "<tamf:function_structure_diagram>",
            "</tamf:function_structure_diagram>", "messages",
            "<tamf:cell align='left'>total</tamf:cell>", "<tamf:cell align='right'>1</tamf:cell>",
            "density", "<tamf:cell align='right'>0.100</tamf:cell>",
            "<tamf:hierarchy_graphic kind='calls'>", ">::g()<", ">f(int)<",
            "</tamf:hierarchy_graphic>"});
    // g calls itself: it stands among the boxes around its own.
    std::string const g = entry(functions, "<tamf:divider>2 - g");
    // Without a line count g counts 1 line: its messages from line 20 to 22, over 2.
    expectInOrder(
        g, {"<tamf:cell align='right'>-<", "messages", "<tamf:cell align='left'>total</tamf:cell>",
            "<tamf:cell align='right'>1</tamf:cell>", "<tamf:cell align='right'>0.500</tamf:cell>",
            "<tamf:hierarchy_graphic kind='calls'>", ">::g()<", ">g()<"});
    // Two thousand million exits: drawn all the same, its records bounded.
    EXPECT_NE(g.find("<tamf:function_structure_diagram>"), std::string::npos) << g;
}

TEST_F(CodeRevRun, WritesAnEntryPerClassWithItsRelationDiagrams)
{
    RunResult const result = run({});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const classes = file("code_review_classes.tamf.xml");
    // Functions and the enum take no number; the struct is written like a class.
    expectInOrder(
        classes,
        {"<tamf:h2>Classes</tamf:h2>", "<tamf:eoln/>", "<tamf:divider>1 - ::Base</tamf:divider>",
         "<tamf:divider>2 - ::Derived</tamf:divider>", "<tamf:divider>3 - ::Holder</tamf:divider>",
         "<tamf:divider>4 - ::Other</tamf:divider>", "</tamf:section>"});
    // Four entries: Colour, an enum, and the functions f and g take none.
    EXPECT_EQ(countOf(classes, "<tamf:divider>"), 4u);
    std::string const base = entry(classes, "<tamf:divider>1 - ::Base");
    // Base is the base of Derived (given twice, drawn once) and of Other.
    expectInOrder(base, {"<tamf:cell heading='2' align='left'>::Base</tamf:cell>", ">STDIT<",
                         ">STNOC<", ">STCBO<", "<tamf:cell align='right'>2<",
                         "<tamf:hierarchy_graphic kind='is-base-of'>", ">Base<", ">::Derived<",
                         ">::Other<", "</tamf:hierarchy_graphic>"});
    EXPECT_EQ(countOf(base, ">::Derived<"), 2u) << base;  // SVG and VML
    // Base holds nothing by value; only Holder's by-value relation to Base yields a has-by-val
    // graph, and Derived, which is the base of nothing, gets no graph at all.
    EXPECT_EQ(base.find("has-by-val"), std::string::npos);
    std::string const holder = entry(classes, "<tamf:divider>3 - ::Holder");
    expectInOrder(holder, {"<tamf:hierarchy_graphic kind='has-by-val'>", ">::Base<"});
    EXPECT_EQ(holder.find("is-base-of"), std::string::npos);
    EXPECT_EQ(entry(classes, "<tamf:divider>2 - ::Derived").find("hierarchy_graphic"),
              std::string::npos);
}

// Bytes of a class name that begin no character show as U+FFFD in its divider in every locale
// that reads them so: a lead at the end of the name once vanished in an EUC-JP one, so that
// "::Sock\xA4" and "::Sock\xA5" showed alike.
TEST_F(CodeRevRun, ShowsEveryByteOfAClassNameThatBeginsNoCharacterInItsDivider)
{
    struct Name {
        std::string bytes;
        std::string shown;
    } const names[] = {
        {"::Sock\xA4", "::Sock\uFFFD"},
        {"::Rec\x8F", "::Rec\uFFFD"},
        {"::Par\x8F\xA1", "::Par\uFFFD\uFFFD"},
        {"::Mid\xA4z", "::Mid\uFFFDz"},
    };
    // A class is listed with its relations.
    std::string definitions;
    for (Name const& name : names) {
        definitions += "<DEFINE> " + name.bytes + " " + work("a.cpp") + " 7 N DF TG F X {cX} -\n" +
                       "<R>B ::Base " + name.bytes + " 7 -\n";
    }
    // The new records are put in front of the fixture's results, which stay in force after them.
    xantest::writeFile(work("a.cpp.met"), definitions + file("a.cpp.met"));
    // The same results are run under a UTF-8 C locale, a Japanese UTF-8 locale, and two Japanese
    // locales that are not UTF-8.
    for (char const* lang : {"C.UTF-8", "ja_JP.UTF-8", "ja_JP.eucJP", "ja"}) {
        SCOPED_TRACE(lang);
        RunResult const result =
            runQuorvexIn(lang, {"brixpp", "-po", "wend::report_type=Code Review Report", "-cmaf",
                                "proj", "a.cpp", "b.cpp"});
        ASSERT_EQ(result.status, 0) << result.err;
        std::string const classes = file("code_review_classes.tamf.xml");
        // Eight dividers: the fixture's four classes plus the four odd names.
        EXPECT_EQ(countOf(classes, "<tamf:divider>"), 8u) << classes;
        for (Name const& name : names) {
            // Each byte that begins no character becomes its own U+FFFD: "\x8F\xA1" gives two, and
            // the "z" after "\xA4" in "::Mid\xA4z" is still shown.
            EXPECT_NE(classes.find(" - " + name.shown + "</tamf:divider>"), std::string::npos)
                << name.shown << "\n"
                << classes;
        }
    }
}

// The three no_ switches turn off the includes, calls and base-of graphs; the empty lists remove
// the class and file metric tables.
TEST_F(CodeRevRun, SwitchesAndEmptyListsLeaveTheirPartsOut)
{
    RunResult const result =
        run({"-po", "Code Review Report::no_includes", "-po", "Code Review Report::no_calls", "-po",
             "Code Review Report::no_baseof", "-po", "Code Review Report::class_metric=[]", "-po",
             "Code Review Report::file_metric=[]"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (char const* name : {"code_review_files.tamf.xml", "code_review_functions.tamf.xml"}) {
        std::string const document = file(name);
        // With includes and calls off, neither the files section nor the functions section draws
        // any graph.
        EXPECT_EQ(document.find("hierarchy_graphic"), std::string::npos) << name;
    }
    std::string const classes = file("code_review_classes.tamf.xml");
    EXPECT_EQ(classes.find("is-base-of"), std::string::npos);
    // Only base-of is switched off, so Holder's by-value graph stays.
    EXPECT_NE(classes.find("has-by-val"), std::string::npos);
    EXPECT_EQ(classes.find("metrics"), std::string::npos);
    std::string const files = file("code_review_files.tamf.xml");
    // The project list still shows on the cross-module entry.
    EXPECT_EQ(countOf(files, ">metrics<"), 1u);
}

// Each case says which section files the run may write: the compliance report writes none of the
// three, and the C analyser writes files and functions but never classes, even when asked for the
// code review report.
TEST_F(CodeRevRun, OtherReportTypesAndTheCAnalyserKeepTheSeeds)
{
    struct Case {
        char const* name;
        std::vector<std::string> words;
        std::string product;
        bool sections;
        bool classes;
    } const cases[] = {
        {"compliance report",
         {"-po", "wend::report_type=Compliance Report"},
         "brixpp",
         false,
         false},
        {"c analyser", {}, "brix", true, false},
        {"code review report of the c analyser",
         {"-po", "wend::report_type=Code Review Report"},
         "brix",
         true,
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult const result = run(c.words, c.product);
        ASSERT_EQ(result.status, 0) << result.err;
        // A section counts as written exactly when its file no longer equals the seed.
        EXPECT_EQ(file("code_review_files.tamf.xml") == seed, !c.sections);
        EXPECT_EQ(file("code_review_functions.tamf.xml") == seed, !c.sections);
        EXPECT_EQ(file("code_review_classes.tamf.xml") == seed, !c.classes);
    }
}

// Choosing the code review report adds the appendix: a list of analysed files, the options and the
// report settings.
TEST_F(CodeRevRun, WritesTheAppendixForTheCodeReviewReportOnly)
{
    RunResult const result = run({"-trace", "-po", "wend::report_type=Code Review Report", "-po",
                                  "Code Review Report::no_byref", "-po",
                                  "Code Review Report::project_metric=['STNRA','NOPE']"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const files = file("list_of_analysed_files.tamf.xml");
    // The file list includes the headers reached through include records and marks the project
    // file "(CMA file)".
    expectInOrder(
        files,
        {"<tamf:h2>Analysis Summary</tamf:h2>", "<tamf:h3>List of Analysed Files</tamf:h3>",
         "<tamf:file_list>", "<tamf:filename>" + work("a.cpp") + "</tamf:filename>",
         "<tamf:filename>" + work("b.cpp") + "</tamf:filename>",
         "<tamf:filename>" + work("h.h") + "</tamf:filename>",
         "<tamf:filename>" + work("sys.h") + "</tamf:filename>",
         "<tamf:filename>" + work("proj") + " (CMA file)</tamf:filename>", "</tamf:file_list>"});
    std::string const options = file("code_review_personality_options.tamf.xml");
    expectInOrder(options,
                  {"<tamf:h3>Analysis Options</tamf:h3>", "<tamf:verbatim>", "</tamf:verbatim>"});
    // The options passed with -po, such as no_byref, do not appear among the listed analysis
    // options.
    EXPECT_EQ(options.find("no_byref"), std::string::npos) << options;
    std::string const settings = file("code_review_report_settings.tamf.xml");
    // The settings echo the switches: no_byref shows "Has by Reference: No" while the others stay
    // "Yes", and the unknown project metric NOPE is listed as "NOPE: Unknown metric" rather than
    // dropped.
    expectInOrder(settings,
                  {"<tamf:h3>Report Settings</tamf:h3>\n<tamf:verbatim>\nClass Metrics:\n"
                   "STDIT:Deepest level of inheritance\n",
                   "Project Metrics:\nSTNRA:Number of recursions across project\n"
                   "NOPE: Unknown metric\nStructure Diagram: Yes\nInclude Files: Yes\n"
                   "Is Base Result : Yes\nHas by Reference: No\nHas by Value: Yes\n"
                   "Has by Pointer: Yes\nCalls: Yes\n</tamf:verbatim>\n</tamf:section>\n"});
    // The general report_settings file is left as the seed; only the code review settings file is
    // written.
    EXPECT_EQ(file("report_settings.tamf.xml"), seed);
    std::string const trace = file("quorvex.trace");
    // The appendix runs after the classes section: it opens the file list and the options file,
    // writes the person settings, then opens its settings file and writes the report options
    // before the violations table.
    EXPECT_NE(trace.find("Calling CodeRevClassSection::writeClassSection()\nOpening: " +
                         work("code_review_classes.tamf.xml") +
                         "\nCalling CodeRevAppendix::writeCodeRevAppendix()\nOpening: " +
                         work("list_of_analysed_files.tamf.xml") +
                         "\nOpening: " + work("code_review_personality_options.tamf.xml") +
                         "\nCalling ReportOptionsSection::writePersonSettings()\nOpening: " +
                         work("code_review_report_settings.tamf.xml") +
                         "\nCalling ReportOptionsSection::writeCodeRevReportOptions()\n"
                         "Calling ViolationsTable::generateViolationsTable()\n"),
              std::string::npos)
        << trace;
}

// Runs with only "-help" and no project files.
TEST_F(CodeRevRun, HelpExplainsTheSettingsAfterTheSynopsis)
{
    RunResult const result = runQuorvex({"brixpp", "-help"});
    ASSERT_EQ(result.status, 0) << result.err;
    expectInOrder(result.out, {"      The basename used for metric and error file output.\n"
                               "Metric settings:\n",
                               "note: maximum of ten of each metric allowed\n",
                               " no_calls: Omit function calls diagram\n"});
    // rfind with position 0 is a prefix test: the error output must begin with "usage: " and a
    // newline.
    EXPECT_EQ(result.err.rfind("usage: \n", 0), 0u);
}

TEST_F(CodeRevRun, LineCountsFromTheFilesNeverWrap)
{
    // 2147483647 twice and 4 header lines would wrap an int sum to 2 lines, and 2^32 + 10 lines
    // of f to 10: the cross-module file would then show a density of 1.000, and f would count
    // one message over 11 lines instead of both of a.cpp's.
    replaceIn("a.cpp.met", "STTPP 100", "STTPP 2147483647");
    replaceIn("b.cpp.met", "STTPP 50", "STTPP 2147483647");
    replaceIn("a.cpp.met", "STLIN 9", "STLIN 4294967306");
    RunResult const result = run({});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const proj = entry(file("code_review_files.tamf.xml"), "<tamf:divider>5 - proj");
    // The sum is about 4.29 thousand million lines, so 1 message gives a density that prints as
    // 0.000.
    expectInOrder(proj, {"<tamf:cell align='left'>total</tamf:cell>",
                         "<tamf:cell align='right'>1</tamf:cell>", "density",
                         "<tamf:cell align='right'>0.000 </tamf:cell>"});
    std::string const f = entry(file("code_review_functions.tamf.xml"), "<tamf:divider>1 - f");
    expectInOrder(
        f, {"<tamf:cell align='left'>total</tamf:cell>", "<tamf:cell align='right'>2</tamf:cell>",
            "density", "<tamf:cell align='right'>0.000</tamf:cell>"});
}

// Only g's exit count in its control graph header changes between the cases; the edges and node
// lines stay as the fixture wrote them.
TEST_F(CodeRevRun, AGraphOfHugeNumbersIsStillDrawnAndTheRunGoesOn)
{
    struct Case {
        char const* name;
        char const* exits;
        bool drawn;
    } const cases[] = {
        {"one exit", "::g() 1\n", true},
        {"two thousand million exits", "::g() 2000000000\n", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = file("a.cpp.met");
        // The search starts at the first control graph record, so it skips the "::g() " in g's
        // definition and call records and lands on g's graph header.
        std::size_t const at = text.find("::g() ", text.find("<CTLG>"));
        // The replaced span includes the line's newline, so each exits string ends in its own
        // newline; a later case finds the text the earlier one left.
        text.replace(at, text.find('\n', at) + 1 - at, c.exits);
        xantest::writeFile(work("a.cpp.met"), text);
        RunResult const result = run({});
        ASSERT_EQ(result.status, 0) << result.err;
        // Besides a zero status, the run must end within the fixture's time limit even with two
        // thousand million exits.
        EXPECT_FALSE(result.timedOut);
        std::string const g = entry(file("code_review_functions.tamf.xml"), "<tamf:divider>2 - g");
        EXPECT_EQ(g.find("<tamf:function_structure_diagram>") != std::string::npos, c.drawn) << g;
    }
}

// Files and identifiers holding characters whose UTF-8 bytes (名 E5 90 8D, é, ｶ, €, 〜, 😀) or
// internal EUC-JP forms (ｶ 8E B6, carriers for € and 😀) hold the bytes of the identifier form's
// markers.
class CodeRevNamesRun : public xantest::QuorvexFixture {
protected:
    // Sixteen characters of three bytes each make 48 bytes before ".h"; its label keeps eight
    // characters, 24 bytes, then "...".
    static constexpr char const* longHeader =
        "\u65E5\u672C\u8A9E\u306E\u9577\u3044\u30D8"
        "\u30C3\u30C0\u30D5\u30A1\u30A4\u30EB\u540D"
        "\u3067\u3059.h";
    // "::a" plus thirteen characters is 42 bytes; the label keeps "::a" and seven characters, 3 +
    // 21 = 24 bytes.
    static constexpr char const* longClass =
        "::a\u65E5\u672C\u8A9E\u306E\u9577\u3044\u30D8"
        "\u30C3\u30C0\u30D5\u30A1\u30A4\u30EB";
    // "::" plus nine euro signs is 29 bytes; seven signs reach 23 bytes and an eighth would pass
    // 24, so the cut falls between characters at 23.
    static constexpr char const* euros = "::\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC";
    static constexpr char const* kanjiClass = "::K\u540D\u00E9";
    // The parameter list also carries characters outside ASCII, including one of four bytes.
    static constexpr char const* function = "::f\u540D\uFF76(int,\u00E9\u301C\U0001F600)";

    CodeRevNamesRun()
    {
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA message\n");
        // Every definition, the include of the long header and the base relations are recorded in
        // the first source.
        std::string const m = work(sources[0]);
        for (char const* source : sources)
            xantest::writeFile(work(source), "int x;\n");
        xantest::writeFile(work(longHeader), "int y;\n");
        // Builds one definition record in the first source; kind supplies the tags and the rest of
        // the line.
        auto const define = [&](std::string const& name, int line, std::string const& kind) {
            return "<DEFINE> " + name + " " + m + " " + std::to_string(line) + " N DF " + kind +
                   "\n";
        };
        // The kanji class is the base of both the long class and the euro class, so its base-of
        // graph shows both cut labels.
        xantest::writeFile(
            work(std::string(sources[0]) + ".met"),
            define(kanjiClass, 1, "TG F X {cK} -") + define(longClass, 2, "TG F X {cL} -") +
                define(euros, 3, "TG F X {cE} -") + define(function, 10, "OF F X i -") + "<R>I \"" +
                m + "\" \"" + work(longHeader) + "\" 1 -\n" + "<R>B " + kanjiClass + " " +
                longClass + " 3 -\n" + "<R>B " + kanjiClass + " " + euros + " 3 -\n" +
                "<S>\n<S>STFIL \"" + m + "\"\n<S>STNAM \"" + m + "\"\n<S>STTPP 10\n");
        // The other sources have only a file line count of 5, and appear only in the files
        // section.
        for (std::size_t i = 1; i < std::size(sources); ++i) {
            std::string const path = work(sources[i]);
            xantest::writeFile(
                work(std::string(sources[i]) + ".met"),
                "<S>\n<S>STFIL \"" + path + "\"\n<S>STNAM \"" + path + "\"\n<S>STTPP 5\n");
        }
        std::string const p = work("proj");
        xantest::writeFile(work("proj.met"),
                           "<S>\n<S>STFIL \"" + p + "\"\n<S>STNAM \"" + p + "\"\n<S>STNRA 4\n");
    }

    // The option is passed after the report type; the sources are given by full path after the
    // project name.
    RunResult run(std::string const& lang, std::string const& option)
    {
        std::vector<std::string> words = {
            "brixpp", "-cmaf", "proj", "-po", "wend::report_type=Code Review Report",
            "-po",    option};
        for (char const* source : sources)
            words.push_back(work(source));
        RunRequest r = request(words);
        // Only an environment entry exactly equal to "LANG=C" is replaced.
        std::replace(r.environment.begin(), r.environment.end(), std::string("LANG=C"),
                     "LANG=" + lang);
        return runProgram(r);
    }

    // Each source name holds a character outside ASCII: a kanji, a wave dash, a half-width
    // katakana, and a euro sign with an emoji.
    static constexpr char const* sources[] = {"m\u540D.c", "w\u301C.c", "m\uFF76.c",
                                              "x\u20AC\U0001F600.c"};
};

// The text of a verbatim block with its lines joined again: each continuation line loses the
// indentation the wrapping gave it.
std::string unwrapped(std::string const& document)
{
    // The loop starts at the "<tamf:verbatim>" line itself, so that line's text is part of the
    // result.
    std::string text;
    std::size_t at = document.find("<tamf:verbatim>");
    std::size_t const end = document.find("</tamf:verbatim>");
    // Lines with this 25-space indent are taken as wrapped continuations and lose it. Every line
    // is joined without its newline, so a value split across lines becomes one string again.
    std::string const indent(25, ' ');
    while (at != std::string::npos && at < end) {
        std::size_t const lineEnd = document.find('\n', at);
        std::string line = document.substr(at, std::min(lineEnd, end) - at);
        if (line.compare(0, indent.size(), indent) == 0)
            line.erase(0, indent.size());
        text += line;
        // At the last line with no newline, at becomes npos and the loop ends.
        at = lineEnd == std::string::npos ? lineEnd : lineEnd + 1;
    }
    return text;
}

TEST_F(CodeRevNamesRun, ShowsNamesAndIdentifiersOutsideAsciiAsGivenAndCutsOnlyBetweenCharacters)
{
    // Forty-five three-byte characters make the option value long enough to be wrapped in the
    // verbatim block.
    std::string const value = "Mine::k=" + [] {
        std::string repeated;
        for (int i = 0; i < 15; ++i)
            repeated += "\u65E5\u672C\u8A9E";
        return repeated;
    }();
    // The chart labels are cut at 24 bytes of the section's text (UTF-8), the same in a Japanese
    // locale, which keeps the names inside in EUC-JP (the euro sign as a carrier).
    struct Case {
        char const* lang;
        std::string classLabel;
        std::string eurosLabel;
        std::string headerLabel;
    } const cases[] = {
        {"C.UTF-8", "::a\u65E5\u672C\u8A9E\u306E\u9577\u3044\u30D8...",
         "::\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC...",
         "\u65E5\u672C\u8A9E\u306E\u9577\u3044\u30D8\u30C3..."},
        {"ja_JP.UTF-8", "::a\u65E5\u672C\u8A9E\u306E\u9577\u3044\u30D8...",
         "::\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC...",
         "\u65E5\u672C\u8A9E\u306E\u9577\u3044\u30D8\u30C3..."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lang);
        RunResult const result = run(c.lang, value);
        ASSERT_TRUE(result.exited);
        ASSERT_EQ(result.status, 0) << result.err;
        std::string const files = file("code_review_files.tamf.xml");
        // Each file must appear both as its divider name and with its full path in the heading
        // cell.
        for (std::string const name :
             {sources[0], sources[1], sources[2], sources[3], longHeader}) {
            EXPECT_NE(files.find(" - " + name + "</tamf:divider>"), std::string::npos) << name;
            EXPECT_NE(
                files.find("<tamf:cell heading='2' align='left'>" + work(name) + "</tamf:cell>"),
                std::string::npos)
                << name;
        }
        // The long header's cut label appears twice, once in each drawing of the includes graph.
        EXPECT_EQ(countOf(files, ">" + c.headerLabel + "<"), 2u) << files;  // SVG and VML
        std::string const classes = file("code_review_classes.tamf.xml");
        for (std::string const name : {kanjiClass, longClass, euros}) {
            EXPECT_NE(classes.find(" - " + name + "</tamf:divider>"), std::string::npos) << name;
            EXPECT_NE(classes.find("<tamf:cell heading='2' align='left'>" + name + "</tamf:cell>"),
                      std::string::npos)
                << name;
        }
        EXPECT_EQ(countOf(classes, ">" + c.classLabel + "<"), 2u) << classes;
        EXPECT_EQ(countOf(classes, ">" + c.eurosLabel + "<"), 2u) << classes;
        std::string const functions = file("code_review_functions.tamf.xml");
        // function + 2 skips the leading "::": the function is shown without it, followed by "=["
        // and the source name.
        EXPECT_NE(functions.find(std::string(">") + (function + 2) + "=[" + sources[0] + "]<"),
                  std::string::npos)
            << functions;
        std::string const settings = file("code_review_personality_options.tamf.xml");
        // The long value must survive wrapping whole, with no character split across lines.
        EXPECT_NE(unwrapped(settings).find(value), std::string::npos) << settings;
        // Every section must be well-formed XML and contain no U+FFFD, since all the names here
        // are valid UTF-8.
        for (std::string const& document : {files, classes, functions, settings}) {
            EXPECT_EQ(xantest::xmlProblem(document), "");
            EXPECT_EQ(document.find("\uFFFD"), std::string::npos) << document;
        }
    }
}

}  // namespace
