#include "ScannerSetup.h"
#include "support/TestFiles.h"
#include "template_usage/scanner/ZSourceFileException.h"
#include "template_usage/scanner/Zdata.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Tokens = std::vector<std::string>;
using Numbers = std::vector<int>;

class PreprocessedFile : public ::testing::Test {
protected:
    void SetUp() override { scannertest::ensureLexTable(); }
    void TearDown() override { Zdata::cmd_line_pp_file.clear(); }

    // Names the preprocessed file for the scanner as the source callback would.
    void use(std::string const& name, std::string const& content)
    {
        std::string const path = m_dir.file(name);
        xantest::writeFile(path, content);
        // Only the name is set here, and reading happens on the next request; each fixture has its
        // own TempDir, so no two tests share a cache key.
        Zdata::cmd_line_pp_file = path;
    }

    xantest::TempDir m_dir;
};

TEST_F(PreprocessedFile, GivesEachTokenItsFileLineAndColumn)
{
    use("a.c.i",
        "/*1*/ int pre;\n"
        "/*\n"
        "// /src/x.h\n"
        "*/\n"
        "/*3*/ struct S {\n"
        "/*4*/\tint\tm; };\n"
        "/*\n"
        "// /src/a.c\n"
        "*/\n"
        "/*10*/ S s;\n"
        "/*\n"
        "// /src/x.h\n"
        "\n"
        "/*5*/\n"
        "/**/ z\n");
    PPFileTokens& t = Zdata::get_tokenised_pp_file();
    EXPECT_EQ(t.pp_tokens, (Tokens{"int", "pre", ";", "struct", "S", "{", "int", "m", ";", "}", ";",
                                   "S", "s", ";", "z"}));
    EXPECT_EQ(t.pp_token_lines, (Numbers{0, 0, 0, 2, 2, 2, 3, 3, 3, 3, 3, 9, 9, 9, -1}));
    // Columns count in the code part, the separator after "*/" dropped and tabs expanded.
    EXPECT_EQ(t.pp_token_columns, (Numbers{0, 4, 7, 0, 7, 9, 0, 8, 9, 11, 12, 0, 2, 3, 0}));
    // Tokens before the first path marker get file 0, and the return to /src/x.h reuses index 0
    // instead of adding a name.
    EXPECT_EQ(t.pp_token_files, (Numbers{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(t.source_file_names, (Tokens{"/src/x.h", "/src/a.c"}));
    EXPECT_EQ(t.source_file_indices,
              (std::map<std::string, int>{{"/src/x.h", 0}, {"/src/a.c", 1}}));
    EXPECT_EQ(&Zdata::get_tokenised_pp_file(), &t);
    EXPECT_EQ(&Zdata::all_pp_files_tokens.at(Zdata::cmd_line_pp_file), &t);
}

TEST_F(PreprocessedFile, MalformedLinesGiveNoTokenAndDoNotEndTheRun)
{
    use("bad.c.i",
        "\n"
        "x\n"
        "/*\n"
        "ab\n"
        "-\n"
        "/*7*/\n"
        "/*7 no close\n"
        "*/1*/ y\n"
        "/*99999999999*/ big\n"
        "/*-2147483648*/ low\n"
        "/*2147483647*/ high\n"
        "/* 12abc */ k\n"
        "/*+3*/\tt\n");
    PPFileTokens& t = Zdata::get_tokenised_pp_file();
    // The first two characters of a code line are not looked at.
    EXPECT_EQ(t.pp_tokens, (Tokens{"y", "high", "k", "t"}));
    // A leading space, a plus sign and trailing letters are accepted, so " 12abc " gives 11 and
    // "+3" gives 2; 99999999999 and -2147483648 give no token, while 2147483647 gives 2147483646.
    EXPECT_EQ(t.pp_token_lines, (Numbers{0, 2147483646, 11, 2}));
    EXPECT_EQ(t.pp_token_columns, (Numbers{0, 0, 0, 0}));
    EXPECT_EQ(t.pp_token_files, (Numbers{0, 0, 0, 0}));
    EXPECT_TRUE(t.source_file_names.empty());
}

TEST_F(PreprocessedFile, AMarkerAtTheEndEndsTheReading)
{
    use("end.c.i", "/*\n// /a.c\n");
    PPFileTokens record;
    record.pp_tokens = {"old"};
    // The record is emptied before filling, so "old" is gone, and a marker cut short by the end of
    // the file still names its file.
    Zdata::tokenise_ppfile(&record);
    EXPECT_TRUE(record.pp_tokens.empty());
    EXPECT_EQ(record.source_file_names, (Tokens{"/a.c"}));
    use("end2.c.i", "/*1*/ a\n/*\n");
    Zdata::tokenise_ppfile(&record);
    EXPECT_EQ(record.pp_tokens, (Tokens{"a"}));
    EXPECT_TRUE(record.source_file_names.empty());
}

TEST_F(PreprocessedFile, AnEmptyFileGivesAnEmptyRecordAndIndexThatAreCached)
{
    use("empty.c.i", "");
    PPFileTokens& t = Zdata::get_tokenised_pp_file();
    EXPECT_TRUE(t.pp_tokens.empty());
    EXPECT_TRUE(t.source_file_indices.empty());
    LinenoIndex& index = Zdata::get_tokenised_pp_file_lineno_index();
    EXPECT_TRUE(index.empty());
    // The file is gone, yet the same objects come back, so both come from the caches.
    ASSERT_EQ(::unlink(Zdata::cmd_line_pp_file.c_str()), 0);
    EXPECT_EQ(&Zdata::get_tokenised_pp_file(), &t);
    EXPECT_EQ(&Zdata::get_tokenised_pp_file_lineno_index(), &index);
}

TEST_F(PreprocessedFile, TheLineIndexLeadsToTheFirstTokenOfEachRun)
{
    use("idx.c.i",
        "/*\n"
        "// /a.c\n"
        "*/\n"
        "/*1*/ a b\n"  // tokens 0, 1
        "/*1*/\n"      // no token: the run goes on
        "/*1*/ c\n"    // token 2, same run
        "/*2*/ d\n"    // token 3
        "/*\n"
        "// /h.h\n"
        "*/\n"
        "/*1*/ e f\n"  // tokens 4, 5: same line number, other file
        "/*\n"
        "// /a.c\n"
        "*/\n"
        "/*1*/ g\n"   // token 6: line 1 of a.c shown again
        "/**/ h\n");  // token 7: no number
    LinenoIndex& index = Zdata::get_tokenised_pp_file_lineno_index();
    std::vector<std::tuple<int, int, int>> entries;
    for (auto const& [key, token] : index)
        entries.emplace_back(key.file_index, key.lineno, token);
    EXPECT_EQ(entries,
              (std::vector<std::tuple<int, int, int>>{{0, 0, 7}, {0, 1, 6}, {0, 2, 3}, {1, 1, 4}}));
    EXPECT_EQ(&Zdata::get_tokenised_pp_file_lineno_index(), &index);

    // calc_lineno_lookup clears the index it is given before filling it, so the planted {5, 5}
    // entry is gone.
    LinenoIndex rebuilt{{{5, 5}, 5}};
    Zdata::calc_lineno_lookup(&rebuilt);
    EXPECT_EQ(rebuilt.size(), index.size());
    EXPECT_EQ(rebuilt.count({5, 5}), 0u);
}

TEST_F(PreprocessedFile, AMissingPreprocessedFileEndsTheRunAndIsNotCached)
{
    Zdata::cmd_line_pp_file = m_dir.file("none.c.i");
    EXPECT_THROW(Zdata::get_tokenised_pp_file_lineno_index(), ZSourceFileException);
    // The failure leaves no entry under the name in either cache.
    EXPECT_EQ(Zdata::all_pp_files_tokens.count(Zdata::cmd_line_pp_file), 0u);
    EXPECT_EQ(Zdata::all_lineno_lookups.count(Zdata::cmd_line_pp_file), 0u);
}

}  // namespace
