/*
 * Checks IdentifierFields, which takes names in the decoded identifier form apart into scope,
 * signature, short name, template list, parameter list and overload key, and answers predicates on
 * them. Most rows are written readably and pass through enc, which turns « » into the
 * template-list markers, [ ] into the parameter-list markers and | into the parameter separator.
 * The last two tests instead decode source-style words with getParsedString under a scoped
 * encoding and LANG. They then show each part again with P_MetIdentifier::getOutputString, so the
 * expected texts are in plain source spelling.
 */
#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"
#include "i18n/KX_International.h"
#include "postanalysis/IdentifierFields.h"
#include "support/GlobalState.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rows write the marker bytes as « » [ ] and |.
std::string enc(std::string const& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string const rest = text.substr(i);
        // rfind from position 0 tests whether the rest starts with the symbol. The symbol may take
        // more than one byte in the source, so i skips its other bytes on top of the loop's own
        // step.
        if (rest.rfind("«", 0) == 0) {
            result += '\x1C';
            i += std::string("«").size() - 1;
        } else if (rest.rfind("»", 0) == 0) {
            result += '\x1D';
            i += std::string("»").size() - 1;
        } else if (text[i] == '[') {
            result += '\x1A';
        } else if (text[i] == ']') {
            result += '\x1B';
        } else if (text[i] == '|') {
            result += '\x1E';
        } else {
            result += text[i];
        }
    }
    return result;
}

// The signature starts after the last "::" outside lists and braces, so "::{a::b}::c" has scope
// "::{a::b}". The short name keeps only the first template list, "f«int»" from "f«int»«char»[x]",
// and the identifier drops that list too. The overload key blanks the first parameter, so "[T|U]"
// becomes "[ |U]" and "[]" becomes "[ ]". A list left open, as in "::A«x", stops any split, so
// every field but scope and the two lists is the whole name.
TEST(IdentifierFieldsTest, SplitsNamesAtTheLastSeparatorOutsideListsAndGroups)
{
    struct Case {
        char const* name;
        char const* signature;
        char const* shortName;
        char const* identifier;
        char const* scope;
        char const* templateParams;
        char const* params;
        char const* overloadKey;
    } const cases[] = {
        {"::N::f[int]", "f[int]", "f", "f", "::N", "", "int", "::N::f[ ]"},
        {"::A«T»::B«U»::g«V»[T|U]", "g«V»[T|U]", "g«V»", "g", "::A«T»::B«U»", "«V»", "T|U",
         "::A«T»::B«U»::g«V»[ |U]"},
        {"::f«int»[int]", "f«int»[int]", "f«int»", "f", "", "«int»", "int", "::f«int»[ ]"},
        {"::N::S«int»::T", "T", "T", "T", "::N::S«int»", "", "", "::N::S«int»::T"},
        {"cfunc[int]", "cfunc[int]", "cfunc[int]", "cfunc[int]", "", "", "int", "cfunc[ ]"},
        {"::{a::b}::c", "c", "c", "c", "::{a::b}", "", "", "::{a::b}::c"},
        {"::N::f[a::b|c]::g", "g", "g", "g", "::N::f[a::b|c]", "", "", "::N::f[a::b|c]::g"},
        {"::N«a::b»::c", "c", "c", "c", "::N«a::b»", "", "", "::N«a::b»::c"},
        {"::N::f«int»«char»[x]", "f«int»«char»[x]", "f«int»", "f", "::N", "«int»", "x",
         "::N::f«int»«char»[ ]"},
        {"::N::@co@«int»[x]", "@co@«int»[x]", "@co@«int»", "@co@", "::N", "«int»", "x",
         "::N::@co@«int»[ ]"},
        {"::N::f@x[y]", "f@x[y]", "f@", "f@", "::N", "", "y", "::N::f@x[ ]"},
        {"::N::«x»", "«x»", "«x»", "", "::N", "«x»", "", "::N::«x»"},
        {"::A«x", "::A«x", "::A«x", "::A«x", "", "", "", "::A«x"},
        {"A::", ":", ":", ":", "A", "", "", "A::"},
        {"::N::f[]", "f[]", "f", "f", "::N", "", "", "::N::f[ ]"},
        {"::N::f[int|char]", "f[int|char]", "f", "f", "::N", "", "int|char", "::N::f[ |char]"},
        {"::x»y::z", "z", "z", "z", "::x»y", "", "", "::x»y::z"},
        // A stray closer flips the switch, so no separator is found before it.
        {"::N::a»b", "::N::a»b", "::N::a»b", "::N::a»b", "", "", "", "::N::a»b"},
        {"", "", "", "", "", "", "", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const name = enc(c.name);
        EXPECT_EQ(IdentifierFields::getSignature(name), enc(c.signature));
        EXPECT_EQ(IdentifierFields::getName(name), enc(c.shortName));
        EXPECT_EQ(IdentifierFields::getIdentifier(name), enc(c.identifier));
        EXPECT_EQ(IdentifierFields::getScope(name), enc(c.scope));
        EXPECT_EQ(IdentifierFields::getTemplateParams(name), enc(c.templateParams));
        EXPECT_EQ(IdentifierFields::getFunctionParams(name), enc(c.params));
        std::string const key = IdentifierFields::getOverloadFuncName(name);
        EXPECT_EQ(key, enc(c.overloadKey));
        // The key is a fixed point: taking the key of a key gives it back unchanged.
        EXPECT_EQ(IdentifierFields::getOverloadFuncName(key), key);
        // The forms with a type text ignore it.
        EXPECT_EQ(IdentifierFields::getName(name, "{s.x"), enc(c.shortName));
        EXPECT_EQ(IdentifierFields::getScope(name, "i"), enc(c.scope));
        EXPECT_EQ(IdentifierFields::getTemplateParams(name, "i"), enc(c.templateParams));
        EXPECT_EQ(IdentifierFields::getOverloadFuncName(name, "i"), enc(c.overloadKey));
    }
}

// A name has a template scope only when a list sits in its scope, not in its last component:
// "::N::S«int»::T" has one, "::f«int»[int]" has not. A name counts as extern "C" whenever it does
// not start with "::", which includes ":" and the empty name. It counts as dependent in the two
// rows whose last component is @ClassTempParam1 or @FuncTempParam.
TEST(IdentifierFieldsTest, Tests)
{
    struct Case {
        char const* name;
        bool templateScope;
        bool function;
        bool externC;
        bool dependent;
    } const cases[] = {
        {"::N::f[int]", false, true, false, false},
        {"::A«T»::B«U»::g«V»[T|U]", true, true, false, false},
        {"::f«int»[int]", false, true, false, false},
        {"::N::S«int»::T", true, false, false, false},
        {"cfunc[int]", false, true, true, false},
        {"::T::@ClassTempParam1", false, false, false, true},
        {"::f::@FuncTempParam", false, false, false, true},
        {":", false, false, true, false},
        {"", false, false, true, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const name = enc(c.name);
        EXPECT_EQ(IdentifierFields::isTemplateScope(name), c.templateScope);
        EXPECT_EQ(IdentifierFields::isTemplateScope(name, "x"), c.templateScope);
        EXPECT_EQ(IdentifierFields::isIdFunc(name), c.function);
        EXPECT_EQ(IdentifierFields::isExternC(name), c.externC);
        EXPECT_EQ(IdentifierFields::isDpdtName(name), c.dependent);
    }
}

// Every closed template list goes, an unclosed one stays, and a stray closer before any opener is
// kept, so "::A«x»::B«y" becomes "::A::B«y". The result is compared with P_createUniqueStr because
// the stripped name comes back interned.
TEST(IdentifierFieldsTest, StripsEveryClosedTemplateListAndInterns)
{
    struct Case {
        char const* name;
        char const* stripped;
    } const cases[] = {
        {"::A«T»::B«U»::g«V»[T|U]", "::A::B::g[T|U]"},
        {"::A«x", "::A«x"},
        {"::A«x»::B«y", "::A::B«y"},
        {"»::A«x»", "»::A"},
        {"", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdentifierFields::stripTemplateParams(enc(c.name)),
                  P_createUniqueStr(enc(c.stripped).c_str()));
    }
}

// getParsedString turns parentheses and commas into the marker form, and getFullname turns the
// marker form back into "<T>" and "(int,char)". Both results match the interned strings.
TEST(IdentifierFieldsTest, ParsesRecordWordsAndShowsNames)
{
    EXPECT_EQ(IdentifierFields::getParsedString("::N::f(int,char)"),
              P_createUniqueStr(enc("::N::f[int|char]").c_str()));
    EXPECT_EQ(IdentifierFields::getFullname(enc("::N::f«T»[int|char]").c_str()),
              P_createUniqueStr("::N::f<T>(int,char)"));
}

// The bytes of the identifier form's markers stand inside many characters: 名 (E5 90 8D) and ċ
// (C4 8B) in UTF-8, half-width kana (8E), JIS X 0212 characters (8F) and carriers (8F 90..9F)
// in EUC-JP. Only the markers the decoder put structure the name; every character is shown as
// it was given.
TEST(IdentifierFieldsTest, TakesNamesApartAroundCharactersThatHoldMarkerBytes)
{
    std::string const kana = "\x8E\xB6";               // ｶ
    std::string const supplementary = "\x8F\xB0\xA1";  // a JIS X 0212 character
    std::string const euro = "\x8F\x90\x90\x92\x90\x9A\x9C";
    std::string const sun = "\xC6\xFC";  // 日
    struct Case {
        bool utf8Inside;
        std::string word;
        std::string scope;
        std::string overload;
        std::string params;
    } const cases[] = {
        {true, "ns::K\u540D<int>::f\u540D(\u010B,\u00E9)", "ns::K\u540D<int>",
         "ns::K\u540D<int>::f\u540D( ,\u00E9)", "\u010B,\u00E9"},
        {true, "ns::\u540D::g\u010B", "ns::\u540D", "ns::\u540D::g\u010B", ""},
        {true, "\u20AC::h(\U0001F600,\u301C)", "\u20AC", "\u20AC::h( ,\u301C)",
         "\U0001F600,\u301C"},
        {false, "ns::K" + kana + "::f(" + sun + "," + kana + ")", "ns::K" + kana,
         "ns::K" + kana + "::f( ," + kana + ")", sun + "," + kana},
        {false, supplementary + "::g(int," + euro + ")", supplementary,
         supplementary + "::g( ," + euro + ")", "int," + euro},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.word);
        // Each row gets its own global encoding state and LANG, both undone when the row ends. The
        // UTF-8 rows run with eceNone and UTF8_Intermediate on; the EUC-JP rows run with eceUTF
        // and it off.
        xantest::ScopedGlobalState const state(c.utf8Inside ? eceNone : eceUTF);
        xantest::ScopedEnv const lang("LANG", c.utf8Inside ? "C.UTF-8" : "ja_JP.UTF-8");
        xantest::installBareProduct("brixpp");
        KX_International::UTF8_Intermediate(c.utf8Inside);
        U_String const decoded = IdentifierFields::getParsedString(c.word);
        auto const shown = [](U_String const& text) {
            return P_MetIdentifier::getOutputString(text);
        };
        // Decoding and showing again gives the word byte for byte, so no character's bytes were
        // taken as a marker or changed.
        EXPECT_EQ(shown(decoded), c.word);
        EXPECT_EQ(shown(IdentifierFields::getScope(decoded)), c.scope);
        EXPECT_EQ(shown(IdentifierFields::getOverloadFuncName(decoded)), c.overload);
        EXPECT_EQ(shown(IdentifierFields::getFunctionParams(decoded)), c.params);
        // In these rows a name is a function exactly when it has parameters to show.
        EXPECT_EQ(IdentifierFields::isIdFunc(decoded), !c.params.empty());
    }
}

// Bytes that are no valid text of the run's encoding stay bytes of the name: they never take a
// marker's place nor hide one, and a component is taken apart the same whatever its first
// character.
TEST(IdentifierFieldsTest, TakesNamesApartWhateverBytesTheyHold)
{
    // The last row's only component follows the leading "::", so its scope is empty and its name
    // keeps its "<T>" list.
    struct Case {
        ExtendedCharEncoding local;
        char const* lang;
        std::string word;
        std::string scope;
        std::string name;
        std::string params;
    } const cases[] = {
        // A lead byte without its continuation just before "(".
        {eceNone, "C.UTF-8", "::prj::m001::Buffer1::getLimit\xC4(bool,int)", "::prj::m001::Buffer1",
         "getLimit\xC4", "bool,int"},
        // UTF-8 in a name of a run that keeps its texts in EUC-JP.
        {eceEUC, "ja_JP.eucJP", "ns::value\u95A2\u6570(int)", "ns", "value\u95A2\u6570", "int"},
        {eceEUC, "ja_JP.eucJP", "ns::f\u95A2\u6570(int,\xA1)", "ns", "f\u95A2\u6570", "int,\xA1"},
        // Components that begin outside ASCII.
        {eceNone, "C.UTF-8", "::\u65E5\u672C::f(int)", "::\u65E5\u672C", "f", "int"},
        {eceNone, "C.UTF-8", "::ns::\u0108ox4<T>::m(x)", "::ns::\u0108ox4<T>", "m", "x"},
        {eceNone, "C.UTF-8",
         "::\u6700\u5927"
         "5<T>(T,T)",
         "",
         "\u6700\u5927"
         "5<T>",
         "T,T"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.word);
        // Each row pairs a local encoding with a matching LANG, eceNone with C.UTF-8 and eceEUC
        // with ja_JP.eucJP, and UTF8_Intermediate is on only with eceNone.
        xantest::ScopedGlobalState const state(c.local);
        xantest::ScopedEnv const lang("LANG", c.lang);
        xantest::installBareProduct("brixpp");
        KX_International::UTF8_Intermediate(c.local == eceNone);
        U_String const decoded = IdentifierFields::getParsedString(c.word);
        auto const shown = [](U_String const& text) {
            return P_MetIdentifier::getOutputString(text);
        };
        EXPECT_EQ(shown(decoded), c.word);
        EXPECT_EQ(shown(IdentifierFields::getScope(decoded)), c.scope);
        EXPECT_EQ(shown(IdentifierFields::getName(decoded)), c.name);
        EXPECT_EQ(shown(IdentifierFields::getFunctionParams(decoded)), c.params);
        // Every row is a function, whatever bytes surround its "(".
        EXPECT_TRUE(IdentifierFields::isIdFunc(decoded));
    }
}

}  // namespace
