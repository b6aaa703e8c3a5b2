/*
 * Tests comment and baseline suppression records. M_MessageKey turns a record's message texts into
 * number ranges. M_SuppressionCollection matches a diagnostic's number and location against
 * processed records: kind 1 records cover whole lines or line ranges, and kind 2 records cover
 * only their exact place. M_Suppression is filled through populate or addSuppressionRecord and
 * answers nothing for hard errors. Queries go through isSuppressed, the comment and baseline
 * checks, or suppressedBy, which returns the matching records themselves.
 */
#include <gtest/gtest.h>

#include <climits>

#include "DiagnosticsTestSupport.h"
#include "M_Suppression.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/KX_Filename.h"

using namespace diagtest;

namespace {

using Texts = M_SuppressionRecord::MessageTexts;

// The pairs print in the key's iteration order as "(from,to)", with nothing between them.
std::string keyOf(Texts const& texts)
{
    M_MessageKey key;
    key.constructFromString(texts);
    std::string text;
    for (auto const& [from, to] : key) {
        text += '(';
        text += std::to_string(from) + "," + std::to_string(to);
        text += ')';
    }
    return text;
}

U_BPtr<M_SuppressionRecord> record(unsigned int kind, Texts const& messages,
                                   U_Location const& start, U_Location const& end = U_Location(),
                                   U_Location const& tag = U_Location())
{
    // Unless tag is set, the record's tag location is its start location; the tag text is always
    // "tag".
    return new M_SuppressionRecord(kind, tag.isSet() ? tag : start, "tag", messages, start, end);
}

class Suppression : public ::testing::Test {
protected:
    GlobalCommandLine global;
    U_Filename const source = makeFilename("/src/main.c");
    U_Filename const other = makeFilename("/src/other.c");
};

}  // namespace

TEST(MessageKey, RangesFromRecordTexts)
{
    // An empty or "0" second text gives a single number, and a zero or non-numeric first text
    // gives nothing. A leading blank and trailing characters are tolerated, as in " 7" and "9x",
    // and a reversed pair is stored as it is. An exact duplicate is dropped, while overlapping
    // pairs both stay. Numbers beyond int clamp to INT_MAX or INT_MIN.
    struct Case {
        Texts texts;
        char const* key;
    } const cases[] = {
        {{{"12", ""}}, "(12,12)"},
        {{{"12", "0"}}, "(12,12)"},
        {{{"0", "5"}}, ""},
        {{{"abc", "5"}}, ""},
        {{{" 7", "9x"}}, "(7,9)"},
        {{{"-3", ""}}, "(-3,-3)"},
        {{{"20", "10"}}, "(20,10)"},
        {{{"1", "10"}, {"5", "20"}, {"1", "10"}}, "(1,10)(5,20)"},
        {{{"1", "99999999999"}}, "(1,2147483647)"},
        {{{"-99999999999", "1"}}, "(-2147483648,1)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keyOf(c.texts), c.key);
    }
}

TEST(MessageKey, CoverageAndRemoval)
{
    M_MessageKey key;
    key.addMessage(1, 10);
    // The reversed pair 20..10 is stored but covers no number, as the check on 15 shows.
    key.addMessage(20, 10);
    EXPECT_TRUE(key.covers(1));
    EXPECT_TRUE(key.covers(10));
    EXPECT_FALSE(key.covers(11));
    EXPECT_FALSE(key.covers(15));
    // Removing a number that lies inside a range leaves the key unchanged; only the exact pair
    // removes an entry.
    key.removeMessage(5);
    EXPECT_EQ(key.size(), 2u);
    key.removeMessage(1, 10);
    key.removeMessage(20, 10);
    EXPECT_EQ(key.size(), 0u);
    EXPECT_FALSE(key.covers(1));
    // constructFromString adds to the key instead of replacing it, so two calls leave two entries.
    key.constructFromString({{"3", ""}});
    key.constructFromString({{"4", ""}});
    EXPECT_EQ(key.size(), 2u);
}

TEST(SuppressionRecordFields, EntityStartsEmpty)
{
    GlobalCommandLine const global;
    U_BPtr<M_SuppressionRecord> const r = record(1, {{"5", ""}}, at(makeFilename("/a.c"), 1, 1));
    EXPECT_FALSE(r->getEndLocation().isSet());
    EXPECT_EQ(r->getEntity(), "");
    r->setEntity("E");
    EXPECT_EQ(r->getEntity(), "E");
    EXPECT_EQ(r->getTag(), "tag");
}

TEST(SuppressionCoverage, LocationRanges)
{
    using R = M_SuppressionCollection::LocationRange;
    // Without exact, a single place covers its whole line whatever the column. A range ignores the
    // start column on its first line and includes its end column. An end column of 0 leaves the
    // end line out entirely: 20:0 is not covered, but 19:999 is. On a one-line range ending at
    // column 0 the start column counts, so 10:4 falls outside. With exact, line and column must
    // both match. A reversed range covers nothing, and lines at INT_MIN work.
    struct Case {
        char const* name;
        R range;
        int line, column;
        bool exact, covered;
    } const cases[] = {
        {"single place, same line", {{10, 5}, {10, 5}}, 10, 80, false, true},
        {"single place, column before", {{10, 5}, {10, 5}}, 10, 1, false, true},
        {"single place, other line", {{10, 5}, {10, 5}}, 11, 1, false, false},
        {"range, first line", {{10, 5}, {20, 8}}, 10, 1, false, true},
        {"range, middle", {{10, 5}, {20, 8}}, 15, 0, false, true},
        {"range, end column", {{10, 5}, {20, 8}}, 20, 8, false, true},
        {"range, after end column", {{10, 5}, {20, 8}}, 20, 9, false, false},
        {"range, after end line", {{10, 5}, {20, 8}}, 21, 1, false, false},
        {"range, before", {{10, 5}, {20, 8}}, 9, 99, false, false},
        {"end column 0, line before end", {{10, 5}, {20, 0}}, 19, 999, false, true},
        {"end column 0, end line", {{10, 5}, {20, 0}}, 20, 0, false, false},
        {"one line ending at 0, start column", {{10, 5}, {10, 0}}, 10, 5, false, true},
        {"one line ending at 0, after start", {{10, 5}, {10, 0}}, 10, 6, false, true},
        {"one line ending at 0, before start", {{10, 5}, {10, 0}}, 10, 4, false, false},
        {"one line ending at 0, column 0", {{10, 5}, {10, 0}}, 10, 0, false, true},
        {"exact start", {{10, 5}, {10, 5}}, 10, 5, true, true},
        {"exact, other column", {{10, 5}, {10, 5}}, 10, 6, true, false},
        {"exact, other line", {{10, 5}, {10, 5}}, 11, 5, true, false},
        {"end before start", {{10, 5}, {8, 3}}, 10, 5, false, false},
        {"extreme lines", {{INT_MIN, 0}, {INT_MIN + 1, 0}}, INT_MIN, 3, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(M_SuppressionCollection::covers(c.range, c.line, c.column, c.exact), c.covered);
    }
}

TEST_F(Suppression, CommentRecordsCoverWholeLinesOfTheirFileAndMessages)
{
    M_SuppressionCollection collection;
    collection.processSuppressionRecord(record(1, {{"1234", ""}}, at(source, 10, 5)));
    EXPECT_TRUE(collection.isSuppressed(diagnostic(1234, at(source, 10, 1))));
    EXPECT_TRUE(collection.isSuppressed(diagnostic(1234, at(source, 10, 80))));
    EXPECT_FALSE(collection.isSuppressed(diagnostic(1234, at(source, 11, 1))));
    EXPECT_FALSE(collection.isSuppressed(diagnostic(1234, at(other, 10, 1))));
    EXPECT_FALSE(collection.isSuppressed(diagnostic(1235, at(source, 10, 1))));
    EXPECT_FALSE(collection.isSuppressed(diagnostic(1234)));
    EXPECT_FALSE(collection.isSuppressedByBaseline(diagnostic(1234, at(source, 10, 5))));
}

TEST_F(Suppression, BaselineRecordsCoverTheirExactPlace)
{
    M_SuppressionCollection collection;
    // Kind 2 covers only 10:5 exactly and is no comment match, yet isSuppressed counts it.
    collection.processSuppressionRecord(record(2, {{"1234", ""}}, at(source, 10, 5)));
    EXPECT_TRUE(collection.isSuppressedByBaseline(diagnostic(1234, at(source, 10, 5))));
    EXPECT_FALSE(collection.isSuppressedByBaseline(diagnostic(1234, at(source, 10, 6))));
    EXPECT_FALSE(collection.isSuppressedByBaseline(diagnostic(1234, at(source, 11, 5))));
    EXPECT_FALSE(collection.isSuppressedByComment(diagnostic(1234, at(source, 10, 5))));
    EXPECT_TRUE(collection.isSuppressed(diagnostic(1234, at(source, 10, 5))));
}

TEST_F(Suppression, IncludeDirectivesCarryTheirSuppressionIntoHeaders)
{
    M_SuppressionCollection collection;
    U_BPtr<M_SuppressionRecord> const r = record(1, {{"1234", ""}}, at(source, 3, 0));
    collection.processSuppressionRecord(r);
    U_Filename const header = makeFilename("/src/h.h");
    U_Filename const inner = makeFilename("/src/inner.h");
    U_Location const inHeader(at(source, 3, 1), header, 40, 2);
    U_Location const inInner(U_Location(at(source, 3, 1), header, 7, 0), inner, 2, 2);
    EXPECT_TRUE(collection.isSuppressed(diagnostic(1234, inHeader)));
    EXPECT_TRUE(collection.isSuppressed(diagnostic(1234, inInner)));
    EXPECT_FALSE(
        collection.isSuppressed(diagnostic(1234, U_Location(at(source, 4, 1), header, 40, 2))));
    M_SuppressionRecordSet const found = collection.suppressedBy(diagnostic(1234, inInner), true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(*found.begin(), r);
}

TEST_F(Suppression, WideRangesStayIntervals)
{
    M_SuppressionCollection collection;
    collection.processSuppressionRecord(
        record(1, {{"1", "2147483647"}}, at(source, 1, 0), at(source, 100, 0)));
    collection.processSuppressionRecord(
        record(1, {{"-2147483648", "-1"}}, at(source, 1, 0), at(source, 100, 0)));
    for (int number : {1, 2, 1234, INT_MAX, -1, INT_MIN}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(collection.isSuppressed(diagnostic(number, at(source, 50, 3))));
    }
    EXPECT_FALSE(collection.isSuppressed(diagnostic(0, at(source, 50, 3))));
    EXPECT_FALSE(collection.isSuppressed(diagnostic(7, at(source, 100, 0))));
}

TEST_F(Suppression, RecordsThatSuppressNothing)
{
    M_SuppressionCollection collection;
    // Kind 0, kind 3, the reversed range 20..10, an empty message list and an unset start each
    // give a record that suppresses none of 5, 10, 15 or 20.
    collection.processSuppressionRecord(record(0, {{"5", ""}}, at(source, 1, 0)));
    collection.processSuppressionRecord(record(3, {{"5", ""}}, at(source, 1, 0)));
    collection.processSuppressionRecord(record(1, {{"20", "10"}}, at(source, 1, 0)));
    collection.processSuppressionRecord(record(1, {}, at(source, 1, 0)));
    collection.processSuppressionRecord(record(1, {{"5", ""}}, U_Location()));
    for (int number : {5, 10, 15, 20}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(collection.isSuppressed(diagnostic(number, at(source, 1, 0))));
    }
}

TEST_F(Suppression, RecordsOfADiagnostic)
{
    M_SuppressionCollection collection;
    U_BPtr<M_SuppressionRecord> const first = record(1, {{"5", ""}}, at(source, 10, 0));
    U_BPtr<M_SuppressionRecord> const second = record(1, {{"5", ""}}, at(source, 10, 0));
    U_BPtr<M_SuppressionRecord> const baseline = record(2, {{"5", ""}}, at(source, 10, 0));
    U_BPtr<M_SuppressionRecord> const wide = record(1, {{"1", "9"}, {"4", "6"}}, at(source, 10, 0));
    // first is processed twice but appears once in every result below.
    for (auto const& r : {first, second, baseline, wide, first})
        collection.processSuppressionRecord(r);
    U_BPtr<M_Diagnostic> const d = diagnostic(5, at(source, 10, 0));
    // With false, only comment records count: first, second and wide. wide matches once although
    // both its ranges hold 5. With true, the baseline record adds a fourth match, which drops away
    // at column 1. Without a location nothing matches, and after reset nothing is suppressed.
    M_SuppressionRecordSet const comments = collection.suppressedBy(d, false);
    EXPECT_EQ(std::vector<U_BPtr<M_SuppressionRecord>>(comments.begin(), comments.end()),
              (std::vector<U_BPtr<M_SuppressionRecord>>{first, second, wide}));
    EXPECT_EQ(collection.suppressedBy(d, true).size(), 4u);
    EXPECT_EQ(collection.suppressedBy(diagnostic(5, at(source, 10, 1)), true).size(), 3u);
    EXPECT_TRUE(collection.suppressedBy(diagnostic(5), true).empty());
    collection.reset();
    EXPECT_FALSE(collection.isSuppressed(d));
}

TEST_F(Suppression, FindsTheRecordsOfALineAmongManyPlacesAndRanges)
{
    // One comment on each of 2,000 lines, for messages of its own, and a baseline record on
    // each even line: each line is hidden by its own records alone.
    M_SuppressionCollection collection;
    std::vector<U_BPtr<M_SuppressionRecord>> comments;
    for (int line = 1; line <= 2000; ++line) {
        std::string const first = std::to_string(1000 + line % 7);
        comments.push_back(
            record(1, {{first, std::to_string(1000 + line % 7 + 3)}}, at(source, line, 0)));
        collection.processSuppressionRecord(comments.back());
        if (line % 2 == 0)
            collection.processSuppressionRecord(record(2, {{first, ""}}, at(source, line, 4)));
    }
    struct Case {
        int number, line, column;
        std::size_t comments, all;
    } const cases[] = {
        {1001, 1, 9, 1, 1}, {1004, 1, 9, 1, 1},    {1005, 1, 9, 0, 0},    {1002, 2, 4, 1, 2},
        {1002, 2, 5, 1, 1}, {1005, 2000, 0, 1, 1}, {1003, 2001, 0, 0, 0}, {1000, 1999, 3, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " at " + std::to_string(c.line) + ":" +
                     std::to_string(c.column));
        U_BPtr<M_Diagnostic> const d = diagnostic(c.number, at(source, c.line, c.column));
        M_SuppressionRecordSet const found = collection.suppressedBy(d, false);
        ASSERT_EQ(found.size(), c.comments);
        if (c.comments != 0) {
            // The comment found is always the line's own, at index line - 1.
            EXPECT_EQ(*found.begin(), comments[static_cast<std::size_t>(c.line - 1)]);
        }
        EXPECT_EQ(collection.suppressedBy(d, true).size(), c.all);
        EXPECT_EQ(collection.isSuppressed(d), c.all != 0);
    }
}

TEST_F(Suppression, EqualRecordsShareTheirPlaceAndChangeNothingLearntFromIt)
{
    M_SuppressionCollection collection;
    U_BPtr<M_SuppressionRecord> const first =
        record(1, {{"5", "9"}}, at(source, 1, 0), at(source, 100, 0));
    collection.processSuppressionRecord(first);
    unsigned long long const generation = collection.generation();
    // The same comment read again, as from the diagnostic file of another source.
    U_BPtr<M_SuppressionRecord> const again =
        record(1, {{"5", "9"}}, at(source, 1, 0), at(source, 100, 0));
    collection.processSuppressionRecord(again);
    // Processing an equal record leaves generation unchanged. placesOf then shows one place
    // holding both records, with distinct listing only the first, while suppressedBy still returns
    // both.
    EXPECT_EQ(collection.generation(), generation);
    U_BPtr<M_Diagnostic> const d = diagnostic(7, at(source, 50, 1));
    M_SuppressionCollection::Places places = collection.placesOf(d, true);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->records.size(), 2u);
    EXPECT_EQ(places[0]->distinct, (std::vector<M_SuppressionRecord*>{first.pointer()}));
    EXPECT_EQ(collection.suppressedBy(d, true).size(), 2u);
    // Another tag over the same place is a record of its own.
    U_BPtr<M_SuppressionRecord> const tagged(new M_SuppressionRecord(
        1, at(source, 1, 0), "other", {{"5", "9"}}, at(source, 1, 0), at(source, 100, 0)));
    collection.processSuppressionRecord(tagged);
    // The record with another tag is distinct, so generation changes and distinct lists first,
    // then tagged.
    EXPECT_NE(collection.generation(), generation);
    places = collection.placesOf(d, true);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->distinct,
              (std::vector<M_SuppressionRecord*>{first.pointer(), tagged.pointer()}));
}

TEST_F(Suppression, TwoSpellingsOfOneFileAreOneFile)
{
    M_SuppressionCollection collection;
    collection.processSuppressionRecord(
        record(1, {{"5", ""}}, at(makeFilename("/src/main.c", "main.c"), 10, 0)));
    EXPECT_TRUE(
        collection.isSuppressed(diagnostic(5, at(makeFilename("/src/main.c", "./main.c"), 10, 0))));
}

TEST_F(Suppression, RegisterNeverSuppressesHardErrors)
{
    M_Suppression reg;
    reg.addSuppressionRecord(record(1, {{"5", ""}}, at(source, 10, 0)));
    reg.addSuppressionRecord(record(2, {{"5", ""}}, at(source, 10, 0)));
    U_BPtr<M_Diagnostic> const d = diagnostic(5, at(source, 10, 0));
    EXPECT_TRUE(reg.isSuppressed(d));
    EXPECT_TRUE(reg.isSuppressedByComment(d));
    EXPECT_TRUE(reg.isSuppressedByBaseline(d));
    EXPECT_EQ(reg.getSuppressionRecordsForDiagnostic(d, true).size(), 2u);
    // Setting m_hardError on the same diagnostic turns every answer off, including the record list
    // that held the comment and baseline records before.
    d->m_hardError = true;
    EXPECT_FALSE(reg.isSuppressed(d));
    EXPECT_FALSE(reg.isSuppressedByComment(d));
    EXPECT_FALSE(reg.isSuppressedByBaseline(d));
    EXPECT_TRUE(reg.getSuppressionRecordsForDiagnostic(d, true).empty());
}

TEST_F(Suppression, PopulateAdmitsBaselineRecordsOnRequest)
{
    std::vector<U_BPtr<M_SuppressionRecord>> const records{
        record(1, {{"5", ""}}, at(source, 10, 0)), record(2, {{"6", ""}}, at(source, 20, 3))};
    M_Suppression withoutBaseline;
    // With false, the kind 2 record for 6 is left out, so only the comment suppresses. With true,
    // both records apply, and reset clears them.
    withoutBaseline.populate(records.begin(), records.end(), false);
    EXPECT_TRUE(withoutBaseline.isSuppressed(diagnostic(5, at(source, 10, 0))));
    EXPECT_FALSE(withoutBaseline.isSuppressed(diagnostic(6, at(source, 20, 3))));
    M_Suppression withBaseline;
    withBaseline.populate(records.begin(), records.end(), true);
    EXPECT_TRUE(withBaseline.isSuppressed(diagnostic(6, at(source, 20, 3))));
    withBaseline.reset();
    EXPECT_FALSE(withBaseline.isSuppressed(diagnostic(5, at(source, 10, 0))));
}

TEST_F(Suppression, RecordsOfEarlierFilesKeepApplying)
{
    M_Suppression reg;
    U_Filename const header = makeFilename("/src/shared.h");
    std::vector<U_BPtr<M_SuppressionRecord>> const first{record(1, {{"5", ""}}, at(header, 4, 0))};
    std::vector<U_BPtr<M_SuppressionRecord>> const second{record(1, {{"6", ""}}, at(other, 1, 0))};
    reg.populate(first.begin(), first.end(), true);
    reg.populate(second.begin(), second.end(), true);
    EXPECT_TRUE(reg.isSuppressed(diagnostic(5, U_Location(at(other, 2, 0), header, 4, 7))));
}

TEST(SuppressionPopulate, RecordsWrittenInSuppressedFilesAreSkipped)
{
    GlobalCommandLine const global;
    xantest::TempDir quiet;
    xantest::TempDir sources;
    xantest::writeFile(quiet.file("q.h"), "");
    xantest::writeFile(sources.file("main.c"), "");
    KX_Filename const quietHeader =
        KX_Filename::create(KX_String::create(U_String(quiet.file("q.h"))));
    KX_Filename const main =
        KX_Filename::create(KX_String::create(U_String(sources.file("main.c"))));
    C_addMainSourceFile(main);
    GlobalCommandLine const withQuiet({"-quiet", quiet.path()});
    // main.c is registered as a main source file, and q.h lies in the directory given to -quiet.
    // One record has only its tag location in q.h, and the other starts in q.h. populate skips
    // both, while addSuppressionRecord takes the first anyway.
    U_BPtr<M_SuppressionRecord> const taggedInQuiet =
        record(1, {{"5", ""}}, at(main, 10, 0), U_Location(), at(quietHeader, 1, 0));
    U_BPtr<M_SuppressionRecord> const startingInQuiet =
        record(1, {{"6", ""}}, at(quietHeader, 10, 0), U_Location(), at(main, 1, 0));
    std::vector<U_BPtr<M_SuppressionRecord>> const records{taggedInQuiet, startingInQuiet};
    M_Suppression reg;
    reg.populate(records.begin(), records.end(), true);
    EXPECT_FALSE(reg.isSuppressed(diagnostic(5, at(main, 10, 0))));
    EXPECT_FALSE(reg.isSuppressed(diagnostic(6, at(quietHeader, 10, 0))));
    reg.addSuppressionRecord(taggedInQuiet);
    EXPECT_TRUE(reg.isSuppressed(diagnostic(5, at(main, 10, 0))));
    // Clears the main source files registered above, so later tests do not see main.c among them.
    C_clearMainSourceFileCache();
}
