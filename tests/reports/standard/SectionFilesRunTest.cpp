#include "support/CauseText.h"
#include "support/QuorvexRun.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// How a run treats the files at its sections' names: it writes into them in place, as the user
// left them, and refuses what it must not write through.

namespace {

class SectionFilesRun : public xantest::QuorvexFixture {
protected:
    SectionFilesRun()
    {
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA message one\n",
                       "<S>STLIN \"Lines\" 1\n");
        xantest::writeFile(work("a.c"), "int a;\n");
    }

    RunResult run() const { return runQuorvex({"brixpp", "-cmaf", "proj", "a.c"}); }

    // Every file of the working directory with what it holds.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> contents;
        for (auto const& entry : std::filesystem::directory_iterator(m_work->path()))
            contents[entry.path().filename().string()] = xantest::readFile(entry.path().string());
        return contents;
    }
};

struct stat statusOf(std::string const& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

}  // namespace

TEST_F(SectionFilesRun, AnExistingSectionKeepsItsModeOwnerAndLinks)
{
    // One section the run writes and one that keeps its seed.
    for (char const* title : {"Quorvex Info", "Comply Appendix A Report Statistics"}) {
        SCOPED_TRACE(title);
        std::string const path = work(xantest::sectionFileName(title));
        std::string const link = work(std::string(title) + " link");
        xantest::writeFile(path, "left from an earlier run\n");
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        xantest::handToUnprivileged(path);
        ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
        struct stat const before = statusOf(path);
        RunResult const result = run();
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        struct stat const after = statusOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, 0600u);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_nlink, 2u);
        std::string const section = xantest::readFile(path);
        EXPECT_NE(section.find("<tamf:section"), std::string::npos);
        EXPECT_EQ(section.find("earlier"), std::string::npos);
        EXPECT_EQ(xantest::readFile(link), section);
    }
    for (auto const& [name, contents] : files())
        EXPECT_NE(name[0], '.') << "a hidden file is left: " << name;
}

// Run by the user "nobody", so that the permissions count; the working directory is open to it,
// so that nothing but the section's name stands in the way.
TEST_F(SectionFilesRun, ASectionNameThatCannotBeWrittenInPlaceEndsTheRunWithStatus10)
{
    xantest::TempDir elsewhere;
    std::string const target = elsewhere.file("target");
    struct Case {
        char const* name;
        void (*plant)(std::string const& path, std::string const& target);
        bool targetExists;
    } const cases[] = {
        {"read-only section",
         [](std::string const& path, std::string const&) {
             xantest::writeFile(path, "kept\n");
             xantest::handToUnprivileged(path);
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
         },
         false},
        {"link to a file",
         [](std::string const& path, std::string const& to) {
             xantest::writeFile(to, "kept\n");
             xantest::handToUnprivileged(to);
             ASSERT_EQ(::symlink(to.c_str(), path.c_str()), 0);
         },
         true},
        {"dangling link",
         [](std::string const& path, std::string const& to) {
             ASSERT_EQ(::symlink(to.c_str(), path.c_str()), 0);
         },
         false},
    };
    ASSERT_EQ(::chmod(elsewhere.path().c_str(), 0777), 0);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        freshWork();
        xantest::writeFile(work("a.c"), "int a;\n");
        ASSERT_EQ(::chmod(m_work->path().c_str(), 0777), 0);
        ::unlink(target.c_str());
        std::string const path = work(xantest::sectionFileName("Quorvex Info"));
        c.plant(path, target);
        xantest::runUnprivileged({xantest::quorvexProgram}, [&] {
            RunResult const result = run();
            ASSERT_TRUE(result.exited);
            EXPECT_EQ(result.status, 10);
            EXPECT_EQ(result.err, "cannot open file " + path + "\n");
        });
        // The seeds before it were written, none after it.
        EXPECT_EQ(xantest::readFile(work(xantest::sectionFileName("Report Settings"))),
                  xantest::sectionSeed);
        EXPECT_FALSE(std::filesystem::exists(work(xantest::sectionFileName("Suppressions"))));
        if (c.targetExists) {
            EXPECT_EQ(xantest::readFile(target), "kept\n");
        } else {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        if (!std::filesystem::is_symlink(path)) {
            EXPECT_EQ(xantest::readFile(path), "kept\n");
        }
    }
}

// A file-size limit (`ulimit -f`) that one section outgrows: its write fails, and the run ends as
// for any section it cannot write, with status 10 and a message that says why; the section keeps
// the whole lines that fit.
TEST_F(SectionFilesRun, ASectionPastTheFileSizeLimitEndsTheRunWithItsMessageAndWholeLines)
{
    RunResult const unlimited = run();
    ASSERT_TRUE(unlimited.exited);
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    // The limit falls inside the largest section, above every other file the run writes.
    std::map<std::string, std::string> const written = files();
    std::vector<std::pair<std::size_t, std::string>> sizes;
    for (auto const& [name, contents] : written)
        sizes.emplace_back(contents.size(), name);
    std::sort(sizes.rbegin(), sizes.rend());
    ASSERT_GE(sizes.size(), 2u);
    std::string const& name = sizes[0].second;
    std::string const& whole = written.at(name);
    ASSERT_TRUE(name.ends_with(".tamf.xml")) << name;
    std::size_t const limit = std::max(sizes[1].first + 1, whole.size() / 2);
    ASSERT_LT(limit, whole.size());
    ASSERT_NE(whole[limit - 1], '\n') << "the limit falls between two lines";

    freshWork();
    xantest::writeFile(work("a.c"), "int a;\n");
    RunRequest limited = request({"brixpp", "-cmaf", "proj", "a.c"});
    limited.fileSizeLimit = limit;
    RunResult const result = runProgram(limited);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, 10);
    EXPECT_TRUE(result.err.ends_with("cannot write file " + work(name) + ": " +
                                     xantest::causeText(EFBIG, "C") + "\n"))
        << result.err;
    EXPECT_EQ(file(name), whole.substr(0, whole.rfind('\n', limit - 1) + 1));
}

// A shared report directory: the user may write the sections but not the directory.
TEST_F(SectionFilesRun, WritesSectionsWhoseFilesItMayWriteInADirectoryItMayNot)
{
    RunResult const first = run();
    ASSERT_TRUE(first.exited);
    ASSERT_EQ(first.status, 0) << first.err;
    std::map<std::string, std::string> const written = files();
    // The run continues the result files of the cross-module base name, which need be writable
    // too.
    for (auto const& [name, contents] : written) {
        if (name.ends_with(".tamf.xml"))
            xantest::writeFile(work(name), "left from an earlier run\n");
        xantest::handToUnprivileged(work(name));
    }
    ASSERT_EQ(::chmod(m_work->path().c_str(), 0555), 0);
    // The settings listing of the personality options goes through a temporary file of the output
    // directory: that section alone goes without it.
    std::string const personalityOptions = xantest::sectionFileName("Personality Options");
    xantest::runUnprivileged({xantest::quorvexProgram}, [&] {
        RunResult const result = run();
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, first.err + "Failed to get personality settings\n");
    });
    ASSERT_EQ(::chmod(m_work->path().c_str(), 0755), 0);
    std::map<std::string, std::string> const rewritten = files();
    ASSERT_EQ(rewritten.size(), written.size());
    for (auto const& [name, contents] : written) {
        SCOPED_TRACE(name);
        if (name == personalityOptions) {
            EXPECT_TRUE(rewritten.at(name).ends_with(
                "<tamf:h3>Personality Options</tamf:h3>\n</tamf:section>\n"));
        } else if (name.ends_with(".tamf.xml")) {
            EXPECT_EQ(rewritten.at(name), contents);
        }
    }
}
