/*
 * Tests the binary record of source locations. R_writeLocation gives each location object an index
 * on its first use and writes only that index afterwards. Include, hash-line, instantiation, call
 * and macro histories follow a flag byte, and R_readLocation rebuilds them into the reader's
 * table. Expected bytes are built with the errtest helpers so each field stays visible. Other
 * tests check that the reader refuses indices out of sequence or pointing at the record being
 * read, that very deep chains read back, and that writing an unset location throws while the
 * writer can still close.
 */
#include <gtest/gtest.h>

#include "ErrFilesTestSupport.h"
#include "files/R_Exception.h"
#include "files/R_Location.h"

using namespace errtest;

namespace {

// A function-local static, so that every location here shares the one filename object, and the
// writer can name it by index after its first use.
U_Filename const& fileA()
{
    static U_Filename const file = xantest::makeFilename("/s/a.c");
    return file;
}

// The bytes of /s/a.c on its first use in a written file, at file index 0. Later uses in the same
// file write be(0) alone.
std::string const fileA0 = newFile(0, "/s/a.c");

}  // namespace

TEST(LocationRecord, WritesAPlainLocationOnceAndByIndexAfterwards)
{
    U_Location const location(fileA(), 12, 7);
    // Traced: the first call writes location 0 in full with file 0, the second call with the same
    // object writes only be(0), and the third gets index 1 and names the file by its index 0.
    EXPECT_EQ(hex(written([&](R_Writer const& w) {
                  R_writeLocation(w, location, false);
                  R_writeLocation(w, location, false);
                  // Equal contents in another record are another location.
                  R_writeLocation(w, U_Location(fileA(), 12, 7), false);
              })),
              hex(newLocation(0, fileA0, 12, 7) + be(0) + newLocation(1, be(0), 12, 7)));
}

// The flag byte after line and column tells which histories follow: 1 for an include only, 4 for a
// macro history, 17 for an include and a call, 10 for a hash line and an instantiation.
TEST(LocationRecord, WritesHistoryInItsFixedOrder)
{
    U_Filename const h = xantest::makeFilename("/s/h.h");
    U_Location const outer(U_Location(fileA(), 5, 1), h, 3, 2);
    U_Location const included(outer, xantest::makeFilename("/s/i.h"), 9, 4);
    // Nested locations take the indices after the one that contains them.
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeLocation(w, included, false); })),
              hex(be(0) + newFile(0, "/s/i.h") + be(9) + be(4) + byte(1) +  //
                  be(1) + newFile(1, "/s/h.h") + be(3) + be(2) + byte(1) +  //
                  newLocation(2, newFile(2, "/s/a.c"), 5, 1)));

    U_Location const hashLineInst =
        U_Location(fileA(), 4, 1)
            .addHashLine(xantest::makeFilename("/s/gen.y"), 40)
            .instantiateLocation(U_Location(fileA(), 90, 3), new FourNames("T"));
    // With true the instantiation arguments are written by their alias name, with false by their
    // plain name; FourNames makes the two visible. The hash-line file is new, so it takes file
    // index 1.
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeLocation(w, hashLineInst, true); })),
              hex(be(0) + fileA0 + be(4) + be(1) + byte(10) + newFile(1, "/s/gen.y") + be(40) +
                  newLocation(1, be(0), 90, 3) + str("T-alias")));
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeLocation(w, hashLineInst, false); })),
              hex(be(0) + fileA0 + be(4) + be(1) + byte(10) + newFile(1, "/s/gen.y") + be(40) +
                  newLocation(1, be(0), 90, 3) + str("T-plain")));

    // Both the include location and the call location use file 0 by index, and take location
    // indices 1 and 2 in that order.
    U_Location const inclCalled = U_Location(U_Location(fileA(), 1, 1), fileA(), 2, 2)
                                      .addCalledFromLocation(U_Location(fileA(), 3, 3));
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeLocation(w, inclCalled, false); })),
              hex(be(0) + fileA0 + be(2) + be(2) + byte(17) + newLocation(1, be(0), 1, 1) +
                  newLocation(2, be(0), 3, 3)));

    // Entries are written outermost first; a byte of 1 after a name announces another entry, and 0
    // ends the list.
    U_BPtr<U_MacroHistory> const history = new U_MacroHistory(
        U_Location(fileA(), 7, 1), U_getIdentifier("OUTER"),
        new U_MacroHistory(U_Location(fileA(), 8, 1), U_getIdentifier("INNER"), nullptr));
    U_Location const expanded(fileA(), 6, 5, history);
    EXPECT_EQ(
        hex(written([&](R_Writer const& w) { R_writeLocation(w, expanded, false); })),
        hex(be(0) + fileA0 + be(6) + be(5) + byte(4) + newLocation(1, be(0), 7, 1) + be(0) +
            str("OUTER") + byte(1) + newLocation(2, be(0), 8, 1) + be(1) + str("INNER") + byte(0)));
}

TEST(LocationRecord, ReadsBackEveryKindOfHistory)
{
    U_BPtr<U_MacroHistory> const history = new U_MacroHistory(
        U_Location(fileA(), 7, 1), U_getIdentifier("OUTER"),
        new U_MacroHistory(U_Location(fileA(), 8, 1), U_getIdentifier("INNER"), nullptr));
    U_Location const location =
        U_Location(U_Location(U_Location(fileA(), 5, 1), xantest::makeFilename("/s/h.h"), 3, 2),
                   xantest::makeFilename("/s/i.h"), 9, -4, history)
            .addHashLine(xantest::makeFilename("/s/gen.y"), 40)
            .instantiateLocation(U_Location(fileA(), 90, 3), new FourNames("T"))
            .addCalledFromLocation(U_Location(fileA(), 3, 3));
    ReaderOver in(written([&](R_Writer const& w) {
        R_writeLocation(w, location, true);
        R_writeLocation(w, location, true);
    }));
    // The second record holds only the index, so reading it must give back the very object the
    // first read built.
    U_Location const read = R_readLocation(in.reader);
    EXPECT_TRUE(R_readLocation(in.reader).isSameMemory(read));
    EXPECT_TRUE(in.reader.eof());

    EXPECT_EQ(read.getFilename().getRealPath().str(), "/s/i.h");
    EXPECT_EQ(read.getLine(), 9);
    // A negative column is written and read back unchanged.
    EXPECT_EQ(read.getColumn(), -4);
    ASSERT_TRUE(read.hasInclLocation());
    EXPECT_EQ(read.getInclLocation().getLine(), 3);
    EXPECT_EQ(read.getInclLocation().getInclLocation().getLine(), 5);
    ASSERT_TRUE(read.isFromMacro());
    EXPECT_STREQ(read.getMacroHistory()->m_name.c_str(), "OUTER");
    EXPECT_EQ(read.getMacroHistory()->m_next->m_location.getLine(), 8);
    EXPECT_FALSE(read.getMacroHistory()->m_next->m_next.isSet());
    ASSERT_TRUE(read.isFromHashLine());
    EXPECT_EQ(read.getHashLineFilename().getRealPath().str(), "/s/gen.y");
    EXPECT_EQ(read.getHashLineLine(), 40);
    ASSERT_TRUE(read.isFromInstantiation());
    EXPECT_EQ(read.getInstLocation().getLine(), 90);
    // Only the alias form was stored because the writer was given true, so every name form reads
    // back as that one text.
    EXPECT_EQ(read.getInstArgs()->getName(), "T-alias");
    EXPECT_EQ(read.getInstArgs()->getQualName(), "T-alias");
    ASSERT_TRUE(read.isFromFnCall());
    EXPECT_EQ(read.getFnCallLocation().getLine(), 3);

    // The table holds every location at the index the file gave it.
    R_ReaderLocData const& table = R_getReaderUtilData(in.reader).loc;
    // Seven locations: the outer one, its two include levels at indices 1 and 2, the two
    // macro-history locations, the instantiation location and the call location.
    EXPECT_EQ(table.size(), 7u);
    EXPECT_EQ(table.getObject(1).getLine(), 3);
    EXPECT_EQ(table.getObject(2).getLine(), 5);
}

TEST(LocationRecord, RefusesIndicesNoWriterMakes)
{
    // An include level at index 1 that names file 0 and sets its own include flag. The case below
    // ends it with be(0), pointing back at location 0, which is still being read.
    std::string const nested = be(1) + be(0) + be(2) + be(2) + byte(1);
    struct Case {
        char const* name;
        std::string bytes;
        char const* reason;
    } const cases[] = {
        {"negative index", newLocation(-1, fileA0, 1, 1), "location index out of sequence"},
        {"index beyond the table", newLocation(1000000000, fileA0, 1, 1),
         "location index out of sequence"},
        {"index skipping one", newLocation(1, fileA0, 1, 1), "location index out of sequence"},
        {"include location is itself", be(0) + fileA0 + be(1) + be(1) + byte(1) + be(0),
         "location refers to itself"},
        {"nested location is its parent", be(0) + fileA0 + be(1) + be(1) + byte(1) + nested + be(0),
         "location refers to itself"},
    };
    // An index must equal the next free slot, here 0, so -1, a huge value and 1 all fail. A
    // reference to the location still being read fails as well.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderOver in(c.bytes);
        try {
            R_readLocation(in.reader);
            ADD_FAILURE() << "no exception";
        } catch (R_ReadingReadException const& failure) {
            EXPECT_EQ(std::string(failure.what()), "Problems reading binary file '" +
                                                       in.dir.file("in") + "': " + c.reason + ".");
        }
    }
}

namespace {

// A chain of the given depth, each level on its own line (1 outermost), and the walk back along
// it: the count of levels and the line of the outermost.
struct Chain {
    char const* name;
    int depth;
    // Wraps an outer location in one more level on the given line. An unset outer starts the
    // chain.
    U_Location (*link)(U_Location const& outer, int line);
    // Steps one level outward. The walk in the test stops when this gives an unset location.
    U_Location (*next)(U_Location const& location);
};

U_Location includedFrom(U_Location const& outer, int line)
{
    return U_Location(outer, fileA(), line, 1);
}

U_Location instantiatedFrom(U_Location const& outer, int line)
{
    U_Location const here(fileA(), line, 1);
    // The outermost level has no outer location, so it carries no instantiation.
    return outer.isSet() ? here.instantiateLocation(outer, new FourNames("T")) : here;
}

U_Location expandedFrom(U_Location const& outer, int line)
{
    // Each level expands one macro more: the history is as long as the depth.
    U_BPtr<U_MacroHistory> history;
    // The new entry heads the outer level's own history. Level n therefore holds n-1 entries, and
    // the first entry is always its immediate outer level.
    if (outer.isSet()) {
        history = new U_MacroHistory(outer, U_getIdentifier("M"),
                                     outer.isFromMacro() ? outer.getMacroHistory() : nullptr);
    }
    return U_Location(fileA(), line, 1, history);
}

U_Location outerOfInclude(U_Location const& location)
{
    return location.getInclLocation();
}

U_Location outerOfInstantiation(U_Location const& location)
{
    return location.isFromInstantiation() ? location.getInstLocation() : U_Location();
}

U_Location outerOfExpansion(U_Location const& location)
{
    return location.isFromMacro() ? location.getMacroHistory()->m_location : U_Location();
}

}  // namespace

// Include chains of up to 256 levels and instantiations of up to 1,024 are legal, and a macro
// history is as long as the expansions nested in one place.
TEST(LocationRecord, ReadsChainsAsDeepAsAnAnalyserWrites)
{
    // The macro case uses depth 1001 because the first level has no history, which leaves the
    // deepest history with 1000 entries.
    Chain const cases[] = {
        {"include 300", 300, &includedFrom, &outerOfInclude},
        {"include 1100", 1100, &includedFrom, &outerOfInclude},
        {"instantiation 300", 300, &instantiatedFrom, &outerOfInstantiation},
        {"instantiation 1100", 1100, &instantiatedFrom, &outerOfInstantiation},
        {"macro history 1000", 1001, &expandedFrom, &outerOfExpansion},
        // No analyser nests this deep, but a file can: it is written and read without
        // recursion.
        {"include 100000", 100000, &includedFrom, &outerOfInclude},
        {"instantiation 100000", 100000, &instantiatedFrom, &outerOfInstantiation},
    };
    for (Chain const& c : cases) {
        SCOPED_TRACE(c.name);
        U_Location deepest;
        for (int line = 1; line <= c.depth; ++line) {
            deepest = c.link(deepest, line);
        }
        ReaderOver in(written([&](R_Writer const& w) { R_writeLocation(w, deepest, false); }));
        U_Location location = R_readLocation(in.reader);
        EXPECT_TRUE(in.reader.eof());
        EXPECT_EQ(location.getLine(), c.depth);
        int levels = 1;
        for (U_Location outer = c.next(location); outer.isSet(); outer = c.next(outer)) {
            location = outer;
            ++levels;
        }
        EXPECT_EQ(levels, c.depth);
        EXPECT_EQ(location.getLine(), 1);
    }
}

TEST(LocationRecord, WritingAnUnsetLocationFailsInOrder)
{
    xantest::TempDir dir;
    R_Writer writer(dir.file("out"));
    ASSERT_TRUE(writer.open());
    // The writer must still close after the throw.
    EXPECT_THROW(R_writeLocation(writer, U_Location(), false), R_WritingException);
    EXPECT_TRUE(writer.close());
}
