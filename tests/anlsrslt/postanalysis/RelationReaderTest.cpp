/*
 * Writes metric files whose relation records follow TDEF definitions of the names they relate,
 * reads them through the metric file reader, and checks what lands in the global relation stores
 * and the include tree. Only kinds configured as needed are stored, and a repeat of a relation on
 * the same line merges its flags into the stored record. Tests that need reports or run-wide setup
 * run in a fresh process through expectInFreshProcess.
 */
#include "ReaderTestSupport.h"

#include "Diagnostic.h"
#include "P_RecordAccessors.h"
#include "P_UniqueStr.h"
#include "anlsrslt/model/ModelTestSupport.h"
#include "postanalysis/RelationHandler.h"

namespace {

// Formats the records of one kind filed under key as object>subject@line flags. operator[] makes
// an empty store for a kind never read.
std::vector<std::string> relationsOf(char kind, char const* key)
{
    std::vector<std::string> out;
    P_RelationCont& store = P_getRelationAllCont()[kind];
    auto const [first, last] = store.equal_range(P_createUniqueStr(key));
    for (auto it = first; it != last; ++it) {
        P_Relation* const relation = it->second.pointer();
        out.push_back(std::string(P_getRelationObject(relation)) + ">" +
                      P_getRelationSubject(relation) + "@" +
                      std::to_string(P_getRelationLine(relation)) + " flags " +
                      std::to_string(relation->m_flags));
    }
    return out;
}

TEST(RelationReaderTest, StoresEachKindUnderItsKeyAndMergesRepeatsFlags)
{
    // Only B, C and X are needed, so the U record is read but never stored.
    P_configureNeedRelation('B');
    P_configureNeedRelation('C');
    P_configureNeedRelation('X');
    readertest::MetricFiles files;
    // The names are filed first through TDEF lines, since a relation that names an unfiled symbol
    // is not stored.
    files.writeAndRead("rel.c", readertest::testDefines({"::rA", "::rB", "::rC"}) +
                                    "<R>B ::rA ::rB 3 1\n<R>B ::rA ::rB 3 V\n"
                                    "<R>C ::rA ::rC 5 -\n<R>C ::rA ::rC 6 R W\n"
                                    "<R>X ::rB ::rC 7 R\n<R>U ::rA ::rC 8 -\n");
    EXPECT_EQ(relationsOf('B', "::rA"), std::vector<std::string>{"::rA>::rB@3 flags 12"});
    EXPECT_EQ(relationsOf('C', "::rA"),
              (std::vector<std::string>{"::rA>::rC@5 flags 0", "::rA>::rC@6 flags 3"}));
    // X records are filed under their second name, so ::rB finds none.
    EXPECT_EQ(relationsOf('X', "::rC"), std::vector<std::string>{"::rB>::rC@7 flags 1"});
    EXPECT_TRUE(relationsOf('X', "::rB").empty());
    EXPECT_TRUE(P_getRelationAllCont()['U'].empty());
}

TEST(RelationReaderTest, MergesRepeatsOfANameRelatedFromManyPlacesInStoringOrder)
{
    // A name called from a hundred thousand places, every call stated twice: walking the name's
    // records for each repeat would take hours.
    constexpr int places = 100000;
    P_configureNeedRelation('C');
    std::string records = readertest::testDefines({"::hotA", "::hotB"});
    for (char const* flags : {"R", "W"}) {
        // Every line gets an R record first and a W record later, so each W merges into a record
        // stored a hundred thousand records earlier.
        for (int line = 1; line <= places; ++line) {
            records += "<R>C ::hotA ::hotB " + std::to_string(line) + " " + flags + "\n";
        }
    }
    readertest::MetricFiles files;
    files.writeAndRead("hot.c", records);
    std::vector<std::string> const kept = relationsOf('C', "::hotA");
    // One record per line, each with R and W merged into 3, still in line order.
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(places));
    EXPECT_EQ(kept.front(), "::hotA>::hotB@1 flags 3");
    EXPECT_EQ(kept.back(), "::hotA>::hotB@" + std::to_string(places) + " flags 3");
}

// A store replaced as a whole after many relations: the repeats read next merge with the records
// of the new store only.
TEST(RelationReaderTest, MergesRepeatsInAStoreReplacedAfterManyRelations)
{
    P_configureNeedRelation('C');
    std::string records = readertest::testDefines({"::swapA", "::swapB"});
    for (int line = 1; line <= 1000; ++line) {
        records += "<R>C ::swapA ::swapB " + std::to_string(line) + " R\n";
    }
    readertest::MetricFiles files;
    files.writeAndRead("before.c", records);
    std::map<char, P_RelationCont> earlier;
    // swap leaves the global map empty and keeps the old records here until they are swapped back
    // at the end.
    earlier.swap(P_getRelationAllCont());
    std::string again = readertest::testDefines({"::swapA", "::swapB"});
    for (char const* flags : {"R", "W"}) {
        for (int line = 1; line <= 100; ++line) {
            again += "<R>C ::swapA ::swapB " + std::to_string(line) + " " + flags + "\n";
        }
    }
    files.writeAndRead("after.c", again);
    std::vector<std::string> const kept = relationsOf('C', "::swapA");
    // Only the 100 new lines are counted: nothing merged into the swapped-out records.
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front(), "::swapA>::swapB@1 flags 3");
    EXPECT_EQ(kept.back(), "::swapA>::swapB@100 flags 3");
    P_getRelationAllCont().swap(earlier);
}

TEST(RelationReaderTest, UnknownSymbolsFlagsAndBrokenRecordsAreReportedOnRequest)
{
    // In a fresh process the reports come only from these records, and the whole standard output
    // must equal the four lines given.
    readertest::expectInFreshProcess(
        {"show-relation-errors"},
        [] {
            P_configureNeedRelation('B');
            readertest::MetricFiles files;
            // The record with an unknown symbol, the one with only one name and the one whose line
            // is no number are dropped. The record with the unknown flag Q is reported yet kept
            // with flags 8.
            files.writeAndRead("bad.c", readertest::testDefines({"::kA", "::kB"}) +
                                            "<R>B ::kA ::nobody 3 1\n<R>B ::kA ::kB 4 Q 1\n"
                                            "<R>B ::kA\n<R>B ::kA ::kB x 1\n");
            EXPECT_EQ(relationsOf('B', "::kA"), std::vector<std::string>{"::kA>::kB@4 flags 8"});
        },
        "Undefined symbol for relation record: <R>B ::kA ::nobody 3 1\n"
        "Undefined flag for relation record: \n"
        "Malformed relation record: <R>B ::kA\n"
        "Malformed relation record: <R>B ::kA ::kB x 1\n");
}

// Walks the chain of including locations from the innermost outward, writing path:line for each.
// An unset location gives an empty text.
std::string describeLocation(U_Location location)
{
    std::string out;
    while (location.isSet()) {
        out += location.getFilename().getRealPath().str() + ":" +
               std::to_string(location.getLine()) + " ";
        location = location.getInclLocation();
    }
    return out;
}

TEST(IncludeTreeTest, KeepsTheFirstInclusionWithItsChainAndStoresEveryRecord)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            xantest::TempDir dir;
            for (char const* name : {"f1.c", "f2.c", "a.h", "b.h", "c.h", "d.h"}) {
                // Each named file is written empty, so every include record names a file that
                // exists.
                xantest::writeFile(dir.file(name), "");
            }
            auto const q = [&](char const* name) { return "\"" + dir.file(name) + "\""; };
            P_configureNeedRelationInclude();
            Diagnostic::configure();
            readertest::MetricFiles files;
            // Records read from f1.c: f1.c includes a.h at 3, a.h includes b.h at 4 as a system
            // header (S), c.h includes d.h at 9 with no flag word, and f1.c includes c.h at 5.
            files.writeAndRead("f1.c", "<R>I " + q("f1.c") + " " + q("a.h") + " 3 -\n<R>I " +
                                           q("a.h") + " " + q("b.h") + " 4 S\n<R>I " + q("c.h") +
                                           " " + q("d.h") + " 9\n<R>I " + q("f1.c") + " " +
                                           q("c.h") + " 5 -\n");
            // f2.c includes a.h at 7, stated twice.
            files.writeAndRead("f2.c", "<R>I " + q("f2.c") + " " + q("a.h") + " 7 -\n<R>I " +
                                           q("f2.c") + " " + q("a.h") + " 7 -\n");
            P_IncludeTree const& tree = P_getIncludeTreeCont();
            auto const where = [&](char const* name) {
                return describeLocation(
                    P_getIncludeTree(tree, P_createUniqueStr(dir.file(name).c_str())));
            };
            // a.h keeps its first inclusion, from f1.c, although f2.c includes it too.
            EXPECT_EQ(where("a.h"), dir.file("f1.c") + ":3 ");
            EXPECT_EQ(where("b.h"), dir.file("a.h") + ":4 " + dir.file("f1.c") + ":3 ");
            // Its parent's record came later: no history.
            EXPECT_EQ(where("d.h"), dir.file("c.h") + ":9 ");
            EXPECT_EQ(where("f1.c"), "");

            P_RelationIncludeCont const& store = P_getRelationIncludeCont();
            // Every record is stored, the duplicate included: four from f1.c and two from f2.c.
            EXPECT_EQ(store.size(), 6u);
            int systemHeaders = 0;
            for (auto const& [file, relation] : store) {
                systemHeaders += P_isRelationSystemHeader(relation.pointer()) ? 1 : 0;
            }
            // Only the record with S marks a system header.
            EXPECT_EQ(systemHeaders, 1);
            // Report-made diagnostics take the last inclusion read.
            U_Location const made = Diagnostic::makeLocation(
                P_getFilenameProxyFilename(modeltest::fileProxy(dir.file("a.h"))), 10, 0);
            EXPECT_EQ(describeLocation(made), dir.file("a.h") + ":10 " + dir.file("f2.c") + ":7 ");
        },
        "");
}

}  // namespace
