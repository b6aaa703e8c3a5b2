// Both programs end to end on a metric file whose records name no file: each such record is
// skipped, and the run ends as it would without it, with the bundled product's bin directory.

#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string const bin = XAN_SOURCE_DIR "/examples/bin";
std::string const quorvex = XAN_BINARY_DIR "/reports/standard/quorvex";
std::string const tessamor = XAN_BINARY_DIR "/template_usage/tessamor";

// The program run as "<program> brixpp -cmaf proj a.c" on a source a.c whose metric file holds
// the lines.
RunResult runOnMetricFile(std::string const& program, std::string const& lines)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("a.c"), "void f(void);\nvoid f(void) {}\n");
    xantest::writeFile(dir.file("a.c.met"), lines);
    RunRequest request;
    request.program = program;
    request.arguments = {"brixpp", "-cmaf", "proj", "a.c"};
    request.environment = {"PATH=/usr/bin:/bin", "HOME=" + dir.path(), "LANG=C",
                           "BRIXPPBIN=" + bin};
    request.directory = dir.path();
    return runProgram(request);
}

TEST(DamagedRecords, RecordsWhoseFileNameIsEmptyAreSkippedByBothPrograms)
{
    struct MetricFile {
        char const* name;
        std::string lines;
    } const metricFiles[] = {
        {"a declaration", "<DEFINE> f() \"\" 1 N DC OF F X (v)i -\n"},
        {"every kind that names a file",
         "<DEFINE> f() \"a.c\" 1 N DC OF F X (v)i -\n<DEFINE> g() \"\" 1 N DC OF F X (v)i -\n"
         "<ALLOC> f() plain \"\" 1 1\n<LIT> 1 - + \"\" 1 1 S DN int F O\n<R>I \"\" \"a.c\" 1 -\n"
         "<R>I \"a.c\" \"\" 1 -\n<S>STFIL \"\"\n<S>STNAM \"\"\n<S>STLIN 3\n"},
    };
    struct Program {
        std::string path;
        std::string err;
    } const programs[] = {
        // A run without functions or classes says so; nothing else.
        {quorvex,
         "Quality Report: error in function metrics specification\n"
         "Quality Report: no class metrics specified\n"},
        {tessamor, ""},
    };
    for (MetricFile const& file : metricFiles) {
        for (Program const& program : programs) {
            SCOPED_TRACE(std::string(file.name) + " read by " + program.path);
            RunResult const result = runOnMetricFile(program.path, file.lines);
            ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, program.err);
        }
    }
}

}  // namespace
