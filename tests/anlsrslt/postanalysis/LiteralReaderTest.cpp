/*
 * Checks how literal and extern-variable records are read. LiteralHandler::createRecord turns one
 * "<LIT>" line into a P_Literal whose fields are compared with a table row, and it returns an
 * unset pointer for a malformed line. Reading a whole metric file with the literal need configured
 * fills the process-wide literal container, which the third test walks. Extern-variable records go
 * into a multimap keyed by subject. That test runs in a fresh process so its error messages can be
 * matched on stderr.
 */
#include "ReaderTestSupport.h"

#include "P_RecordAccessors.h"
#include "P_UniqueStr.h"
#include "anlsrslt/model/ModelTestSupport.h"
#include "postanalysis/LiteralHandler.h"

namespace {

// One record line and the values its decoded literal must hold. Flag and type numbers are compared
// as they stand, and location, scope and context are the integers the reader decodes from the
// record's fields.
struct LiteralCase {
    std::string line;
    // Literal text as written, keeping a prefix and escaped quotes, as the wide-string row shows.
    std::string text;
    // Suffix exactly as recorded; the wide-string row shows that a "-" field is kept as the text
    // "-".
    std::string suffix;
    unsigned suffixFlags;
    int sign;
    int lineNumber;
    int column;
    int location;
    unsigned type;
    std::string typeText;
    int scope;
    int context;
};

TEST(LiteralReaderTest, EachRecordBecomesALiteralWithItsDecodedFields)
{
    std::vector<LiteralCase> const cases{
        {"<LIT> 12 UL + \"/lit/a.c\" 3 4 I DN int F O", "12", "UL", 0x0A, 2, 3, 4, 2, 0x004, "int",
         1, 6},
        {"<LIT> 1.5f f N \"/lit/a.c\" 5 1 S FN float N X", "1.5f", "f", 0x10, 4, 5, 1, 4, 0x008,
         "float", 0, 12},
        {"<LIT> L\"a\\\" b\" - - \"/lit/a.c\" 6 2 S SW wchar_t B C", "L\"a\\\" b\"", "-", 0x01, 1,
         6, 2, 4, 0x080 | 0x200, "wchar_t", 2, 11},
        {"<LIT> 7 uLL P \"/lit/a.c\" 7 0 S XN int - M", "7", "uLL", 0x0C, 2, 7, 0, 4, 0, "int", 8,
         0},
        {"<LIT> 8 i64 + \"/lit/a.c\" 8 0 S bN int S E", "8", "i64", 0x04, 2, 8, 0, 4, 0, "int", 7,
         5},
        {"<LIT> 9 lf + \"/lit/a.c\" 9 0 S HE int T A", "9", "lf", 0x02, 2, 9, 0, 4, 0x110, "int", 5,
         7},
    };
    for (LiteralCase const& row : cases) {
        SCOPED_TRACE(row.line);
        // Each row is decoded on its own, without reading any file.
        U_BPtr<P_Literal> const literal = LiteralHandler::createRecord(row.line);
        ASSERT_TRUE(literal.isSet());
        EXPECT_EQ(literal->m_text, row.text);
        EXPECT_EQ(literal->m_suffix, row.suffix);
        EXPECT_EQ(literal->m_suffixFlags, row.suffixFlags);
        EXPECT_EQ(literal->m_sign, row.sign);
        // The filename accessor must give the interned absolute path of the literal's file; STREQ
        // compares the texts, not the pointers.
        EXPECT_STREQ(P_getLiteralFilename(literal.pointer()),
                     P_createUniqueStr(literal->m_file->getAbsPath()));
        EXPECT_EQ(literal->m_line, row.lineNumber);
        EXPECT_EQ(literal->m_column, row.column);
        EXPECT_EQ(literal->m_location, row.location);
        EXPECT_EQ(literal->m_literalType, row.type);
        EXPECT_EQ(literal->m_type, row.typeText);
        EXPECT_EQ(literal->m_scope, row.scope);
        EXPECT_EQ(literal->m_context, row.context);
    }
}

TEST(LiteralReaderTest, MalformedRecordsMakeNoLiteral)
{
    // Each line breaks one rule: an unknown tag, an over-long code field, a non-numeric line, a
    // missing last field, or the tag alone.
    for (char const* line :
         {"<LITX> 1 - + \"/lit/a.c\" 1 1 S DN int F O",
          "<LIT> 1 - + \"/lit/a.c\" 1 1 S DNN int F O", "<LIT> 1 - + \"/lit/a.c\" x 1 S DN int F O",
          "<LIT> 1 - + \"/lit/a.c\" 1 1 S DN int F", "<LIT>"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(LiteralHandler::createRecord(line).isSet());
    }
}

TEST(LiteralReaderTest, OneLiteralPerPlaceInFileLineColumnOrder)
{
    // Configured before the read, so the reader collects the literal records.
    P_configureNeedLiteral();
    readertest::MetricFiles files;
    files.writeAndRead("lits.c",
                       "<LIT> 2 - + \"/lit/b.c\" 9 1 S DN int F O\n"
                       "<LIT> 1 - + \"/lit/b.c\" 4 8 S DN int F O\n"
                       "<LIT> 3 - + \"/lit/b.c\" 4 2 S DN int F O\n"
                       "<LIT> 4 - + \"/lit/b.c\" 4 2 S DN int F O\n"
                       "<LIT> broken\n");
    std::vector<std::string> texts;
    for (U_BPtr<P_Literal> const& literal : P_getLiteralCont()) {
        // The container is process-wide, so only this test's file is counted.
        if (std::string(literal->m_file->getAbsPath()) == "/lit/b.c") {
            texts.push_back(literal->m_text);
        }
    }
    // Order is by line, then column: 4:2, then 4:8, then 9:1.
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "1", "2"}));
}

TEST(ExternVarReaderTest, KeepsRecordsOfKnownSymbolsBySubjectInReadingOrder)
{
    // Run apart so that the messages enabled by the keyword can be matched on stderr.
    readertest::expectInFreshProcess(
        {"show-extv-errors"},
        [] {
            P_configureNeedExternVar();
            readertest::MetricFiles files;
            // Records naming the three defined symbols are stored, and the repeated ::eF record is
            // kept a second time. The record with the unknown object ::eX is reported, and so is
            // the two-field record.
            files.writeAndRead("extv.c", readertest::testDefines({"::eF", "::eG", "::eV"}) +
                                             "<EXTV> ::eF ::eV 3\n<EXTV> ::eG ::eV 4\n"
                                             "<EXTV> ::eF ::eV 3\n<EXTV> ::eX ::eV 5\n"
                                             "<EXTV> ::eF\n");
            P_ExternVarCont const& store = P_getExternVarCont();
            // All records with subject ::eV, found by its interned string; each is shown as
            // object@line.
            auto const [first, last] = store.equal_range(P_createUniqueStr("::eV"));
            std::vector<std::string> seen;
            for (auto it = first; it != last; ++it) {
                seen.push_back(std::string(P_getExternVarObject(it->second.pointer())) + "@" +
                               std::to_string(P_getExternVarLine(it->second.pointer())));
            }
            EXPECT_EQ(seen, (std::vector<std::string>{"::eF@3", "::eG@4", "::eF@3"}));
        },
        "Undefined symbol for extv record: <EXTV> ::eX ::eV 5\n"
        "Malformed EXTV record: <EXTV> ::eF\n");
}

}  // namespace
