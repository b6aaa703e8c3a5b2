/*
 * Checks the step that seeds empty section files and the path it writes them to. Writing into a
 * fresh directory must leave exactly thirty-six files, one per title, each holding the same seed
 * and each replacing whatever was there before. Joining a title to an output directory must add a
 * slash only where one is missing. A directory that does not exist must end the call with a
 * status-10 exception. Two report runs in one process must each write into the directory set just
 * before them, run inside a death-test child so that their reading-layer state ends with it.
 */
#include "reports/standard/SectionSeeds.h"

#include "foundation/U_Exception.h"
#include "frame/KX_String.h"
#include "postanalysis/P_OutputFile.h"
#include "reports/standard/Marshal_report.h"
#include "reports/writer/WriterFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// Names of the directory's entries, skipping every name that starts with a dot, so "." and ".."
// are left out; a set makes the comparison independent of the order readdir returns.
std::set<std::string> filesIn(std::string const& dir)
{
    std::set<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.')
            names.insert(e->d_name);
    ::closedir(d);
    return names;
}

}  // namespace

TEST(SectionSeeds, SeedsTheThirtySixSectionFilesOverOldOnes)
{
    xantest::TempDir dir;
    // An earlier file of two lines under one section's name shows that the seed replaces it whole,
    // with no old bytes left after the seed.
    ASSERT_TRUE(xantest::writeFile(dir.file("quorvex_info.tamf.xml"), "old section\nmore\n"));
    SectionSeeds::writeEmptySections(dir.path() + "/");
    std::set<std::string> const expected = {
        "class_metrics_quality_analysis.tamf.xml",
        "code_review_classes.tamf.xml",
        "code_review_files.tamf.xml",
        "code_review_functions.tamf.xml",
        "code_review_personality_options.tamf.xml",
        "code_review_report_settings.tamf.xml",
        "coding_standard_compliance.tamf.xml",
        "comply_appendix_a_report_statistics.tamf.xml",
        "comply_appendix_b.2_analysis_options.tamf.xml",
        "comply_personality_options.tamf.xml",
        "comply_report_settings.tamf.xml",
        "comply_summary.tamf.xml",
        "comply_table_1.tamf.xml",
        "comply_table_2.tamf.xml",
        "comply_table_3.tamf.xml",
        "comply_table_4.tamf.xml",
        "continuous_suppressions_by_file.tamf.xml",
        "file_metrics_quality_analysis.tamf.xml",
        "function_metrics_quality_analysis.tamf.xml",
        "list_of_analysed_files.tamf.xml",
        "personality_options.tamf.xml",
        "quality_analysis_options.tamf.xml",
        "quality_appendix_a1_pca.tamf.xml",
        "quality_appendix_a3_description_of_metrics.tamf.xml",
        "quality_list_of_analysed_files.tamf.xml",
        "quality_report_settings.tamf.xml",
        "quality_summary.tamf.xml",
        "report_settings.tamf.xml",
        "quorvex_info.tamf.xml",
        "suppress_annex_a_analysis_summary.tamf.xml",
        "suppress_summary.tamf.xml",
        "suppress_by_file.tamf.xml",
        "suppression_report_redundant_suppressions.tamf.xml",
        "suppression_by_group.tamf.xml",
        "suppression_by_message.tamf.xml",
        "suppressions.tamf.xml",
    };
    // Thirty-six titles and thirty-six distinct files in the expected set mean that no two titles
    // map to the same file name.
    EXPECT_EQ(SectionSeeds::titles().size(), 36u);
    EXPECT_EQ(filesIn(dir.path()), expected);
    std::string const seed =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<tamf:section created_by='quorvex' created_by_version='1.3' "
        "xmlns:tamf='http://www.velmora.example/todo' />\n";
    // The file that held "old section" is among these, so it too must now equal the seed byte for
    // byte.
    for (std::string const& name : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(xantest::readFile(dir.file(name)), seed);
    }
}

TEST(SectionSeeds, JoinsTheOutputDirectoryOnce)
{
    // Each directory form is joined to the same title: "", "." and "./" all give the bare file
    // name, and "out" and "out/" both give "out/" plus the name, so a slash is added only when
    // missing.
    struct Case {
        char const* dir;
        char const* path;
    } const cases[] = {
        {"", "quorvex_info.tamf.xml"},         {".", "quorvex_info.tamf.xml"},
        {"./", "quorvex_info.tamf.xml"},       {"out", "out/quorvex_info.tamf.xml"},
        {"out/", "out/quorvex_info.tamf.xml"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(SectionSeeds::sectionPath(c.dir, "Quorvex Info"), c.path);
    }
}

TEST(SectionSeeds, AMissingDirectoryEndsWithStatusTenNamingTheFirstFile)
{
    xantest::TempDir dir;
    std::string const missing = dir.file("missing");
    try {
        // The directory is passed without a trailing slash, and the expected message shows the "/"
        // inserted before the file name.
        SectionSeeds::writeEmptySections(missing);
        FAIL() << "no exception";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        EXPECT_EQ(std::string(e.what()),
                  "cannot open file " + missing + "/class_metrics_quality_analysis.tamf.xml");
    }
}

TEST(Marshaller, ASecondRunInTheProcessWritesItsSectionsIntoItsOwnDirectory)
{
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    xantest::TempDir first;
    xantest::TempDir second;
    writertest::installProduct("brixpp");
    // The reading layer's state of a run stays in its child process.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            for (xantest::TempDir const* dir : {&first, &second}) {
                // Each pass points the output path at its own directory before the run; only the
                // second directory is read, so sections still going to the first one make the
                // child exit with 1.
                P_OutputFile::getOutputPath() = KX_String::create(dir->path());
                try {
                    Marshal_report::do_all();
                } catch (std::exception const& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    // Exit code 2 marks an exception and 1 a missing "Program Details", both
                    // distinct from the 0 that EXPECT_EXIT wants; std::_Exit leaves the child
                    // without running static destructors or atexit handlers.
                    std::_Exit(2);
                }
            }
            std::string const info = xantest::readFile(second.file("quorvex_info.tamf.xml"));
            std::_Exit(info.find("Program Details") != std::string::npos ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
