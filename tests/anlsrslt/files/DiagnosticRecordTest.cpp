/*
 * Checks the byte layout of diagnostic and suppression records against hand-built bytes, and what
 * the readers make of bytes no writer produces. Each test builds bytes with the support helpers
 * (be for 4-byte integers, byte, str, newLocation, newFile). It then either writes through
 * R_writeDiagnostic, R_writeDiagnostic2 or R_writeSuppressionRecord and compares hex dumps, or
 * reads through a ReaderOver and inspects the result. Locations and file names go into numbered
 * tables, so a second use of one location is written as its index alone. Bad counts and too deep
 * nesting must raise R_ReadingCorruptException, while odd flag words and unknown parameter kinds
 * are read as they stand.
 */
#include <gtest/gtest.h>

#include "ErrFilesTestSupport.h"
#include "files/R_DiagnosticRecord.h"
#include "files/R_Exception.h"

using namespace errtest;

namespace {

class DiagnosticRecord : public ::testing::Test {
protected:
    diagtest::GlobalCommandLine global;
    U_Filename const file = xantest::makeFilename("/s/a.c");
    std::string const location0 = newLocation(0, newFile(0, "/s/a.c"), 3, 4);
};

// Reads one diagnostic and also expects it to use up every byte, so a reader that stops short or
// runs on fails here too.
U_BPtr<M_Diagnostic> readOne(std::string const& bytes)
{
    ReaderOver in(bytes);
    U_BPtr<M_Diagnostic> const read = R_readDiagnostic(in.reader);
    EXPECT_TRUE(in.reader.eof());
    return read;
}

}  // namespace

TEST_F(DiagnosticRecord, WritesTheBodyFieldByField)
{
    U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(1540, U_Location(file, 3, 4));
    diagnostic->addParameter(U_String("x"));
    // After the location come the message number, a flag word, a hard-error word and the parameter
    // count, then each parameter as a kind byte and its data (kind 1 is a string);
    // R_writeDiagnostic2 adds one more integer at the end.
    std::string const body = location0 + be(1540) + be(0) + be(0) + be(1) + byte(1) + str("x");
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeDiagnostic(w, diagnostic, false); })),
              hex(body));
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeDiagnostic2(w, diagnostic, false); })),
              hex(body + be(0)));

    // The hidden argument is bit 0; the diagnostic's own pragma flag is not consulted.
    diagnostic->m_hiddenByPragma = true;
    diagnostic->m_hiddenByUser = true;
    diagnostic->m_hardError = true;
    // With all three members set, the flag word is 3 when hidden is passed and 2 when not, since
    // bit 1 carries m_hiddenByUser, and the hard-error word becomes 1.
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeDiagnostic(w, diagnostic, true); })),
              hex(location0 + be(1540) + be(3) + be(1) + be(1) + byte(1) + str("x")));
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeDiagnostic(w, diagnostic, false); })),
              hex(location0 + be(1540) + be(2) + be(1) + be(1) + byte(1) + str("x")));
}

TEST_F(DiagnosticRecord, WritesEveryParameterKind)
{
    U_Location const here(file, 3, 4);
    U_BPtr<M_Diagnostic> const sub = new M_Diagnostic(7, here);
    sub->m_hiddenByPragma = true;
    sub->m_hiddenByUser = true;
    sub->m_hardError = true;
    U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(9, here);
    // Named parameters are written as strings of kind 1; the Qualified argument picks the
    // qualified alias form.
    diagnostic->addParameter(new FourNames("E"), M_Diagnostic::Qualified(true));
    diagnostic->addParameter(new FourNames("F"), M_Diagnostic::Qualified(false));
    diagnostic->addParameter(std::vector<U_String>{"p", "q"});
    diagnostic->addParameter(sub);
    // An empty message list is kind 4 followed by a count of 0.
    diagnostic->addParameter(M_DiagnosticMsgList());
    // Show-alias is on by default: the alias forms are written.
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeDiagnostic(w, diagnostic, false); })),
              hex(location0 + be(9) + be(0) + be(0) + be(5) + byte(1) + str("E-qualalias") +
                  byte(1) + str("F-alias") + byte(2) + be(2) + str("p") + str("q") + byte(4) +
                  be(1) + be(0) + be(7) + be(2) + be(1) + be(0) + byte(4) + be(0)));

    U_BPtr<M_Diagnostic> const read =
        readOne(written([&](R_Writer const& w) { R_writeDiagnostic(w, diagnostic, false); }));
    ASSERT_EQ(read->parameters(), 5);
    EXPECT_EQ(read->parameter(0).getRepresentation(), "E-qualalias");
    // A named parameter reads back as a plain string parameter, not as the type that was added.
    EXPECT_NE(dynamic_cast<M_ParamStringType const*>(&read->parameter(0)), nullptr);
    EXPECT_EQ(read->parameter(2).getRepresentation(), "List={p,q}");
    auto const* list = dynamic_cast<M_ParamMsgListType const*>(&read->parameter(3));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getMessages().size(), 1u);
    M_Diagnostic const& readSub = *list->getMessages()[0];
    EXPECT_EQ(readSub.m_msgNumber, 7);
    EXPECT_FALSE(readSub.m_hiddenByPragma);
    EXPECT_TRUE(readSub.m_hiddenByUser);
    EXPECT_TRUE(readSub.m_hardError);
    // The sub-diagnostic's location index resolves to the same table entry as the outer
    // diagnostic's, so both share one object.
    EXPECT_TRUE(readSub.m_location.isSameMemory(read->m_location));
    auto const* empty = dynamic_cast<M_ParamMsgListType const*>(&read->parameter(4));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getMessages().empty());
}

TEST_F(DiagnosticRecord, ReadsFlagsCountsAndUnknownKindsAsTheyStand)
{
    // Each case gives the bytes after location0 and the members expected back. A flag word of -3
    // has bit 0 set and bit 1 clear, so only m_hiddenByPragma comes back true. A hard-error word
    // of 7 reads as true, and a parameter count of -3 reads as no parameters. Kind 3 carries no
    // data and is not kept, so a count of 2 yields one string.
    struct Case {
        char const* name;
        std::string afterLocation;
        bool hiddenByPragma, hiddenByUser, hardError;
        int parameters;
    } const cases[] = {
        {"other flag bits", be(5) + be(-3) + be(0) + be(0), true, false, false, 0},
        {"hard error 7", be(5) + be(2) + be(7) + be(0), false, true, true, 0},
        {"negative parameter count", be(5) + be(0) + be(0) + be(-3), false, false, false, 0},
        {"kind 3 is one byte", be(5) + be(0) + be(0) + be(2) + byte(3) + byte(1) + str("t"), false,
         false, false, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        U_BPtr<M_Diagnostic> const read = readOne(location0 + c.afterLocation);
        EXPECT_EQ(read->m_msgNumber, 5);
        EXPECT_EQ(read->m_hiddenByPragma, c.hiddenByPragma);
        EXPECT_EQ(read->m_hiddenByUser, c.hiddenByUser);
        // Reading leaves m_hidden false whatever the flag word holds.
        EXPECT_FALSE(read->m_hidden);
        EXPECT_EQ(read->m_hardError, c.hardError);
        EXPECT_EQ(read->parameters(), c.parameters);
    }

    // R_readDiagnostic2 consumes the closing integer whatever its value.
    ReaderOver in(location0 + be(5) + be(0) + be(0) + be(0) + std::string("\xde\xad\xbe\xef"));
    R_readDiagnostic2(in.reader);
    EXPECT_TRUE(in.reader.eof());
}

TEST_F(DiagnosticRecord, WritesAndReadsSuppressionRecords)
{
    U_Location const tag(file, 10, 5);
    U_Location const end(file, 20, -1);
    // The tag location doubles as the start location, and the end location has column -1.
    U_BPtr<M_SuppressionRecord> const record =
        new M_SuppressionRecord(1, tag, "T", {{"1", "1"}, {"5", "9"}}, tag, end);
    std::string const bytes = written([&](R_Writer const& w) {
        R_writeSuppressionRecord(w, record);
        R_writeSuppressionRecord(w, new M_SuppressionRecord(2, tag, "", {}, tag, U_Location()));
    });
    // Expected stream: kind byte, tag location, tag, pair count and pairs, separator byte 4, start
    // location as index 0, byte 1 for an end present, then the end as a new location whose file is
    // index 0. The second record reuses index 0 for both locations and ends with byte 0 for no
    // end.
    std::string const tag0 = newLocation(0, newFile(0, "/s/a.c"), 10, 5);
    EXPECT_EQ(hex(bytes), hex(byte(1) + tag0 + str("T") + be(2) + str("1") + str("1") + str("5") +
                              str("9") + byte(4) + be(0) + byte(1) + newLocation(1, be(0), 20, -1) +
                              byte(2) + be(0) + str("") + be(0) + byte(4) + be(0) + byte(0)));

    // Any separator value is accepted.
    std::string damaged = bytes;
    // Offset of the separator byte: 1 kind byte, the tag location, 5 for str("T") (a 4-byte length
    // and 1 byte), 4 for the pair count, and 4 times 5 for the four one-character texts.
    damaged[1 + tag0.size() + 5 + 4 + 4 * 5] = '\x77';
    ReaderOver in(damaged);
    U_BPtr<M_SuppressionRecord> const first = R_readSuppressionRecord(in.reader);
    U_BPtr<M_SuppressionRecord> const second = R_readSuppressionRecord(in.reader);
    EXPECT_TRUE(in.reader.eof());
    EXPECT_EQ(first->getKind(), 1u);
    EXPECT_EQ(first->getTag(), "T");
    EXPECT_EQ(first->getMessages(), record->getMessages());
    EXPECT_TRUE(first->getStartLocation().isSameMemory(first->getTagLocation()));
    EXPECT_EQ(first->getEndLocation().getColumn(), -1);
    EXPECT_TRUE(first->getEntity().empty());
    EXPECT_EQ(second->getKind(), 2u);
    EXPECT_TRUE(second->getMessages().empty());
    EXPECT_FALSE(second->getEndLocation().isSet());
}

TEST_F(DiagnosticRecord, RefusesCountsAndNestingNoWriterMakes)
{
    std::string const head = location0 + be(5) + be(0) + be(0);
    // nestedLists(d) builds d diagnostics, each but the last holding one message list of one
    // message; the innermost ends with a zero parameter count, so d - 1 lists nest.
    auto nestedLists = [&](int depth) {
        std::string bytes = head;
        for (int i = 1; i < depth; ++i) {
            bytes += be(1) + byte(4) + be(1) + be(0) + be(5) + be(0) + be(0);
        }
        bytes += be(0);
        return bytes;
    };
    // Unlike a negative parameter count, which reads as zero, negative or oversized list and
    // message-list lengths are refused, as is a parameter count larger than the bytes left.
    struct Case {
        char const* name;
        std::string bytes;
    } const cases[] = {
        {"negative list length", head + be(1) + byte(2) + be(-1)},
        {"list longer than the file", head + be(1) + byte(2) + be(0x7fffffff) + str("a")},
        {"negative message list", head + be(1) + byte(4) + be(-2)},
        {"message list longer than the file", head + be(1) + byte(4) + be(100000)},
        {"parameters beyond the file", head + be(0x7fffffff) + byte(1) + str("a")},
        {"message lists nested too deep", nestedLists(R_MAX_NESTING + 1)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderOver in(c.bytes);
        EXPECT_THROW(R_readDiagnostic(in.reader), R_ReadingCorruptException);
    }
    // Exactly R_MAX_NESTING diagnostics in the chain still read.
    EXPECT_EQ(readOne(nestedLists(R_MAX_NESTING))->parameters(), 1);

    // A negative pair count in a suppression record is refused.
    ReaderOver ranges(byte(1) + location0 + str("T") + be(-1));
    EXPECT_THROW(R_readSuppressionRecord(ranges.reader), R_ReadingCorruptException);
}
