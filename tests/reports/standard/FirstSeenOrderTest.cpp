/*
 * Checks that tables keyed by pointers list their keys in the order the keys were first met, not
 * by address. A template helper enters two fresh pointers into an empty table in both address
 * orders, through subscript, try_emplace and insert, then compares the iteration order. Further
 * cases count messages through MessageCount::countMessage, and work a ByFile table and a
 * FirstSeenSet through lookup, erase, reverse walks and re-entry. Fresh keys come from a static
 * array that hands out one row per call.
 */
#include "reports/standard/FileList.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/SuppCount.h"

#include "reports/writer/WriterFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pointers that nothing has met yet: each case takes its own pair, in both address orders.
char const* freshName()
{
    // Rows are contiguous, so each call returns a higher address than the call before it: of two
    // calls, the first gives the lower pointer.
    static char names[128][8];
    static std::size_t next = 0;
    return names[next++];
}

// Copies the keys in iteration order, so comparing the result to a vector checks the order and not
// just which keys are present.
template <typename Map>
std::vector<typename Map::key_type> keysOf(Map const& map)
{
    std::vector<typename Map::key_type> keys;
    for (auto const& entry : map)
        keys.push_back(entry.first);
    return keys;
}

enum class Entry { Subscript, Emplace, Insert };

// The first key of an empty table is never compared on insertion; the second one must still
// come after it, whichever way the keys are entered and whatever their addresses.
template <typename Map, typename Key>
void expectFirstTwoInOrderMet(Key (*make)())
{
    // Three ways of entering times two address orders gives six cases, each taking two new
    // pointers.
    for (Entry entry : {Entry::Subscript, Entry::Emplace, Entry::Insert})
        for (bool lowerFirst : {true, false}) {
            SCOPED_TRACE(static_cast<int>(entry));
            SCOPED_TRACE(lowerFirst ? "lower address met first" : "higher address met first");
            // Made first, so it holds the lower address; this holds for freshDefine too, which
            // draws on the same array.
            Key const low = make();
            Key const high = make();
            Key const first = lowerFirst ? low : high;
            Key const second = lowerFirst ? high : low;
            // A new map for each case, so the first key always goes into an empty table.
            Map map;
            for (Key key : {first, second})
                switch (entry) {
                    case Entry::Subscript:
                        map[key];
                        break;
                    case Entry::Emplace:
                        map.try_emplace(key);
                        break;
                    case Entry::Insert:
                        // The mapped value is value-initialised from the empty braces.
                        map.insert(typename Map::value_type(key, {}));
                        break;
                }
            // The expected order is the order of entry, whichever of the two keys has the lower
            // address.
            EXPECT_EQ(keysOf(map), (std::vector<Key>{first, second}));
        }
}

// Turns a fresh row into a P_Define pointer, so that tables keyed by defines also get keys no
// table has seen.
P_Define* freshDefine()
{
    return reinterpret_cast<P_Define*>(const_cast<char*>(freshName()));
}

}  // namespace

// For FileList the table type comes from what getHeaderLines returns, with the reference stripped
// so the helper can build an empty one.
TEST(FirstSeenOrder, TheFirstTwoKeysOfEveryTableKeyedByModelPointersComeOutInTheOrderMet)
{
    {
        SCOPED_TRACE("MessageCount::ByFile");
        expectFirstTwoInOrderMet<MessageCount::ByFile<unsigned>>(freshName);
    }
    {
        SCOPED_TRACE("MessageCount::ByDefine");
        expectFirstTwoInOrderMet<MessageCount::ByDefine>(freshDefine);
    }
    {
        SCOPED_TRACE("MessageCount::Locations");
        expectFirstTwoInOrderMet<MessageCount::Locations>(freshDefine);
    }
    {
        SCOPED_TRACE("SuppCount::FileCounts");
        expectFirstTwoInOrderMet<SuppCount::FileCounts>(freshName);
    }
    {
        SCOPED_TRACE("FileList::getHeaderLines");
        using HeaderLines = std::remove_reference_t<decltype(FileList::getHeaderLines())>;
        expectFirstTwoInOrderMet<HeaderLines>(freshName);
    }
}

TEST(FirstSeenOrder, MessageCountsListFilesInTheOrderTheirFirstDiagnosticCame)
{
    writertest::installProduct("brixpp");
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    char const* const low = freshName();
    char const* const high = freshName();
    // Both tables are process-wide: the file table and this message's entry are emptied so that
    // only the three counts below are in them.
    MessageCount::getFileMess().clear();
    MessageCount::getMessViol().erase(900001);
    // high is met first although it has the higher address; counting high a second time must not
    // move it.
    MessageCount::countMessage(high, 900001, 3, 1);
    MessageCount::countMessage(low, 900001, 3, 2);
    MessageCount::countMessage(high, 900001, 3, 3);
    EXPECT_EQ(keysOf(MessageCount::getFileMess()), (std::vector<char const*>{high, low}));
    EXPECT_EQ(keysOf(MessageCount::getMessViol()[900001]), (std::vector<char const*>{high, low}));
}

TEST(FirstSeenOrder, KeysKeepTheRankTheyWereFirstGivenInAnyTable)
{
    char const* const a = freshName();
    char const* const b = freshName();
    char const* const c = freshName();
    // c is entered before a, so c ranks before a in every table after this.
    MessageCount::ByFile<int> first;
    first[c] = 1;
    first[a] = 2;
    // b is only looked up in a table that holds keys: it is ranked then, before it is entered.
    EXPECT_EQ(first.find(b), first.end());
    EXPECT_FALSE(first.contains(b));
    MessageCount::ByFile<int> second;
    // Entered as a, b, c, yet listed c, a, b: the rank each key got earlier in first holds in this
    // second table too.
    second.try_emplace(a, 3);
    second.insert({b, 4});
    second[c] = 5;
    EXPECT_EQ(keysOf(second), (std::vector<char const*>{c, a, b}));
    std::vector<char const*> backwards;
    for (auto entry = second.rbegin(); entry != second.rend(); ++entry)
        backwards.push_back(entry->first);
    EXPECT_EQ(backwards, (std::vector<char const*>{b, a, c}));
    // erase returns how many keys it removed: 1, then 0 once a is gone.
    EXPECT_EQ(second.erase(a), 1u);
    EXPECT_EQ(second.erase(a), 0u);
    // Re-entered, a goes back to its old place between c and b instead of moving to the end.
    second[a] = 6;
    EXPECT_EQ(keysOf(second), (std::vector<char const*>{c, a, b}));
    EXPECT_EQ(second.find(a)->second, 6);
    EXPECT_EQ(second.count(b), 1u);
    // Erasing by iterator returns the next entry, here a.
    EXPECT_EQ(second.erase(second.find(c))->first, a);

    FirstSeenSet<char const*> set;
    // The set follows the same ranks; the second b is a duplicate, so the size stays 3.
    for (char const* key : {b, c, a, b})
        set.insert(key);
    std::vector<char const*> members(set.begin(), set.end());
    EXPECT_EQ(members, (std::vector<char const*>{c, a, b}));
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.erase(c), 1u);
    EXPECT_FALSE(set.contains(c));
}
