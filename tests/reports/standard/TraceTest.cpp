/*
 * Tests Trace, which writes lines to a file named after the program in the working directory only
 * between set_trace_on and set_trace_off, and loses them quietly when that file cannot be made.
 */
#include "reports/standard/Trace.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(Trace, WritesLinesOnlyWhileOnAndKeepsThemAcrossASecondSwitchOn)
{
    xantest::TempDir dir;
    xantest::ScopedCwd cwd(dir.path());
    Trace trace;
    trace.writeln("dropped");
    struct stat status {};
    // Nothing is written while tracing is off, so the file does not exist yet.
    EXPECT_NE(::stat("quorvex.trace", &status), 0);
    trace.set_trace_off();
    trace.set_trace_on();
    trace.writeln("one");
    // A second switch-on keeps the lines already written instead of starting the file over.
    trace.set_trace_on();
    trace.writeln("");
    trace.writeln("two");
    EXPECT_EQ(xantest::readFile(dir.file("quorvex.trace")), "one\n\ntwo\n");
    trace.set_trace_off();
    trace.writeln("after");
    trace.set_trace_off();
    EXPECT_EQ(xantest::readFile(dir.file("quorvex.trace")), "one\n\ntwo\n");
}

TEST(Trace, NamesItsFileAfterTheProgram)
{
    xantest::TempDir dir;
    xantest::ScopedCwd cwd(dir.path());
    U_String const saved = Trace::programName();
    Trace::programName() = "tessamor";
    {
        Trace trace;
        trace.set_trace_on();
        trace.writeln("x");
    }
    // The name is restored before the check, so a failing check still leaves later tests the usual
    // name.
    Trace::programName() = saved;
    EXPECT_EQ(xantest::readFile(dir.file("tessamor.trace")), "x\n");
}

TEST(Trace, AFileThatCannotBeCreatedLosesItsLinesQuietly)
{
    xantest::TempDir dir;
    std::string const sub = dir.file("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    xantest::ScopedCwd cwd(sub);
    ASSERT_EQ(::rmdir(sub.c_str()), 0);
    Trace trace;
    trace.set_trace_on();
    trace.writeln("lost");
    trace.set_trace_off();
    SUCCEED();
}
