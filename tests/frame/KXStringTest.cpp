/*
 * Checks KX_String, which converts text on the way in through create and on the way out through
 * get according to an ExtendedCharEncoding. The tests treat EUC as the internal form: text created
 * from Shift_JIS reads back as EUC through both eceEUC and eceNone. They also cover byte-for-byte
 * copies for eceNone and eceEUC, the stop at a NUL on the converting route, the stdout notice for
 * eceInvalid, the forms that use the process's local encoding, ordering by unsigned bytes, and
 * UTF-8, which needs a command line for a known product built first.
 */
#include <gtest/gtest.h>

#include <string>

#include "CmdArgsFixture.h"
#include "frame/KX_String.h"

namespace {

// The letter "a" (hiragana) in EUC-JP and in Shift_JIS.
std::string const eucA = "\xa4\xa2";
std::string const sjisA = "\x82\xa0";

TEST(KXStringTest, KeepsBytesOfPlainAndInternalText)
{
    // Five bytes holding a NUL and two high bytes. The explicit length keeps the NUL, which the
    // char* constructor would treat as the end.
    std::string const bytes("a\0\xff\x80z", 5);
    for (ExtendedCharEncoding encoding : {eceNone, eceEUC}) {
        SCOPED_TRACE(encoding);
        KX_String const text = KX_String::create(bytes, encoding);
        EXPECT_EQ(text.get(eceEUC), bytes);
        EXPECT_EQ(text.get(encoding), bytes);
        // The plain constructor stores the bytes as they are, with no conversion.
        EXPECT_EQ(KX_String(bytes).get(eceNone), bytes);
    }
}

TEST(KXStringTest, ConvertsShiftJisInAndOut)
{
    KX_String const text = KX_String::create("x" + sjisA, eceSJIS);
    EXPECT_EQ(text.get(eceEUC), "x" + eucA);
    EXPECT_EQ(text.get(eceSJIS), "x" + sjisA);
    // eceNone on the way out gives the internal EUC bytes, not the Shift_JIS bytes that came in.
    EXPECT_EQ(text.get(eceNone), "x" + eucA);
}

TEST(KXStringTest, StreamRouteEndsAtTheFirstNul)
{
    // Only "ab" survives. The eceNone and eceEUC copy in the first test keeps a NUL, but the
    // Shift_JIS route stops at it.
    EXPECT_EQ(KX_String::create(std::string("ab\0cd", 5), eceSJIS).get(eceEUC), "ab");
}

TEST(KXStringTest, InvalidEncodingIsReportedAndCopied)
{
    testing::internal::CaptureStdout();
    // The notice goes to stdout in both directions, naming the source and target encodings.
    KX_String const text = KX_String::create("abc", eceInvalid);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Translation for invalid encodings: eceInvalid to eceEUC, performing binary copy.\n");
    EXPECT_EQ(text.get(eceEUC), "abc");
    testing::internal::CaptureStdout();
    EXPECT_EQ(text.get(eceInvalid), "abc");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Translation for invalid encodings: eceEUC to eceInvalid, performing binary copy.\n");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(KX_String::create("", eceInvalid).empty());
    // Even empty input prints the notice, so only that something was printed is checked.
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST(KXStringTest, FormsWithoutEncodingUseTheLocalEncoding)
{
    {
        // With eceNone as the local encoding, the Shift_JIS bytes pass through unconverted and
        // read back unchanged through eceEUC.
        xantest::ScopedGlobalState const local(eceNone);
        EXPECT_EQ(KX_String::create(sjisA).get(eceEUC), sjisA);
        EXPECT_EQ(KX_String(eucA).get(), eucA);
    }
    {
        xantest::ScopedGlobalState const local(eceSJIS);
        KX_String const path = KX_String::create("/d/" + sjisA);
        EXPECT_EQ(path.get(eceEUC), "/d/" + eucA);
        EXPECT_EQ(path.get(), "/d/" + sjisA);
    }
}

TEST(KXStringTest, OrdersByUnsignedBytes)
{
    struct Case {
        char const* less;
        char const* more;
    };
    // {"z","\x80"} shows that bytes compare unsigned: 0x80 sorts after 'z' (0x7a), which a signed
    // char compare would reverse. {"B","a"} shows that case is not folded.
    Case const cases[] = {{"", "a"}, {"ab", "abc"}, {"abc", "abd"}, {"z", "\x80"}, {"B", "a"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.less);
        KX_String const less(c.less);
        KX_String const more(c.more);
        EXPECT_TRUE(less < more);
        EXPECT_FALSE(more < less);
        EXPECT_TRUE(less != more);
        EXPECT_FALSE(less == more);
    }
    EXPECT_TRUE(KX_String() == KX_String(""));
    EXPECT_TRUE(KX_String().empty());
    // Equality compares the internal form, so the same letter given in two encodings is equal.
    EXPECT_TRUE(KX_String::create(eucA, eceEUC) == KX_String::create(sjisA, eceSJIS));
    EXPECT_FALSE(KX_String("a") < KX_String("a"));
}

TEST(KXStringCodecTest, ConvertsUtf8ThroughTheCodecs)
{
    cmdargstest::ProductEnvironment environment;
    // A command line for a known product sets up the codec registry.
    U_BPtr<C_CmdArgs> const args = cmdargstest::makeCmdArgs();
    std::string const utf8A = "\xe3\x81\x82";
    KX_String const text = KX_String::create("p/" + utf8A, eceUTF);
    EXPECT_EQ(text.get(eceEUC), "p/" + eucA);
    EXPECT_EQ(text.get(eceUTF), "p/" + utf8A);
    // The local encoding is set after the command line is built, so the forms without an explicit
    // encoding below read it as eceUTF.
    xantest::ScopedGlobalState::setLocalEncoding(eceUTF);
    EXPECT_EQ(KX_String::create(*args, utf8A).get(eceEUC), eucA);
    EXPECT_EQ(KX_String::create(*args, utf8A), KX_String::create(utf8A));
}

}  // namespace
