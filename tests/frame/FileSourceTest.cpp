/*
 * Tests of C_FileSource, which turns a file into command-line words, read either straight through
 * getWord or through a C_CmdArgParser via wordsOf. A source is built from a path, an encoding and
 * a directory for temporary copies, or from an InputFileTranslator that another holder may share.
 * The cases cover how lines split into words, comments, quotes, backslashes and $ substitution,
 * files in other encodings, and the errors that end a run. Tests that need the product's
 * configuration first make a ProductEnvironment and a C_CmdArgs through makeCmdArgs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CmdArgsFixture.h"
#include "frame/C_ArgsSource.h"
#include "frame/C_FileSource.h"
#include "frame/C_ReadConfiguration.h"
#include "i18n/InputFileTranslator.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "support/Unprivileged.h"
#include "support/UnreadableFile.h"

using namespace cmdargstest;

namespace {

// Every word of a source as the argument parser hands them out.
std::vector<std::string> wordsOf(U_BPtr<C_ArgsSource> const& source, bool substitute = true)
{
    // The parser, not the source, decides whether $ variables are expanded; the source is pushed
    // onto it, and getWord is called until it returns false.
    C_CmdArgParser parser(substitute);
    parser.push(source);
    std::vector<std::string> words;
    U_String word;
    while (parser.getWord(word)) {
        words.push_back(word);
    }
    return words;
}

// The temporary directory passed is the file's own parent, so any translated copy is made beside
// the file.
U_BPtr<C_ArgsSource> sourceOver(std::string const& path, ExtendedCharEncoding encoding = eceNone)
{
    return new C_FileSource(path, encoding,
                            KX_String::create(std::filesystem::path(path).parent_path().string()));
}

using Words = std::vector<std::string>;

}  // namespace

TEST(FileSource, SplitsLinesIntoWordsSkippingComments)
{
    xantest::TempDir dir;
    std::string const file = dir.file("words");
    // Traced: the two spaces in "-a  b" still give two words, the line starting with "*" gives
    // none, and the quotes in "c' d'e" join the text into "c de".
    xantest::writeFile(file, "-a  b\n* a comment\nc' d'e\n");
    C_FileSource source(file, eceNone, KX_String::create(dir.path()));
    EXPECT_EQ(source.getWord(true), "-a");
    EXPECT_EQ(source.getWord(true), "b");
    EXPECT_EQ(source.getWord(true), "c de");
    // An empty word is what getWord returns once the file is used up, and only then does
    // isExhausted hold.
    EXPECT_EQ(source.getWord(true), "");
    EXPECT_TRUE(source.isExhausted());
}

TEST(FileSource, NothingToReadGivesNoWords)
{
    xantest::TempDir dir;
    std::string const empty = dir.file("empty");
    xantest::writeFile(empty, "");
    std::string const directory = dir.file("sub");
    std::filesystem::create_directory(directory);
    // An empty file, a directory and a path that does not exist are each expected to behave like a
    // file with no words, not to fail.
    for (std::string const& path : {empty, directory, dir.file("missing")}) {
        SCOPED_TRACE(path);
        C_FileSource source(path, eceNone, KX_String::create(dir.path()));
        EXPECT_EQ(source.getWord(true), "");
        EXPECT_TRUE(source.isExhausted());
    }
}

TEST(FileSource, UnreadableFileGivesNoWords)
{
    xantest::TempDir dir;
    std::string const file = dir.file("words");
    xantest::writeFile(file, "a\n");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // The read runs unprivileged because a privileged process would read the file despite its
    // permissions.
    xantest::runUnprivileged([&] { EXPECT_EQ(wordsOf(sourceOver(file)), Words{}); });
}

// An empty pair of quotes is a word of its own, also the last one of the file; the words after
// it must still be read.
TEST(FileSource, EmptyQuotedWordDoesNotEndTheFile)
{
    xantest::TempDir dir;
    struct Case {
        char const* text;
        Words words;
    } const cases[] = {
        {"a \"\" b\nc\n", {"a", "", "b", "c"}},
        {"''\nb\n", {"", "b"}},
        {"a ''", {"a", ""}},
        {"a '' b", {"a", "", "b"}},
        {"a\n  \n* ''\n", {"a"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string const file = dir.file("words");
        xantest::writeFile(file, c.text);
        EXPECT_EQ(wordsOf(sourceOver(file)), c.words);
    }
}

TEST(FileSource, SubstitutesVariablesOnlyWhenAsked)
{
    xantest::TempDir dir;
    xantest::ScopedEnv home("HOME", "/home/someone");
    std::string const file = dir.file("words");
    // With substitution, "$$" stands for one literal "$", so "$$z" gives "$z"; without it every
    // word comes back as written.
    xantest::writeFile(file, "$HOME/x ${HOME}y $$z\n");
    EXPECT_EQ(wordsOf(sourceOver(file), true), (Words{"/home/someone/x", "/home/someoney", "$z"}));
    EXPECT_EQ(wordsOf(sourceOver(file), false), (Words{"$HOME/x", "${HOME}y", "$$z"}));
}

TEST(FileSource, OneBackslashIsGoneBeforeWordsAreSplit)
{
    xantest::TempDir dir;
    std::string const file = dir.file("words");
    xantest::writeFile(file, "a\\ b c\\\\ d\n");
    EXPECT_EQ(wordsOf(sourceOver(file)), (Words{"a", "b", "c d"}));
}

// The word "test" in katakana, in each encoding an option file may be written in.
TEST(FileSource, WordsStayInTheEncodingOfTheirFile)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    // A UTF-8 local encoding always reads UTF-8 files through EUC-JP, whatever locale the test
    // runs in.
    unsigned* const intermediate = KX_International::Intermediate_Encoding;
    KX_International::UTF8_Intermediate(false);
    struct Case {
        ExtendedCharEncoding encoding;
        std::string word;
    } const cases[] = {
        {eceSJIS, "\x83\x65\x83\x58\x83\x67"},
        {eceUTF, "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88"},
        {eceEUC, "\xa5\xc6\xa5\xb9\xa5\xc8"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.encoding);
        std::string const file = environment.work.file("words");
        xantest::writeFile(file, "-x " + c.word + "\n");
        // Each case has a directory of its own for copies, so the emptiness check below looks only
        // at what this source left.
        xantest::TempDir temporary;
        {
            U_BPtr<C_ArgsSource> const source =
                new C_FileSource(file, c.encoding, KX_String::create(temporary.path()));
            // The source ends with this block, before the directory is checked.
            EXPECT_EQ(wordsOf(source), (Words{"-x", c.word}));
        }
        // A translated copy goes with the source.
        EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    }
    KX_International::Intermediate_Encoding = intermediate;
}

TEST(FileSource, OptionsSectionIsReadToTheEndOfTheFile)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    // Words before "#options" are help text; after it, everything to the end of the file is
    // expected as words, a later "#help" line included.
    xantest::writeFile(environment.bin.file("brixpp.cfg"),
                       "#help\nsome help\n#options\n-a b\n#help\nc\n");
    U_XPtr<InputFileTranslator> const translator =
        readConfiguration(eceNone, KX_String::create(environment.work.path()),
                          environment.bin.path().c_str(), "brixpp", brixppConfig, true);
    ASSERT_TRUE(translator.isSet());
    EXPECT_EQ(wordsOf(new C_FileSource(translator)), (Words{"-a", "b", "#help", "c"}));
}

TEST(FileSource, SharedTranslatorIsClosedWhenTheSourceGoes)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n-a\n");
    U_XPtr<InputFileTranslator> const translator =
        readConfiguration(eceNone, KX_String::create(environment.work.path()),
                          environment.bin.path().c_str(), "brixpp", brixppConfig, true);
    // The translator's file is open before any source is made from it.
    ASSERT_NE(translator->GetFile(), nullptr);
    {
        // The source is the only other holder and is dropped here; the translator itself still
        // lives, yet its file is expected to be closed.
        U_BPtr<C_ArgsSource> const source = new C_FileSource(translator);
    }
    EXPECT_EQ(translator->GetFile(), nullptr);
}

// Another holder of the translator may close its file; the source then has nothing to read.
TEST(FileSource, TranslatorClosedElsewhereGivesNoWords)
{
    xantest::TempDir dir;
    std::string const file = dir.file("words");
    xantest::writeFile(file, "a b\n");
    U_XPtr<InputFileTranslator> const translator =
        new InputFileTranslator(eceNone, KX_String::create(dir.path()));
    translator->Open(file.c_str(), false);
    C_FileSource source(translator);
    EXPECT_EQ(source.getWord(true), "a");
    // Closing the shared translator between two reads leaves the source with nothing: it gives an
    // empty word and counts as exhausted.
    translator->Close();
    EXPECT_EQ(source.getWord(true), "");
    EXPECT_TRUE(source.isExhausted());
}

// A list file that fails part way would leave out the sources after the failure without a word:
// the run ends under the name the file was given, whether the file is read as it is or through a
// translated copy, and also when the source reads on from a translator opened for it.
TEST(FileSource, AFileThatFailsPartWayEndsTheRunUnderItsName)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    std::string const link = environment.work.file("list");
    // The symbolic link is what the source is given, so the failure must name the link, not the
    // file it points to.
    std::filesystem::create_symlink(xantest::unreadableFile, link);
    KX_String const temporary = KX_String::create(environment.work.path());
    // Each encoding is read once from the path, which for the non-plain ones can go through a
    // translated copy in the work directory.
    for (auto encoding : {eceNone, eceEUC, eceSJIS, eceNewJIS, eceUTF}) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        xantest::expectReadFailure([&] { wordsOf(new C_FileSource(link, encoding, temporary)); },
                                   link);
        U_XPtr<InputFileTranslator> const translator =
            new InputFileTranslator(encoding, temporary, EucJpUse::Name);
        // A source reading on from a translator opened for it is checked only for encodings whose
        // translator takesBytesAsTheyAre.
        if (translator->takesBytesAsTheyAre()) {
            ASSERT_NE(translator->Open(link.c_str(), false), nullptr);
            xantest::expectReadFailure([&] { wordsOf(new C_FileSource(translator)); }, link);
        }
    }
}

TEST(FileSource, TranslatedCopyThatCannotBeMadeIsAConfigurationError)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    std::string const file = environment.work.file("words");
    xantest::writeFile(file, "a\n");
    // The directory for the Shift JIS copy does not exist, so building the source is expected to
    // throw at once, before any word is read.
    EXPECT_THROW(C_FileSource(file, eceSJIS, KX_String::create("/no/such/directory")),
                 KX_TranslateFileOpenException);
}

TEST(FileSource, InvalidEncodingIsAConfigurationError)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    std::string const file = environment.work.file("words");
    xantest::writeFile(file, "a\n");
    // An invalid encoding throws only when there is a file to open.
    EXPECT_THROW(C_FileSource(file, eceInvalid, KX_String::create(environment.work.path())),
                 KX_InvalidEncodingException);
    // A file that is not there is not opened, so its encoding is never looked at.
    EXPECT_EQ(wordsOf(sourceOver(environment.work.file("missing"), eceInvalid)), Words{});
}
