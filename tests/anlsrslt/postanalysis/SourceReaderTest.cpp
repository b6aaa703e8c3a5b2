/*
 * Tests that reading a source file logs each file and passes its record to the registered source
 * callbacks, and that the class and function metric callbacks run for the right kinds of defines.
 * Each test runs its body through readertest::expectInFreshProcess with a list of option words.
 * The callbacks append what they see to function-local vectors. The tests then compare those
 * vectors, and the log files, with the expected results.
 */
#include <filesystem>
#include "ReaderTestSupport.h"

#include "P_AnalysisRecords.h"
#include "P_RecordAccessors.h"
#include "postanalysis/MetricHandler.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/SourceFileReader.h"

namespace {

// A function-local static lets a plain function pointer, which carries no context, record its
// calls; tests compare the whole vector afterwards.
std::vector<std::string>& sourceCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Records the source's file name, adding " cross" when the source reports a cross-module filename.
bool onSource(P_Source* source)
{
    sourceCalls().push_back(std::string(P_getSourceFilename(source)) +
                            (P_isSourceCrossModuleFilename(source) ? " cross" : ""));
    return false;
}

TEST(SourceReaderTest, LogsEveryPairAndHandsRecordsToClientsOnce)
{
    readertest::expectInFreshProcess(
        {"log", "log-file=a.log", "log-file=b.log"},
        [] {
            xantest::TempDir dir;
            std::vector<std::string> sources;
            for (char const* name : {"f1.c", "f2.c", "f3.c"}) {
                sources.push_back(dir.file(name));
                xantest::writeFile(sources.back(), "");
            }
            // Making f3.c the output file's source is why its record is expected to come back
            // marked " cross".
            P_OutputFile::getSource() = readertest::kxFile(sources.back());
            SourceFileReader::setup();
            // No source callback is registered yet, so processFile is expected to return 2 here
            // and 0 after one is registered.
            EXPECT_EQ(SourceFileReader::processFile(1, 3, readertest::kxFile(sources[0])), 2);
            P_configureOnSource(&onSource);
            // The same callback is registered twice, yet the expectation below lists each file
            // only once.
            P_configureOnSource(&onSource);
            EXPECT_EQ(SourceFileReader::processFile(2, 3, readertest::kxFile(sources[1])), 0);
            EXPECT_EQ(SourceFileReader::processFile(3, 3, readertest::kxFile(sources[2])), 0);
            SourceFileReader::cleanup();
            EXPECT_EQ(xantest::readFile("a.log"), "File: 1/3 Name: " + sources[0] +
                                                      "\nFile: 2/3 Name: " + sources[1] +
                                                      "\nFile: 3/3 Name: " + sources[2] + "\n");
            // Of the two log-file options, only the first is expected to receive the log lines.
            EXPECT_FALSE(std::filesystem::exists("b.log"));
            EXPECT_EQ(sourceCalls(), (std::vector<std::string>{sources[1], sources[2] + " cross"}));
        },
        "");
}

TEST(SourceReaderTest, NoLogWithoutTheKeyword)
{
    readertest::expectInFreshProcess(
        {"log-file=c.log"},
        [] {
            SourceFileReader::setup();
            // Without the "log" word, no log file is expected even though a log-file option is
            // given.
            SourceFileReader::processFile(1, 1, readertest::kxFile("/no/such/file.c"));
            SourceFileReader::cleanup();
            EXPECT_FALSE(std::filesystem::exists("c.log"));
        },
        "");
}

std::vector<std::string>& metricCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void onClassMetric(P_Define* define, char const* metric)
{
    metricCalls().push_back(std::string("class ") + define->m_qualName + " " + metric);
}

void onFunctionMetric(P_Define* define, char const* metric)
{
    metricCalls().push_back(std::string("function ") + define->m_qualName + " " + metric);
}

TEST(MetricCallbacksTest, ClassAndFunctionClientsRunForEveryDefineOfTheirKindInOrder)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            P_configureClassMetric("STCYC", &onClassMetric);
            // Unlike the source callback, a class metric registered twice is expected to run
            // twice.
            P_configureClassMetric("STCYC", &onClassMetric);
            P_configureFunctionMetric("STLIN", &onFunctionMetric);
            // Only the "{s" tag and the function define are expected to reach a callback; the "{e"
            // tag and the member reach none.
            for (auto const& spec :
                 {modeltest::DefineSpec{.name = "::S", .space = P_Define::spcTag, .type = "{s"},
                  modeltest::DefineSpec{.name = "::E", .space = P_Define::spcTag, .type = "{e"},
                  modeltest::DefineSpec{.name = "::f", .space = P_Define::spcFunction},
                  modeltest::DefineSpec{.name = "::v", .space = P_Define::spcMember}}) {
                P_getSymbolTable()->addEntry(modeltest::makeDefine(spec));
            }
            MetricFileReader::processEnd(*P_getSymbolTable());
            EXPECT_EQ(metricCalls(), (std::vector<std::string>{"class ::S STCYC", "class ::S STCYC",
                                                               "function ::f STLIN"}));
        },
        "");
}

}  // namespace
