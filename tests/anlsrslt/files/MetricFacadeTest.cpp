/*
 * Drives the static M_Metric facade through whole runs. Tests open or append an output in each
 * format, forward records, and drop those located under the directory named by option "quiet".
 * They also check that a new output closes the previous one, and how the facade behaves when
 * openings fail or metrics are off. Each test installs its command line before anything else and
 * closes the facade on teardown, so no output carries into the next test. Two tests run in a child
 * process so that no earlier opening in the test process affects them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "M_Metric.h"
#include "MetricTestSupport.h"
#include "foundation/U_Exception.h"
#include "foundation/U_Identifier.h"
#include "frame/KX_Filename.h"
#include "support/FullFileSystem.h"
#include "support/MetricEntities.h"

namespace {

namespace me = metricentities;

// A run whose option "quiet" names a directory: files under it are suppressed.
class MetricFacadeTest : public ::testing::Test {
protected:
    MetricFacadeTest() { line.install(); }
    ~MetricFacadeTest() override { M_Metric::close(); }

    std::string metricFile() const { return xantest::readFile(out.file("a.c.met")); }

    xantest::TempDir quiet;
    xantest::TempDir out;
    std::string const quietDir = std::filesystem::canonical(quiet.path()).string();
    metrictest::CommandLine line{{"-quiet", quiet.path()}};
    U_Filename const shown = xantest::makeFilename("/src/facade.c");
    U_Filename const hidden = xantest::makeFilename(quietDir + "/hidden.h");
};

TEST_F(MetricFacadeTest, AppendsTheMetricFileAndForwardsRecords)
{
    xantest::writeFile(out.file("a.c.met"), "old\n");
    M_Metric::append(KX_String("src/a.c"), KX_String(out.path()), M_Metric::brixFormat);
    M_Metric::supMessages("t", "1");
    // A variable reference writes an empty file field; a D-kind reference writes the file and
    // ignores the fourth argument.
    M_Metric::extReference(U_Location(shown, 3, 1), M_Metric::extVariable, "f");
    M_Metric::extReference(U_Location(shown, 3, 1), M_Metric::extKindD, "f", "ignored");
    // Each metric group opens with "<S>", STFIL and STNAM, where STNAM is the file for file and
    // project metrics and the class name for class metrics. Two file metrics in a row share one
    // group.
    M_Metric::fileMetric("STLIN", U_Location(shown, 1, 0), 9);
    M_Metric::fileMetric("STDEN", U_Location(shown, 1, 0), 0.25f);
    M_Metric::classMetric("STM", U_Location(shown, 2, 0), "C", 4);
    M_Metric::projectMetric("STPRJ", KX_Filename(shown), 2);
    M_Metric::flush();
    EXPECT_EQ(metricFile(),
              "old\n<MSG> t 1\n<EXTV> f  3\n<EXTD> f /src/facade.c 3\n"
              "<S>\n<S>STFIL /src/facade.c\n<S>STNAM /src/facade.c\n<S>STLIN 9\n<S>STDEN 0.25\n"
              "<S>\n<S>STFIL /src/facade.c\n<S>STNAM C\n<S>STM 4\n"
              "<S>\n<S>STFIL /src/facade.c\n<S>STNAM /src/facade.c\n<S>STPRJ 2\n");
}

TEST_F(MetricFacadeTest, DropsDeclarationsAndValuesOfSuppressedFiles)
{
    M_Metric::append(KX_String("a.c"), KX_String(out.path()), M_Metric::brixFormat);
    U_Location const inHidden(hidden, 5, 1);
    me::Class klass;
    klass.location = inHidden;
    klass.name = "Hidden";
    me::Function function;
    function.location = inHidden;
    function.name = "h";
    me::Object object;
    object.location = inHidden;
    object.name = "o";
    M_Metric::defineClass(klass, M_Metric::definition);
    // Class metrics are dropped whether given by entity, by file and name, or by location, with an
    // integer or a float value.
    M_Metric::classMetric("STM", klass, 1);
    M_Metric::classMetric("STM", hidden, "Hidden", 1);
    M_Metric::classMetric("STM", hidden, "Hidden", 1.5f);
    M_Metric::classMetric("STM", inHidden, "Hidden", 1);
    M_Metric::functionMetric("STCYC", function, 1);
    M_Metric::defineFunction(function, M_Metric::definition);
    M_Metric::defineObject(object, M_Metric::definition);
    M_Metric::defineLabel(inHidden, U_getIdentifier("l"), M_Metric::definition);
    M_Metric::defineObjectMacro(inHidden, U_getIdentifier("M"), M_Metric::definition);
    M_Metric::fileMetric("STLIN", inHidden, 3);
    M_Metric::extReference(inHidden, M_Metric::extVariable, "f", "v");
    // Records of other kinds do not ask about files.
    M_Metric::relation(inHidden, M_Metric::calls, "h", "g", 0);
    M_Metric::pragma(inHidden, "p");

    klass.location = U_Location(shown, 6, 1);
    klass.name = "Shown";
    // The same entity, moved to a shown file, is written.
    M_Metric::classMetric("STM", klass, 2);
    M_Metric::close();
    // The relation kind's "<RDEF>" line comes before its first "<R>" line.
    EXPECT_EQ(metricFile(),
              "<RDEF> C Calls\n<R>C h g 5 -\n<PRAGMA> " + quietDir +
                  "/hidden.h 5 p\n<S>\n<S>STFIL /src/facade.c\n<S>STNAM Shown\n<S>STM 2\n");
}

TEST_F(MetricFacadeTest, TheNullFormatTouchesNoFile)
{
    metrictest::TempDirCwd here;
    testing::internal::CaptureStdout();
    // Across both append forms and open, the null format writes nothing to standard output, the
    // output directory or the working directory.
    M_Metric::append(KX_String("a.c"), KX_String(out.path()), M_Metric::nullFormat);
    M_Metric::supMessages("t", "1");
    M_Metric::flush();
    M_Metric::close();
    M_Metric::open(KX_String("a.c"), M_Metric::nullFormat);
    M_Metric::supMessages("t", "1");
    M_Metric::append(KX_String("a.c"), M_Metric::nullFormat);
    M_Metric::supMessages("t", "1");
    M_Metric::close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    EXPECT_TRUE(here.isEmpty());
}

TEST_F(MetricFacadeTest, TheTextFormatsWriteToStandardOutput)
{
    metrictest::TempDirCwd here;
    using Open = void (*)();
    // Each opening writes its records to standard output and creates no file in the working
    // directory, even when given a directory or a path.
    Open const openings[] = {
        [] { M_Metric::append(KX_String("a.c"), KX_String("/nowhere"), M_Metric::textFormat); },
        [] { M_Metric::append(KX_String("a.c"), KX_String("/nowhere"), M_Metric::simpleFormat); },
        [] { M_Metric::append(KX_String("a.c"), M_Metric::M_Format(3)); },
        [] { M_Metric::open(KX_String("a.c"), M_Metric::simpleFormat); },
        [] { M_Metric::open_simple(KX_String("/nowhere/a.c")); },
        [] { M_Metric::append_simple(KX_String("/nowhere/a.c")); },
    };
    for (Open const opening : openings) {
        testing::internal::CaptureStdout();
        opening();
        M_Metric::supMessages("t", "1");
        M_Metric::close();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "<MSG> t 1\n");
    }
    EXPECT_TRUE(here.isEmpty());
}

TEST_F(MetricFacadeTest, ASecondOutputClosesTheFirst)
{
    xantest::TempDir second;
    M_Metric::append(KX_String("a.c"), KX_String(out.path()), M_Metric::brixFormat);
    M_Metric::relation(U_Location(shown, 1, 0), M_Metric::uses, "f", "v", 0);
    M_Metric::append(KX_String("a.c"), KX_String(second.path()), M_Metric::brixFormat);
    // The first file is complete as soon as the second append returns, and each file gets its own
    // "<RDEF>" line.
    EXPECT_EQ(metricFile(), "<RDEF> U Uses\n<R>U f v 1 -\n");
    M_Metric::relation(U_Location(shown, 2, 0), M_Metric::uses, "f", "w", 0);
    M_Metric::close();
    EXPECT_EQ(xantest::readFile(second.file("a.c.met")), "<RDEF> U Uses\n<R>U f w 2 -\n");
}

TEST_F(MetricFacadeTest, AFailedOpeningPassesItsExceptionOn)
{
    // The directory does not exist. Afterwards no output is open, so later records go nowhere.
    EXPECT_THROW(
        M_Metric::append(KX_String("a.c"), KX_String(out.file("missing")), M_Metric::brixFormat),
        U_UserException);
    testing::internal::CaptureStdout();
    M_Metric::supMessages("t", "1");
    M_Metric::flush();
    M_Metric::close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(MetricFacadeTest, AFailedCloseOfThePreviousOutputIsReportedAndLetsItGo)
{
    xantest::FullFileSystem const full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    M_Metric::append(KX_String("a.c"), KX_String(full.path()), M_Metric::brixFormat);
    M_Metric::supMessages("t", "1");
    xantest::TempDir second;
    // The previous output cannot be written on the full file system, so the new append throws and
    // opens nothing. "t 2" is lost, while a later append starts afresh.
    EXPECT_THROW(M_Metric::append(KX_String("a.c"), KX_String(second.path()), M_Metric::brixFormat),
                 U_UserException);
    M_Metric::supMessages("t", "2");
    M_Metric::close();
    EXPECT_FALSE(std::filesystem::exists(second.file("a.c.met")));
    M_Metric::append(KX_String("a.c"), KX_String(second.path()), M_Metric::brixFormat);
    M_Metric::supMessages("t", "3");
    M_Metric::close();
    EXPECT_EQ(xantest::readFile(second.file("a.c.met")), "<MSG> t 3\n");
}

bool closesAndFlushesNothingBeforeAnOpening()
{
    metrictest::CommandLine line;
    line.install();
    testing::internal::CaptureStdout();
    M_Metric::flush();
    M_Metric::close();
    M_Metric::supMessages("t", "1");
    return testing::internal::GetCapturedStdout().empty();
}

TEST_F(MetricFacadeTest, FlushAndCloseBeforeAnyOpeningDoNothing)
{
    // The threadsafe style starts the child afresh, so it sees a facade that was never opened.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(closesAndFlushesNothingBeforeAnOpening() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

// Without metrics no record reaches the writer, yet the file is opened and closed; the option
// is read once, so switching it on later changes nothing.
bool writesNoRecordWithoutMetrics()
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("a.c.met"), "kept\n");
    metrictest::CommandLine off({"-metrics-"});
    off.install();
    M_Metric::append(KX_String("a.c"), KX_String(dir.path()), M_Metric::brixFormat);
    M_Metric::supMessages("t", "1");
    // Switching metrics on after the opening still lets no record through.
    metrictest::CommandLine on;
    on.install();
    M_Metric::supMessages("t", "2");
    M_Metric::flush();
    M_Metric::close();
    return xantest::readFile(dir.file("a.c.met")) == "kept\n";
}

TEST_F(MetricFacadeTest, WritesNoRecordWhileMetricsAreOff)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(writesNoRecordWithoutMetrics() ? 0 : 1), ::testing::ExitedWithCode(0),
                "");
}

}  // namespace
