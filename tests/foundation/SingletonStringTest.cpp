/*
 * Tests the interned string handles. getString gives one shared handle for each distinct text
 * within a store, and stores are kept apart by comparator type, so equal texts compare as equal
 * handles. Handles order by when their text was first interned, not by the text itself. An unset
 * handle orders first and reads as the empty text. U_Filename compares and orders by its real path
 * alone, so a set of files lists them in the order they were first made.
 */
#include "foundation/U_Filename.h"
#include "foundation/U_SingletonString.h"

#include "support/TestFilenames.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

TEST(SingletonStringTest, EqualTextsGiveEqualHandles)
{
    U_LevelString const a = U_LevelString::getString("Level 9");
    U_LevelString const b = U_LevelString::getString(U_String("Level 9"));
    // Interning from a char pointer and from a U_String finds the same stored text, so the two
    // handles are identical.
    EXPECT_EQ(a.getHandle(), b.getHandle());
    EXPECT_FALSE(a.compare_not_eq(b));
    EXPECT_EQ(a.str(), "Level 9");
    EXPECT_STREQ(a.c_str(), "Level 9");

    for (char const* other : {"Level 8", "Level 99", "Level ", "level 9"}) {
        SCOPED_TRACE(other);
        // Each text differs from "Level 9" by one character, by length or by case, and each gets a
        // handle of its own.
        EXPECT_TRUE(a.compare_not_eq(U_LevelString::getString(other)));
    }
}

TEST(SingletonStringTest, StoresAreKeptApartByComparator)
{
    U_LevelString const level = U_LevelString::getString("shared text");
    U_FilenameString const file = U_FilenameString::getString("shared text");
    // The same text in two stores yields two different handles.
    EXPECT_NE(level.getHandle(), file.getHandle());
    // Wrapping an existing handle keeps it as it is, without interning again.
    EXPECT_EQ(U_LevelString(level.getHandle()).getHandle(), level.getHandle());
}

TEST(SingletonStringTest, EmptyTextIsASetHandle)
{
    U_LevelString const empty = U_LevelString::getString("");
    // The empty text is interned like any other, so its handle is set; only a null text leaves a
    // handle unset.
    EXPECT_TRUE(empty.isSet());
    EXPECT_EQ(empty.str(), "");
}

TEST(SingletonStringTest, NullTextGivesTheUnsetHandle)
{
    EXPECT_FALSE(U_LevelString::getString(static_cast<char const*>(nullptr)).isSet());
    // The store itself also answers a null text with null.
    EXPECT_EQ(U_SingletonStringStore<SimpleStringCompare>::getStore().getString(nullptr), nullptr);
}

TEST(SingletonStringTest, UnsetHandleOrdersBeforeEverySetHandle)
{
    U_LevelString const unset;
    U_LevelString const set = U_LevelString::getString("any");
    EXPECT_FALSE(unset.isSet());
    EXPECT_EQ(unset.getHandle(), nullptr);
    EXPECT_TRUE(unset.compare_less(set));
    EXPECT_FALSE(set.compare_less(unset));
    EXPECT_FALSE(unset.compare_less(U_LevelString()));
}

TEST(SingletonStringTest, UnsetHandleReadsAsTheEmptyText)
{
    U_FilenameString const unset;
    std::ostringstream out;
    unset.print(out);
    EXPECT_EQ(out.str(), "");
    EXPECT_STREQ(unset.c_str(), "");
    EXPECT_EQ(unset.str(), "");
}

TEST(SingletonStringTest, PrintWritesTheWholeTextWhileStrStopsAtNul)
{
    U_String const withNul("ab\0cd", 5);
    // Interning a U_String keeps all 5 bytes, so print writes them all while str stops at the NUL
    // after two bytes. The handle therefore differs from the one for "ab".
    U_LevelString const handle = U_LevelString::getString(withNul);
    std::ostringstream out;
    handle.print(out);
    EXPECT_EQ(out.str(), withNul);
    EXPECT_EQ(handle.str(), "ab");
    EXPECT_TRUE(handle.compare_not_eq(U_LevelString::getString("ab")));
}

TEST(SingletonStringTest, SwapExchangesHandles)
{
    U_LevelString a = U_LevelString::getString("swap a");
    U_LevelString b = U_LevelString::getString("swap b");
    U_LevelString::swap(a, b);
    EXPECT_EQ(a.str(), "swap b");
    EXPECT_EQ(b.str(), "swap a");
}

TEST(SingletonStringTest, HandlesOrderByFirstInterningNotByText)
{
    std::vector<char const*> const texts{"order z", "order b", "order y", "order a"};
    std::set<U_LevelString> handles;
    // The texts are interned in reverse, as a, y, b, z, and the set below comes out in that order.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        U_LevelString::getString(*it);
    }
    for (char const* text : texts) {
        handles.insert(U_LevelString::getString(text));
    }
    std::vector<U_String> seen;
    for (auto const& handle : handles) {
        seen.push_back(handle.str());
    }
    EXPECT_EQ(seen, (std::vector<U_String>{"order a", "order y", "order b", "order z"}));
}

TEST(FilenameTest, EqualityAndOrderLookOnlyAtTheRealPath)
{
    U_Filename const given = xantest::makeFilename("/src/fn_main.c", "main.c");
    // A differently written name with the same real path is equal, and the written name is kept as
    // it was given.
    U_Filename const other = xantest::makeFilename("/src/fn_main.c", "./src/../src/main.c");
    U_Filename const different = xantest::makeFilename("/src/fn_other.c", "main.c");
    EXPECT_TRUE(given == other);
    EXPECT_FALSE(given == different);

    // The map finds other under given's key, because ordering also uses only the real path.
    std::map<U_Filename, int> files{{given, 1}};
    EXPECT_EQ(files.count(other), 1U);
    EXPECT_EQ(files.count(different), 0U);
    EXPECT_EQ(other.getNormalisedName().str(), "./src/../src/main.c");
    EXPECT_EQ(other.getRealPath().str(), "/src/fn_main.c");
}

TEST(FilenameTest, SetsListFilesInTheOrderTheyWereFirstSeen)
{
    U_Filename const b = xantest::makeFilename("/order/b.c");
    U_Filename const a = xantest::makeFilename("/order/a.c");
    U_Filename const c = xantest::makeFilename("/order/c.c");
    // The set comes out in the order b, a, c, in which the files were made, whatever order they
    // are inserted in.
    std::set<U_Filename> const files{c, a, b};
    std::vector<U_String> listed;
    for (auto const& file : files) {
        listed.push_back(file.getRealPath().str());
    }
    EXPECT_EQ(listed, (std::vector<U_String>{"/order/b.c", "/order/a.c", "/order/c.c"}));
}

}  // namespace
