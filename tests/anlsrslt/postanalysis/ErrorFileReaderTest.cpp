/*
 * Tests ErrorFileReader::processFile, which reads one source's diagnostic file from an output
 * directory and hands its suppression records and diagnostics to the callbacks registered through
 * the P_configure functions. ErrFile writes such files in the ferrin2 format with M_OutputFerrin2,
 * and Sources makes the empty source files and the records located in them. Each callback logs one
 * text event and names handles by the order in which they were first seen, so a handle repeated
 * across files shows as the same number. Every scenario runs through
 * readertest::expectInFreshProcess, so it starts with no callback registered and no handle seen,
 * and its expected process output is checked too.
 */
#include "ReaderTestSupport.h"

#include "M_Diagnostic.h"
#include "M_SuppressionRecord.h"
#include "P_Diagnostic.h"
#include "P_SuppressionRecord.h"
#include "files/M_OutputFerrin2.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/ResultFilePaths.h"

#include <algorithm>
#include <map>

namespace {

using readertest::kxFile;

// The run's events, with handles shown by the order in which each was first seen, so that
// "the same handle" can be read off the log.
struct Log {
    std::vector<std::string> events;
    std::map<void const*, int> handles;

    std::string id(void const* handle)
    {
        // emplace keeps an existing entry, so a handle seen before keeps its number. A new handle
        // gets the current size, giving #0, #1, #2 in order of first sight.
        auto const found = handles.emplace(handle, static_cast<int>(handles.size()));
        return "#" + std::to_string(found.first->second);
    }
};

Log& runLog()
{
    static Log log;
    return log;
}

std::string describe(P_Diagnostic* diagnostic)
{
    U_BPtr<M_Diagnostic> const& record = diagnostic->getDiagnostic();
    // Gives e.g. "#3 300@7": the handle number, message number and line.
    return runLog().id(diagnostic) + " " + std::to_string(record->m_msgNumber) + "@" +
           std::to_string(record->m_location.getLine());
}

void onDiagnostic(P_Diagnostic* diagnostic, bool repeated)
{
    runLog().events.push_back("diag " + describe(diagnostic) + (repeated ? " repeated" : ""));
}

void onSuppressed(P_Diagnostic* diagnostic, bool repeated, bool suppressed)
{
    runLog().events.push_back("all " + describe(diagnostic) + (repeated ? " repeated" : "") +
                              (suppressed ? " suppressed" : ""));
}

void onMessage(P_Diagnostic* diagnostic, bool repeated, bool suppressed)
{
    runLog().events.push_back("msg " + describe(diagnostic) + (repeated ? " repeated" : "") +
                              (suppressed ? " suppressed" : ""));
}

void onRecord(P_SuppressionRecord* record)
{
    runLog().events.push_back("record " + runLog().id(record));
}

void onRecordDiagnostic(P_SuppressionRecord* record, P_Diagnostic* diagnostic)
{
    runLog().events.push_back("covers " + runLog().id(record) + " " + describe(diagnostic));
}

void onStringParam(P_Diagnostic* diagnostic, int index, char const* text)
{
    runLog().events.push_back("param " + runLog().id(diagnostic) + " " + std::to_string(index) +
                              " " + text);
}

void onDisabled(int number, char const*)
{
    runLog().events.push_back("disabled " + std::to_string(number));
}

// A diagnostic file of the current format holding the records as given.
struct ErrFile {
    std::vector<U_BPtr<M_Diagnostic>> diagnostics;
    std::vector<U_BPtr<M_SuppressionRecord>> records;

    void write(std::string const& path) const
    {
        // The writer writes diagnostics only while the facade has its format chosen.
        M_OutputCommon::m_outputFormat = M_IOFormat::ferrin2;
        M_OutputFerrin2 writer;
        // The reader looks in the output directory for the source's name with ".err" appended, so
        // the scenarios name the file f1.c.err.
        writer.open_errfile(KX_String(U_String(path)));
        for (auto const& record : records) {
            writer.suppressionRecord(record);
        }
        for (auto const& diagnostic : diagnostics) {
            writer.error(diagnostic, false);
        }
        writer.close();
    }
};

struct Sources {
    xantest::TempDir dir;
    std::string f1 = dir.file("f1.c");
    std::string f2 = dir.file("f2.c");
    std::string header = dir.file("h.h");
    // Members initialise in declaration order, so the three empty files exist as soon as a Sources
    // is built, before any location names them. made keeps whether all three writes succeeded.
    bool made =
        xantest::writeFile(f1, "") && xantest::writeFile(f2, "") && xantest::writeFile(header, "");

    U_Location at(std::string const& file, int line) const
    {
        KX_Filename const name = kxFile(file);
        return U_Location(name, line, 0);
    }

    U_BPtr<M_Diagnostic> diagnostic(int number, std::string const& file, int line) const
    {
        return new M_Diagnostic(number, at(file, line));
    }

    U_BPtr<M_SuppressionRecord> comment(std::string const& file, int from, int to,
                                        char const* messages) const
    {
        return new M_SuppressionRecord(1, at(file, from), "tag", {{messages, messages}},
                                       at(file, from), at(file, to));
    }
};

void deliversInOrderWithRepeatsAndDistinctRecords()
{
    P_configureOnDiagnostic(&onDiagnostic);
    P_configureOnDiagnosticSuppressed(&onSuppressed);
    // Registered twice, yet each diagnostic gets one "all" event.
    P_configureOnDiagnosticSuppressed(&onSuppressed);
    // Only message 300 reaches onMessage, so only #3 has "msg" events.
    P_configureOnMessage(300, &onMessage);
    P_configureOnSuppressionRecord(&onRecord);
    P_configureOnSuppressionRecordDiagnostic(&onRecordDiagnostic);
    P_configureOnDiagnosticStringParam(&onStringParam);
    // No "disabled" event appears in the expected log.
    P_configureOnDiagnosticDisabled(&onDisabled);

    Sources const sources;
    xantest::TempDir out;
    ErrFile first;
    U_BPtr<M_Diagnostic> const withParams = sources.diagnostic(300, sources.header, 7);
    withParams->addParameter(U_String("p"));
    // "p" becomes parameter 0 and both strings of the list become parameter 1, giving "param #3 1
    // x" and "param #3 1 y".
    withParams->addParameter(std::vector<U_String>{"x", "y"});
    first.diagnostics = {
        sources.diagnostic(100, sources.f1, 5), sources.diagnostic(200, sources.f1, 2),
        sources.diagnostic(200, sources.f1, 2), withParams, sources.diagnostic(400, sources.f1, 9)};
    // Two equal records: one handle, delivered once for the diagnostic they cover.
    first.records = {sources.comment(sources.f1, 8, 10, "400"),
                     sources.comment(sources.f1, 8, 10, "400")};
    first.write(out.file("f1.c.err"));

    ErrFile second;
    // Equal to withParams but in the second file. It is delivered with handle #3 again, flagged
    // repeated, and without parameter events.
    U_BPtr<M_Diagnostic> const again = sources.diagnostic(300, sources.header, 7);
    again->addParameter(U_String("p"));
    again->addParameter(std::vector<U_String>{"x", "y"});
    second.diagnostics = {again, sources.diagnostic(400, sources.f2, 9)};
    second.write(out.file("f2.c.err"));

    // Returns 0 here. With no client, the reader returns 2 without reading, as the next test
    // shows.
    EXPECT_EQ(ErrorFileReader::processFile(kxFile(out.path()), kxFile(sources.f1)), 0);
    EXPECT_EQ(ErrorFileReader::processFile(kxFile(out.path()), kxFile(sources.f2)), 0);

    // Each diagnostic's events come in the order msg, all, diag, then params. A suppressed one
    // reaches onSuppressed and the record callback but never onDiagnostic.
    std::vector<std::string> const expected{
        // The file's records come before its diagnostics.
        "record #0",
        "record #0",
        // Sorted by main-source line; the duplicate at line 2 is gone.
        "all #1 200@2",
        "diag #1 200@2",
        "all #2 100@5",
        "diag #2 100@5",
        // A header diagnostic of a file without include history sorts by its own line.
        "msg #3 300@7",
        "all #3 300@7",
        "diag #3 300@7",
        "param #3 0 p",
        "param #3 1 x",
        "param #3 1 y",
        "all #4 400@9 suppressed",
        "covers #0 #4 400@9",
        // The second file: the header diagnostic again, with its first handle and no params.
        "msg #3 300@7 repeated",
        "all #3 300@7 repeated",
        "diag #3 300@7 repeated",
        "all #5 400@9",
        "diag #5 400@9",
    };
    EXPECT_EQ(runLog().events, expected);
}

TEST(ErrorFileReaderTest, DeliversSortedUniqueDiagnosticsWithFlagsRecordsAndFirstHandles)
{
    // No debug keywords and no expected output.
    readertest::expectInFreshProcess({}, &deliversInOrderWithRepeatsAndDistinctRecords, "");
}

TEST(ErrorFileReaderTest, NoClientMeansNoReading)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            // Only the disabled callback is registered, which does not count as a client.
            // processFile returns 2 without opening anything, even for a source that does not
            // exist.
            P_configureOnDiagnosticDisabled(&onDisabled);
            xantest::TempDir out;
            EXPECT_EQ(ErrorFileReader::processFile(kxFile(out.path()), kxFile("/no/such.c")), 2);
        },
        "");
}

TEST(ErrorFileReaderTest, MissingFileThrowsNamingTheDiagnosticFile)
{
    readertest::expectInFreshProcess(
        {"always_read_errors"},
        [] {
            xantest::TempDir out;
            xantest::TempDir sources;
            std::string const source = sources.file("f1.c");
            xantest::writeFile(source, "");
            try {
                ErrorFileReader::processFile(kxFile(out.path()), kxFile(source));
                ADD_FAILURE() << "no exception";
            } catch (P_FileOpenException const& failure) {
                EXPECT_EQ(failure.getFilename().getRealPath().str(), out.file("f1.c.err"));
            }
            // The name the driver worked out ahead is the one read, and named.
            ResultFilePaths const given{KX_String(), KX_String(),
                                        KX_String(U_String(out.file("given.err")))};
            try {
                ErrorFileReader::processFile(kxFile(out.path()), kxFile(source), &given);
                ADD_FAILURE() << "no exception";
            } catch (P_FileOpenException const& failure) {
                EXPECT_EQ(failure.getFilename().getRealPath().str(), out.file("given.err"));
            }
        },
        "");
}

TEST(ErrorFileReaderTest, RecordsOfAnEarlierFileSuppressALaterFilesDiagnostic)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            P_configureOnDiagnosticSuppressed(&onSuppressed);
            Sources const sources;
            xantest::TempDir out;
            ErrFile first;
            first.records = {sources.comment(sources.header, 1, 20, "500")};
            first.write(out.file("f1.c.err"));
            ErrFile second;
            second.diagnostics = {sources.diagnostic(500, sources.header, 3)};
            second.write(out.file("f2.c.err"));
            ErrorFileReader::processFile(kxFile(out.path()), kxFile(sources.f1));
            ErrorFileReader::processFile(kxFile(out.path()), kxFile(sources.f2));
            // The record outlives the reading of f1.c's file, so the header diagnostic in f2.c's
            // file arrives suppressed.
            EXPECT_EQ(runLog().events, std::vector<std::string>{"all #0 500@3 suppressed"});
        },
        "");
}

}  // namespace
