/*
 * Checks the run's source lists in Zdata. recordSourceFile adds each source to the all-files list,
 * and also to the sources-only list unless it is the cross-module file. It also sets
 * cmd_line_cfile and the preprocessed name cmd_line_pp_file. addHeaderFiles adds headers, skipping
 * those under a quiet entry unless they are main sources. The lists are process-wide and only
 * grow, so each test notes their sizes first.
 */
#include "frame/C_MainSourceFiles.h"
#include "frame/CmdArgsFixture.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "template_usage/scanner/Zdata.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Names = std::vector<std::string>;

// The lists only grow for the whole run, so each test looks at what it appended.
Names tail(Names const& list, std::size_t from)
{
    // from must not exceed the list's size; the cast is needed for iterator arithmetic.
    return Names(list.begin() + static_cast<long>(from), list.end());
}

TEST(SourceFileLists, RecordSourcesInReadingOrderAndTheCrossModuleFileInAllFilesOnly)
{
    std::size_t const all = Zdata::get_all_source_filenames().size();
    std::size_t const only = Zdata::get_src_filenames().size();
    for (char const* source : {"/p/a.c", "/p/b.c", "/p/x"})
        Zdata::SourceFileList::recordSourceFile(source, "/p/x", "/out");
    EXPECT_EQ(tail(Zdata::get_all_source_filenames(), all), (Names{"/p/a.c", "/p/b.c", "/p/x"}));
    EXPECT_EQ(tail(Zdata::get_src_filenames(), only), (Names{"/p/a.c", "/p/b.c"}));
    EXPECT_EQ(Zdata::cmd_line_cfile, "/p/x");
    // The preprocessed name is the output directory, a slash, the last recorded source's last
    // component, and ".i".
    EXPECT_EQ(Zdata::cmd_line_pp_file, "/out/x.i");
    // Zdata's accessors and SourceFileList's getters return the very same vectors.
    EXPECT_EQ(&Zdata::get_all_source_filenames(), &Zdata::SourceFileList::getSrcFiles());
    EXPECT_EQ(&Zdata::get_src_filenames(), &Zdata::SourceFileList::getOnlySrcFiles());
    EXPECT_EQ(&Zdata::get_hdr_filenames(), &Zdata::SourceFileList::getHdrFiles());
}

TEST(SourceFileLists, ASingleFileRunListsItsSourceAsTheCrossModuleFile)
{
    std::size_t const only = Zdata::get_src_filenames().size();
    Zdata::SourceFileList::recordSourceFile("/p/one.cpp", "/p/one.cpp", "/out/");
    EXPECT_EQ(Zdata::get_src_filenames().size(), only);
    EXPECT_EQ(Zdata::get_all_source_filenames().back(), "/p/one.cpp");
    // The trailing slash of "/out/" is not doubled.
    EXPECT_EQ(Zdata::cmd_line_pp_file, "/out/one.cpp.i");
}

TEST(SourceFileLists, NamesThePreprocessedFileInTheOutputDirectory)
{
    for (char const* directory : {"", ".", "./"}) {
        Zdata::SourceFileList::recordSourceFile("/p/q/a.cpp", "/p/x", directory);
        // All three spellings of the current directory give a bare name.
        EXPECT_EQ(Zdata::cmd_line_pp_file, "a.cpp.i");
    }
}

TEST(SourceFileLists, RecognisesANonAsciiCrossModuleFile)
{
    std::size_t const only = Zdata::get_src_filenames().size();
    // EUC-JP bytes, the internal encoding of both names.
    std::string const name = "/p/\xa4\xa2\xa4\xa4";
    Zdata::SourceFileList::recordSourceFile(name, name, "/out");
    // The equal non-ASCII names are still recognised as the cross-module file and left out of
    // sources-only.
    EXPECT_EQ(Zdata::get_src_filenames().size(), only);
    EXPECT_EQ(Zdata::get_all_source_filenames().back(), name);
}

TEST(SourceFileLists, NamesThePreprocessedFileOfANonAsciiSourceInTheLocalEncoding)
{
    xantest::ScopedGlobalState const local(eceSJIS);
    Zdata::SourceFileList::recordSourceFile("/p/\xa4\xa2.c", "/p/x", "/out");
    EXPECT_EQ(Zdata::cmd_line_cfile, "/p/\xa4\xa2.c");
    // cmd_line_cfile keeps the internal encoding, while the preprocessed name is converted into
    // the local one.
    EXPECT_EQ(Zdata::cmd_line_pp_file, "/out/\x82\xa0.c.i");
}

class HeaderFiles : public ::testing::Test {
protected:
    // Clears the main source files before and after each test, so one test's main source cannot
    // keep another's header.
    HeaderFiles()
    {
        C_clearMainSourceFileCache();
        xantest::ScopedGlobalState::setLocalEncoding(eceNone);
    }
    ~HeaderFiles() override { C_clearMainSourceFileCache(); }

    // Installs the run's command line, with the option "quiet" when a directory is given.
    void installCommandLine(std::vector<std::string> const& words)
    {
        U_BPtr<C_CmdArgs> const args = cmdargstest::makeCmdArgs();
        cmdargstest::CollectingHandler orphan;
        cmdargstest::readWords(*args, words, orphan);
        // Makes these words the global command line, whose quiet entries addHeaderFiles then
        // applies.
        xantest::ScopedGlobalState::install(*args);
    }

    // Its work directory holds the quiet directories and files of these tests.
    cmdargstest::ProductEnvironment m_environment;
};

TEST_F(HeaderFiles, AddsEachHeaderOnceInFirstSeenOrderPerCollection)
{
    installCommandLine({});
    std::size_t const all = Zdata::get_all_source_filenames().size();
    std::size_t const headers = Zdata::get_hdr_filenames().size();
    Names const included{"/p/z.h", "/p/a.h", "/p/z.h", "/p/m.h", "/p/a.h"};
    // Within one call a repeated header is kept once, at its first position.
    Zdata::SourceFileList::addHeaderFiles(included);
    EXPECT_EQ(tail(Zdata::get_hdr_filenames(), headers), (Names{"/p/z.h", "/p/a.h", "/p/m.h"}));
    // Each kept header is also appended to the all-files list.
    EXPECT_EQ(tail(Zdata::get_all_source_filenames(), all), (Names{"/p/z.h", "/p/a.h", "/p/m.h"}));
    // A second collection appends them again.
    Zdata::SourceFileList::addHeaderFiles(included);
    EXPECT_EQ(tail(Zdata::get_hdr_filenames(), headers),
              (Names{"/p/z.h", "/p/a.h", "/p/m.h", "/p/z.h", "/p/a.h", "/p/m.h"}));
    std::size_t const before = Zdata::get_hdr_filenames().size();
    Zdata::SourceFileList::addHeaderFiles({});
    // An empty list adds nothing.
    EXPECT_EQ(Zdata::get_hdr_filenames().size(), before);
}

TEST_F(HeaderFiles, LeavesOutHeadersUnderAQuietEntry)
{
    std::string const quiet = m_environment.work.file("sys");
    std::filesystem::create_directories(quiet);
    installCommandLine({"-quiet", quiet});
    std::size_t const all = Zdata::get_all_source_filenames().size();
    std::size_t const headers = Zdata::get_hdr_filenames().size();
    std::string const mine = m_environment.work.file("mine.h");
    // The header under the quiet directory is left out of both lists; the one outside it is kept.
    Zdata::SourceFileList::addHeaderFiles({quiet + "/stdio.h", mine});
    EXPECT_EQ(tail(Zdata::get_hdr_filenames(), headers), (Names{mine}));
    EXPECT_EQ(tail(Zdata::get_all_source_filenames(), all), (Names{mine}));
}

}  // namespace

namespace {

TEST_F(HeaderFiles, KeepsAnAnalysedSourceIncludedAsAHeaderUnderAQuietEntry)
{
    std::string const quiet = m_environment.work.file("lib");
    std::filesystem::create_directories(quiet);
    std::string const source = quiet + "/main.c";
    std::string const header = quiet + "/lib.h";
    xantest::writeFile(source, "");
    xantest::writeFile(header, "");
    installCommandLine({"-quiet", quiet, source});
    // As the driver files the run's source words.
    C_addMainSourceFile(KX_Filename::create(KX_String(source)));
    std::size_t const all = Zdata::get_all_source_filenames().size();
    std::size_t const headers = Zdata::get_hdr_filenames().size();
    Zdata::SourceFileList::recordSourceFile(source, "/p/x", "/out");
    Zdata::SourceFileList::addHeaderFiles({header, source});
    EXPECT_EQ(tail(Zdata::get_hdr_filenames(), headers), (Names{source}));
    // The source appears twice: once from recordSourceFile and once as an included header.
    EXPECT_EQ(tail(Zdata::get_all_source_filenames(), all), (Names{source, source}));
}

}  // namespace
