/*
 * Checks the whole reading of a BrixPP command line in an environment built from scratch. The
 * configuration file in the bin directory is read first, then the rc file in the home directory,
 * then the command-line words, with via and list files read in place. It also covers the
 * local-encoding translation of option files, empty words, an output path carried on to later
 * files, and reading more than once. Main source files are covered too, as are the failures that
 * stop processing or validation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CmdArgsFixture.h"
#include "foundation/U_Exception.h"
#include "frame/C_ConfigurationException.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_OrphanFileHandler.h"
#include "frame/KX_Filename.h"
#include "options/C_Options.h"

using namespace cmdargstest;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

using Words = std::vector<std::string>;

struct Reading {
    Words files;
    int tabStop = 0;
};

// Reads every option source of a BrixPP command line made of the words.
Reading readAll(Words const& words)
{
    // Runs every option source through a collecting handler and expects the line to end valid.
    // Returns the orphan words and the tab stop.
    U_BPtr<C_CmdArgs> const args = makeCmdArgs(words);
    CollectingHandler orphan;
    args->process(orphan);
    EXPECT_TRUE(args->isValid());
    return {orphan.words, C_getArgTabStop(args->getOptions())};
}

bool isMainSourceFile(C_CmdArgs const& args, std::string const& name)
{
    return C_isMainSourceFile(args, KX_Filename::create(KX_String::create(name)));
}

}  // namespace

TEST(CmdArgsProcess, ReadsConfigurationThenRcFileThenWordsWithViaFilesInPlace)
{
    ProductEnvironment environment;
    // Only the lines after "#options" are read as words; the "#help" text never reaches the
    // handler.
    xantest::writeFile(environment.bin.file("brixpp.cfg"),
                       "#help\nsome help\n#options\n-tabstop 1\ncfg.c\n");
    xantest::writeFile(environment.home.file(".brixpprc"), "-tabstop2\nrc.c -via rc.via rc2.c\n");
    xantest::writeFile(environment.work.file("rc.via"), "rcvia.c\n");
    xantest::writeFile(environment.work.file("set.via"), "via.c\n-tab=4\n");
    xantest::writeFile(environment.work.file("files.lst"), "l1.c\nl2.c\n");

    // Order traced: cfg.c from the configuration, then rc.c, rc.via's rcvia.c in place, and rc2.c
    // from the rc file. The command line follows: first.c, set.via's via.c, files.lst's l1.c and
    // l2.c, and last.c.
    Reading const all =
        readAll({"first.c", "-via", "set.via", "-t", "3", "-list", "files.lst", "last.c"});
    EXPECT_EQ(all.files, (Words{"cfg.c", "rc.c", "rcvia.c", "rc2.c", "first.c", "via.c", "l1.c",
                                "l2.c", "last.c"}));
    // The tab stop is set to 1 in the configuration, 2 in the rc file, 4 in set.via and 3 on the
    // command line after it; the last one read, 3, wins.
    EXPECT_EQ(all.tabStop, 3);

    // A via file name joined to the option word still works, and its "-tab=4" outranks the rc
    // file's 2.
    EXPECT_EQ(readAll({"-viaset.via"}).tabStop, 4);
    EXPECT_EQ(readAll({}).tabStop, 2);
    std::filesystem::remove(environment.home.file(".brixpprc"));
    // Without the rc file, the configuration's 1 is all that remains.
    EXPECT_EQ(readAll({}).tabStop, 1);
}

// Every option file is read in the local encoding; its words reach the handler as the
// command-line words do, and the translated copies are gone afterwards.
TEST(CmdArgsProcess, OptionFilesAreReadInTheLocalEncoding)
{
    ProductEnvironment environment;
    xantest::TempDir temporary;
    // The translated copies go to a directory of their own, so the check at the end can see they
    // were removed.
    xantest::ScopedEnv temporaryVariable("BRIXPPTEMPFILES", temporary.path());
    std::string const test = "\x83\x65\x83\x58\x83\x67";  // katakana "test" in Shift_JIS
    xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\ncfg" + test + ".c\n");
    xantest::writeFile(environment.home.file(".brixpprc"), "rc" + test + ".c\n");
    xantest::writeFile(environment.work.file("sj.via"), "via" + test + ".c\n");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"-via", "sj.via", test + ".c"});
    // The local encoding is set after the command line is made and before process runs, which is
    // when the option files are read.
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    CollectingHandler orphan;
    args->process(orphan);
    EXPECT_EQ(orphan.words,
              (Words{"cfg" + test + ".c", "rc" + test + ".c", "via" + test + ".c", test + ".c"}));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

TEST(CmdArgsProcess, OutputPathFromAnOptionFileAppliesToLaterFiles)
{
    ProductEnvironment environment;
    std::filesystem::create_directory("cfgout");
    std::filesystem::create_directory("rcout");
    xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n-op cfgout\n");
    xantest::writeFile(environment.home.file(".brixpprc"), "rc.c\n-op rcout\n");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"a.c"});
    C_OrphanFileHandler files;
    args->process(files);
    std::vector<std::pair<std::string, std::string>> entries;
    // Each entry pairs a file with the output directory in force when it was read.
    for (auto const& [file, directory] : files) {
        entries.emplace_back(file.getNormalisedName().str(), directory.get(eceEUC));
    }
    std::string const here = std::filesystem::canonical(".").string();
    // rc.c comes after the configuration's "-op cfgout" but before the rc file's own "-op rcout",
    // so it gets cfgout. a.c, on the command line, gets rcout. Both directories come out absolute
    // from the working directory.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{
                           {"rc.c", here + "/cfgout"}, {"a.c", here + "/rcout"}}));
}

TEST(CmdArgsProcess, MissingConfigurationFileIsReportedAndReadingGoesOn)
{
    ProductEnvironment environment;
    CaptureStderr();
    Reading const all = readAll({"a.c"});
    // No configuration file was written, so the error names the path where one was looked for, and
    // the tab stop stays at 8.
    EXPECT_EQ(GetCapturedStderr(), "\nERROR: Unable to open configuration file " +
                                       environment.bin.file("brixpp.cfg") + "\n\n");
    EXPECT_EQ(all.files, Words{"a.c"});
    EXPECT_EQ(all.tabStop, 8);
}

// An empty argument or an empty pair of quotes reaches the handler, which passes over it; the
// words after it are still read.
TEST(CmdArgsProcess, EmptyWordsDoNotEndTheirSource)
{
    ProductEnvironment environment;
    xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n'' cfg.c\n");
    xantest::writeFile(environment.home.file(".brixpprc"), "rc.c \"\"\n-t 5\n");
    Reading const all = readAll({"a.c", "", "-t", "6", "", "b.c"});
    // Traced: '' and cfg.c from the configuration, then rc.c and "" from the rc file. The command
    // line adds a.c, "", the "" left after "-t 6" took its value, and b.c.
    EXPECT_EQ(all.files, (Words{"", "cfg.c", "rc.c", "", "a.c", "", "", "b.c"}));
    EXPECT_EQ(all.tabStop, 6);
}

// An empty word where an option waits for its value is that value, wherever the words stand, also
// as the last word of its source; the next word is read on its own.
TEST(CmdArgsProcess, EmptyWordIsTheValueOfAnOptionWaitingForOne)
{
    ProductEnvironment environment;
    // An options section with nothing in it keeps the configuration from adding words.
    xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n");
    struct Case {
        char const* place;
        std::string rcFile;
        std::string viaFile;
        Words words;
    } const cases[] = {
        {"command line", "", "", {"-op", "", "a.c", "-file", ""}},
        {"rc file", "-op '' a.c -file ''", "", {}},
        {"via file", "", "-op '' a.c\n-file \"\"", {"-via", "args.via"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.place);
        // Each case writes over both files, so one case's words do not carry into the next.
        xantest::writeFile(environment.home.file(".brixpprc"), c.rcFile);
        xantest::writeFile(environment.work.file("args.via"), c.viaFile);
        U_BPtr<C_CmdArgs> const args = makeCmdArgs(c.words);
        CollectingHandler orphan;
        args->process(orphan);
        EXPECT_EQ(orphan.words, Words{"a.c"});
        for (C_OptionFilename const* option :
             {&C_getArgOutPath(args->getOptions()), &C_getArgFile(args->getOptions())}) {
            // Each option is set, with an empty value, rather than left unset.
            EXPECT_TRUE(option->isSet());
            EXPECT_EQ(option->str().get(), "");
        }
    }
}

TEST(CmdArgsProcess, SecondReadingDoesNothingUntilWordsAreAppended)
{
    ProductEnvironment environment;
    xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"a.c"});
    CollectingHandler orphan;
    args->process(orphan);
    // The second process reads nothing new, so a.c is there once. Appending a word makes the next
    // reading go over the whole line again, giving a.c a second time and then b.c.
    args->process(orphan);
    EXPECT_EQ(orphan.words, Words{"a.c"});
    args->appendArgs(U_String("b.c"));
    args->process(orphan);
    EXPECT_EQ(orphan.words, (Words{"a.c", "a.c", "b.c"}));
}

TEST(CmdArgsProcess, CrossModuleFileBecomesAMainSourceFile)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"-cmaf", "proj", "a.c"});
    CollectingHandler orphan;
    args->process(orphan);
    // "-cmaf" takes "proj" as its value, which becomes a main source file instead of an orphan.
    EXPECT_TRUE(isMainSourceFile(*args, "proj"));
    EXPECT_EQ(orphan.words, Words{"a.c"});

    // Reading again starts a new set of main source files.
    U_BPtr<C_CmdArgs> const empty = makeCmdArgs({"-cmaf="});
    // "-cmaf=" gives an empty value. The new line's set holds neither the earlier "proj" nor the
    // empty name.
    empty->process(orphan);
    EXPECT_FALSE(isMainSourceFile(*empty, "proj"));
    EXPECT_FALSE(isMainSourceFile(*empty, ""));
}

TEST(CmdArgsProcess, UnsetBinVariableStopsBeforeReading)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"a.c"});
    // BRIXPPBIN is removed after the line is made. process throws before any word reaches the
    // handler and leaves the line invalid.
    xantest::ScopedEnv bin("BRIXPPBIN", std::nullopt);
    CollectingHandler orphan;
    EXPECT_THROW(args->process(orphan), C_ConfigurationException);
    EXPECT_TRUE(orphan.words.empty());
    EXPECT_FALSE(args->isValid());
}

TEST(CmdArgsProcess, UnusableTemporaryDirectoryStopsBeforeReading)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"a.c"});
    // A BRIXPPTEMPFILES naming a directory that does not exist throws a user exception whose
    // message names the variable and its value, again before any word is read.
    xantest::ScopedEnv temporary("BRIXPPTEMPFILES", "/no/such/directory");
    CollectingHandler orphan;
    try {
        args->process(orphan);
        FAIL() << "no exception";
    } catch (U_UserException const& error) {
        EXPECT_STREQ(error.what(),
                     "Error finding temporary directory:\n\tTried directory from "
                     "environment variable BRIXPPTEMPFILES: /no/such/directory\n");
    }
    EXPECT_TRUE(orphan.words.empty());
}

TEST(CmdArgsProcess, FailedReadingGivesTheProductIndexBackAndStaysUnread)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({"-errorinvalidcfgarg", "-zzzz"});
    // productIndex is process-wide; the throwing process must leave it as it was before.
    int const before = productIndex;
    CollectingHandler orphan;
    EXPECT_THROW(args->process(orphan), C_ConfigurationException);
    EXPECT_EQ(productIndex, before);
    EXPECT_FALSE(args->isValid());
}

TEST(CmdArgsProcess, ValidationStopsForHelpSettingsAndMissingFiles)
{
    ProductEnvironment environment;
    CollectingHandler none;
    CollectingHandler some;
    some.words.push_back("a.c");

    U_BPtr<C_CmdArgs> const unknown = makeCmdArgs({}, "renamed");
    CaptureStderr();
    // A command line made under the product name "renamed" fails validation with the
    // renamed-executable message.
    EXPECT_THROW(unknown->validateCommandline(some, true), C_ConfigurationException);
    EXPECT_EQ(GetCapturedStderr(), "\n\nERROR: This executable must not be renamed!\n\n");

    U_BPtr<C_CmdArgs> const plain = makeCmdArgs();
    readWords(*plain, {}, none);
    // With no options read, validation passes when there are files, or when the second argument is
    // true. With neither, it throws after writing the current settings to standard error.
    EXPECT_NO_THROW(plain->validateCommandline(some, false));
    EXPECT_NO_THROW(plain->validateCommandline(none, true));
    CaptureStderr();
    EXPECT_THROW(plain->validateCommandline(none, false), C_ConfigurationException);
    EXPECT_EQ(GetCapturedStderr().rfind("Current option settings:\n-", 0), 0u);

    U_BPtr<C_CmdArgs> const settings = makeCmdArgs();
    // "-settings" writes the settings to standard output instead and throws even with files given.
    readWords(*settings, {"-settings"}, none);
    CaptureStdout();
    EXPECT_THROW(settings->validateCommandline(some, true), C_ConfigurationException);
    EXPECT_EQ(GetCapturedStdout().rfind("Current option settings:\n-", 0), 0u);

    U_BPtr<C_CmdArgs> const help = makeCmdArgs();
    readWords(*help, {"-help"}, none);
    try {
        help->validateCommandline(some, true);
        FAIL() << "no exception";
    } catch (C_ConfigurationException const& error) {
        // "-help" stops validation with an exception whose message is empty.
        EXPECT_STREQ(error.what(), "");
    }
}
