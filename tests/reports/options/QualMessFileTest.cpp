/*
 * Tests how ReportOptions::RepOpt reads its qualified-message file and answers isQualified.
 * readQualMess keeps, in file order and with repeats, each line made only of decimal digits whose
 * value fits an int, and skips every other line. It returns true when at least one number was read
 * or no file is named. A file that cannot be opened or read leaves the list empty and isQualified
 * turns such numbers down, while with no file named every number qualifies. RepOptTestAccess sets
 * the private file name and reads back the list.
 */
#include "OptionsTestSupport.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// result is what readQualMess must return and numbers the list it must leave; an empty list with
// false means the file counted as bad.
struct FileCase {
    char const* name;
    std::string content;
    bool result;
    std::vector<int> numbers;
};

TEST(QualMessFileTest, ReadsLinesOfDigitsOnly)
{
    // A line counts only if it is digits and nothing else: a blank, tab, carriage return, sign or
    // NUL makes it count for nothing, and a file left with no counted line gives false. Leading
    // zeros are fine ("0042" is 42), and 2147483647 is the largest value taken; 2147483648 is
    // skipped.
    FileCase const cases[] = {
        {"repeats and leading zeros", "1234\n0042\n1234\n", true, {1234, 42, 1234}},
        {"zero", "0", true, {0}},
        {"no final line feed", "77", true, {77}},
        {"final line feed only once", "5\n\n", true, {5}},
        {"trailing blank", "12 \n", false, {}},
        {"leading blank", " 12\n", false, {}},
        {"tab", "12\t\n", false, {}},
        {"carriage return line ends", "12\r\n13\r\n", false, {}},
        {"two numbers on a line", "1 2\n", false, {}},
        {"signs", "+1\n-2\n", false, {}},
        {"empty file", "", false, {}},
        {"only empty lines", "\n\n\n", false, {}},
        {"headings and blanks around numbers",
         "# messages\n\n10\nMISRA 2\n-3\n20\n\xEF\xBB\xBF"
         "30\n",
         true,
         {10, 20}},
        {"largest int", "2147483647\n", true, {2147483647}},
        {"beyond int adds nothing", "2147483648\n99999999999999999999\n", false, {}},
        {"beyond int among numbers", "1\n2147483648\n2\n", true, {1, 2}},
        {"many leading zeros", "0000000000000000000000000000007\n", true, {7}},
        {"NUL byte", std::string("1\0\n", 3), false, {}},
    };
    for (FileCase const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::TempDir dir;
        ASSERT_TRUE(xantest::writeFile(dir.file("qual.txt"), c.content));
        ReportOptions::RepOpt options;
        RepOptTestAccess::setQualMessFile(options, dir.file("qual.txt"));
        EXPECT_EQ(options.readQualMess(), c.result);
        EXPECT_EQ(RepOptTestAccess::qualMessages(options), c.numbers);
        // The name set stays readable whatever the outcome.
        EXPECT_EQ(options.getQualMessFile(), dir.file("qual.txt"));
    }
}

TEST(QualMessFileTest, NoFileNamedReadsNothing)
{
    // With no file named nothing is read, and every number counts as qualified.
    ReportOptions::RepOpt options;
    EXPECT_TRUE(options.readQualMess());
    EXPECT_TRUE(RepOptTestAccess::qualMessages(options).empty());
    EXPECT_TRUE(options.isQualified(42));
}

TEST(QualMessFileTest, FilesThatCannotBeReadGiveFalse)
{
    xantest::TempDir dir;
    // A fifo, a directory, a missing name and an empty device each fail; the fifo has no writer,
    // so the test only ends if reading it does not wait for one.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
    for (std::string const& name :
         {dir.file("missing"), dir.file("sub"), dir.file("pipe"), std::string("/dev/null")}) {
        SCOPED_TRACE(name);
        ReportOptions::RepOpt options;
        RepOptTestAccess::setQualMessFile(options, name);
        EXPECT_FALSE(options.readQualMess());
        EXPECT_TRUE(RepOptTestAccess::qualMessages(options).empty());
        EXPECT_FALSE(options.isQualified(1));
    }
}

// Half a list would count some messages and not others, in a report that passes for one made
// with the whole list: the file qualifies nothing, as one that cannot be opened, and the failure
// is told with its cause rather than end the run.
TEST(QualMessFileTest, AFileThatFailsPartWayQualifiesNothingAndSaysWhy)
{
    ReportOptions::RepOpt options;
    RepOptTestAccess::setQualMessFile(options, xantest::unreadableFile);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(options.readQualMess());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              xantest::readFailureText(xantest::unreadableFile) + "\n");
    EXPECT_TRUE(RepOptTestAccess::qualMessages(options).empty());
    EXPECT_FALSE(options.isQualified(1));
    EXPECT_EQ(options.getQualMessFile(), xantest::unreadableFile);
}

TEST(QualMessFileTest, RelativeNameIsTakenFromTheCurrentDirectory)
{
    xantest::TempDir dir;
    ASSERT_TRUE(xantest::writeFile(dir.file("q.txt"), "9\n"));
    // The directory is changed before reading, so the relative name resolves against it.
    xantest::ScopedCwd cwd(dir.path());
    ReportOptions::RepOpt options;
    RepOptTestAccess::setQualMessFile(options, "q.txt");
    EXPECT_TRUE(options.readQualMess());
    EXPECT_EQ(RepOptTestAccess::qualMessages(options), std::vector<int>{9});
}

}  // namespace

TEST(QualMessFileTest, AnswersForEachOfManyNumbersWhetherItWasRead)
{
    // Every diagnostic asks, and each answer once searched the whole list read.
    int const numbers = 300000;
    std::string content;
    // Writing the numbers from 600000 down to 2 checks that the list keeps file order, front()
    // being 600000, while isQualified must still find each one.
    for (int i = numbers; i > 0; --i)
        content += std::to_string(2 * i) + "\n";
    xantest::TempDir dir;
    ASSERT_TRUE(xantest::writeFile(dir.file("qual.txt"), content));
    ReportOptions::RepOpt options;
    RepOptTestAccess::setQualMessFile(options, dir.file("qual.txt"));
    ASSERT_TRUE(options.readQualMess());
    EXPECT_EQ(RepOptTestAccess::qualMessages(options).front(), 2 * numbers);
    int wrong = 0;
    // Every number from -1 to 600001 is asked: the even ones from 2 to 600000 must qualify, and
    // -1, 0, every odd number and 600001 must not.
    for (int number = -1; number <= 2 * numbers + 1; ++number)
        wrong += options.isQualified(number) != (number > 0 && number % 2 == 0);
    EXPECT_EQ(wrong, 0);
}
