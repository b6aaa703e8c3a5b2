/*
 * Tests the static helpers of ComplyFileLevelTab behind the file-by-level table: column titles
 * from the highest level down, a pie of the level columns, level lookup and number formatting, and
 * the line naming which of levels 0 to 9 have no messages, written through an XMLFormat section
 * and read back from its file. ComplyFormat::numCustomCols is static and set by each matrix start,
 * so its value depends on the call made last.
 */
#include "reports/comply/ComplyFileLevelTab.h"
#include "reports/comply/ComplyFormat.h"
#include "reports/writer/PieChart.h"
#include "reports/writer/XMLFormat.h"
#include "support/QuorvexRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Titles = std::vector<U_String>;
using Levels = std::vector<unsigned>;

// The slices of a laid-out pie as "label (count)".
std::vector<std::string> slices(PieChart& pie)
{
    // createPie fills items with the laid-out slices, in pie order.
    std::vector<PieChartData::ItemData> items;
    pie.createPie(items);
    std::vector<std::string> shown;
    for (PieChartData::ItemData const& item : items)
        shown.push_back(item.name + " (" + std::to_string(item.value) + ")");
    return shown;
}

TEST(ComplyLevels, TitlesRunFromTheHighestLevelDownThenTotal)
{
    Titles titles;
    Levels levels{1, 3, 7};
    ComplyFileLevelTab::makeTitles(levels, titles);
    EXPECT_EQ(titles, (Titles{"7", "3", "1", "Total"}));
    // makeTitles appends rather than clearing, so a second call doubles the list.
    ComplyFileLevelTab::makeTitles(levels, titles);
    EXPECT_EQ(titles, (Titles{"7", "3", "1", "Total", "7", "3", "1", "Total"}));

    Titles alone;
    Levels none;
    ComplyFileLevelTab::makeTitles(none, alone);
    // With no levels only the Total column remains.
    EXPECT_EQ(alone, (Titles{"Total"}));
}

TEST(ComplyLevels, PieHasASliceForEachLevelColumn)
{
    PieChart pie;
    Levels levels{1, 3, 7};
    Levels counts{5, 2, 4, 11};
    ComplyFileLevelTab::addLevelPie(pie, levels, counts);
    // Counts follow the title order: 5 goes to level 7, 2 to level 3, 4 to level 1, and the last
    // column, the total 11, gets no slice.
    EXPECT_EQ(slices(pie), (std::vector<std::string>{"Level 7 (5)", "Level 3 (2)", "Level 1 (4)"}));

    // Eleven levels: the pie keeps ten slices and gathers the last level into "Others".
    PieChart full;
    Levels all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Levels columns{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 100, 155};
    ComplyFileLevelTab::addLevelPie(full, all, columns);
    std::vector<std::string> const shown = slices(full);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "Level 10 (10)");
    EXPECT_EQ(shown[8], "Level 2 (2)");
    // Levels 10 down to 2 fill nine slices; Others sums level 1's 1 and level 0's 100 into 101,
    // and the total 155 is left out.
    EXPECT_EQ(shown.back(), "Others (101)");
}

TEST(ComplyLevels, TooFewCountsAddThoseThereAreThenAreOutOfRange)
{
    PieChart pie;
    Levels levels{1, 3, 7};
    Levels counts{5, 2};
    // Slices are added one by one, so the two counted before the throw stay in the pie.
    EXPECT_THROW(ComplyFileLevelTab::addLevelPie(pie, levels, counts), std::out_of_range);
    EXPECT_EQ(slices(pie), (std::vector<std::string>{"Level 7 (5)", "Level 3 (2)"}));
}

TEST(ComplyLevels, FindsAndFormatsLevels)
{
    Levels empty;
    Levels some{1, 4};
    EXPECT_FALSE(ComplyFileLevelTab::findInList(4, empty));
    EXPECT_TRUE(ComplyFileLevelTab::findInList(4, some));
    EXPECT_FALSE(ComplyFileLevelTab::findInList(2, some));
    EXPECT_EQ(ComplyFileLevelTab::U_String_Of_Long(0), "0");
    // Negative numbers keep their sign.
    EXPECT_EQ(ComplyFileLevelTab::U_String_Of_Long(-3), "-3");
}

// Only levels 0 to 9 are checked: level 10 in the list changes nothing, no missing level gives no
// text, and one missing level takes the singular wording.
TEST(ComplyLevels, CleanLevelsAreTheLevelsZeroToNineWithoutMessages)
{
    struct Case {
        char const* name;
        Levels levels;
        std::string text;
    } const cases[] = {
        {"every level", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ""},
        {"no level",
         {},
         "<tamf:text bold='1'>The following levels have no messages: 0, 1, 2, 3, 4, 5, 6, 7, 8, "
         "9</tamf:text>\n"},
        {"all but nine",
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         "<tamf:text bold='1'>The following level has no messages: 9</tamf:text>\n"},
        {"level ten plays no part",
         {3, 10},
         "<tamf:text bold='1'>The following levels have no messages: 0, 1, 2, 4, 5, 6, 7, 8, "
         "9</tamf:text>\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::TempDir dir;
        {
            XMLFormat writer(dir.path());
            writer.sectionStart("Levels");
            Levels levels = c.levels;
            ComplyFileLevelTab::printCleanLevels(&writer, levels);
            writer.sectionEnd();
        }
        std::string const document =
            xantest::readFile(dir.file(xantest::sectionFileName("Levels")));
        // The section body starts after this namespace head and ends at the last closing section
        // tag.
        std::string const head = "xmlns:v='urn:schemas-microsoft-com:vml' >\n";
        std::size_t const start = document.find(head);
        std::size_t const end = document.rfind("</tamf:section>");
        ASSERT_NE(start, std::string::npos) << document;
        ASSERT_NE(end, std::string::npos) << document;
        std::size_t const body = start + head.size();
        EXPECT_EQ(document.substr(body, end - body), c.text);
    }
}

TEST(ComplyFormat, RecordsTheColumnsOfTheMatrixStartedLast)
{
    // With no extra columns the count is 1, also stored in numCustomCols.
    EXPECT_EQ(ComplyFormat::calcCustomCols(0), 1u);
    EXPECT_EQ(ComplyFormat::numCustomCols, 1);

    xantest::TempDir dir;
    XMLFormat writer(dir.path());
    writer.sectionStart("Matrices");
    ComplyFormat::customMatrixStart(&writer, "Levels", "Files", {}, false);
    EXPECT_EQ(ComplyFormat::numCustomCols, 1);
    // Ten titles give 11 columns, replacing the 1 left by the earlier calls.
    ComplyFormat::customMatrixStart(&writer, "Groups", "Files", Titles(10, "g"), true);
    EXPECT_EQ(ComplyFormat::numCustomCols, 11);
    writer.sectionEnd();
}

}  // namespace
