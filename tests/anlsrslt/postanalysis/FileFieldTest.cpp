/*
 * Checks that a record of four kinds that carry a quoted file name is dropped and reported when
 * its file field is empty, missing or unterminated. Each row of cases() gives the kind, the debug
 * keyword that turns its reports on, the report prefix, how to register a consumer and how to
 * count what was kept. The test runs each row in a fresh process and reads a metric file of the
 * damaged lines followed by one good record. It expects exactly one kept record, and each damaged
 * line echoed after the prefix on the output.
 */
#include "ReaderTestSupport.h"

#include "postanalysis.h"
#include "postanalysis/LiteralHandler.h"
#include "postanalysis/RelationHandler.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// One record kind that names a file: its good record, its damaged ones and how the kept records
// are counted.
struct FileFieldCase {
    char const* kind;
    char const* debugKeyword;
    char const* reportPrefix;
    void (*configure)();
    std::size_t (*kept)();
    std::string good;
    std::vector<std::string> damaged;
};

std::size_t& delivered()
{
    static std::size_t count = 0;
    return count;
}

void countDelivery(P_Symbol*, P_Define*)
{
    ++delivered();
}

void countAllocation(P_Alloc*)
{
    ++delivered();
}

std::vector<FileFieldCase> const& cases()
{
    static std::vector<FileFieldCase> const table{
        {"DEFINE",
         "show-symbol-errors",
         "Malformed DEFINE record: ",
         [] { PI_configureOnNewSymbol(&countDelivery); },
         [] { return delivered(); },
         "<DEFINE> kept() \"a.c\" 1 N DC OF F X (v)i -",
         {"<DEFINE> f() \"\" 1 N DC OF F X (v)i -", "<DEFINE> f()",
          "<DEFINE> f() \"a.c 1 N DC OF F X (v)i -"}},
        {"ALLOC",
         "show-metric-errors",
         "Malformed ALLOC record: ",
         [] {
             PI_configureOnAlloc(&countAllocation);
             // The TDEF handler reads the file's first line, "<TDEF> allocFn", which names the
             // function that the ALLOC records use.
             MetricFileReader::configure("TDEF", &readertest::fileTestDefine);
         },
         [] { return delivered(); },
         "<ALLOC> allocFn plain \"a.c\" 7 1",
         {"<ALLOC> allocFn plain \"\" 7 1", "<ALLOC> allocFn plain",
          "<ALLOC> allocFn plain \"a.c 7 1"}},
        {"LIT",
         "show-metric-errors",
         "Malformed LIT record: ",
         &PI_configureNeedLiteral,
         [] { return P_getLiteralCont().size(); },
         "<LIT> 1 - + \"a.c\" 1 1 S DN int F O",
         {"<LIT> 2 - + \"\" 2 1 S DN int F O", "<LIT> 3 - +",
          "<LIT> 4 - + \"a.c 4 1 S DN int F O"}},
        {"R",
         "show-relation-errors",
         "Malformed relation record: ",
         &PI_configureNeedRelationInclude,
         [] { return P_getRelationIncludeCont().size(); },
         "<R>I \"a.c\" \"b.h\" 3 -",
         {"<R>I \"\" \"b.h\" 4 -", "<R>I \"a.c\" \"\" 5 -", "<R>I \"a.c\"",
          "<R>I \"a.c\" \"b.h 6 -"}},
    };
    return table;
}

// The row the fresh process checks; each row's process sets it on its way to its check.
FileFieldCase const* current = nullptr;

TEST(FileFieldTest, ARecordWhoseFileFieldIsEmptyMissingOrUnterminatedIsSkippedAndReported)
{
    for (FileFieldCase const& row : cases()) {
        SCOPED_TRACE(row.kind);
        current = &row;
        std::string expected;
        for (std::string const& line : row.damaged) {
            expected += row.reportPrefix + line + "\n";
        }
        readertest::expectInFreshProcess(
            {row.debugKeyword},
            [] {
                current->configure();
                std::string lines = "<TDEF> allocFn\n";
                for (std::string const& line : current->damaged) {
                    lines += line + "\n";
                }
                readertest::MetricFiles files;
                // The damaged lines come first, then the one good record.
                files.writeAndRead("fields.c", lines + current->good + "\n");
                // Only the good record is kept: the damaged ones reach no client and no store.
                EXPECT_EQ(current->kept(), 1u);
            },
            expected);
    }
}

}  // namespace
