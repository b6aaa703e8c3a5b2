#include "reports/writer/XmlText.h"

#include "foundation/U_Utf8.h"
#include "frame/C_CmdArgs.h"
#include "frame/KX_String.h"
#include "i18n/KX_International.h"
#include "i18n/LocalEncoding.h"
#include "i18n/LosslessEucJp.h"

#include <array>

namespace {

char const replacementCharacter[] = "\xEF\xBF\xBD";

constexpr bool isAllowedAscii(unsigned char c)
{
    return c >= 0x20 ? c != 0x7F : (c == '\t' || c == '\n' || c == '\r');
}

// The entity that stands for a byte in a document, empty for a byte that stands for itself.
constexpr std::string_view entityOf(char c, XmlEscape escape)
{
    if (escape == XmlEscape::none)
        return {};
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\'':
            return escape == XmlEscape::attribute ? "&apos;" : "";
        case '"':
            return escape == XmlEscape::attribute ? "&quot;" : "";
        default:
            return {};
    }
}

void appendAscii(U_String& out, char c, XmlEscape escape)
{
    if (!isAllowedAscii(static_cast<unsigned char>(c)))
        return;
    std::string_view const entity = entityOf(c, escape);
    if (entity.empty())
        out += c;
    else
        out += entity;
}

// For each byte, a bit for each place where it stands for itself (bit n for XmlEscape n): an
// allowed ASCII byte that needs no entity there.
constexpr std::array<unsigned char, 256> plainBytes = [] {
    std::array<unsigned char, 256> plain{};
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        for (XmlEscape escape : {XmlEscape::none, XmlEscape::content, XmlEscape::attribute}) {
            if (isAllowedAscii(static_cast<unsigned char>(byte)) &&
                entityOf(static_cast<char>(byte), escape).empty())
                plain[byte] |= 1U << static_cast<unsigned>(escape);
        }
    }
    return plain;
}();

// Appends an ASCII text, runs of bytes that stand for themselves copied whole: most of a
// report's text is ASCII names and figures, and a byte at a time cost as much as the rest of
// writing it. False, with a part of the text appended, at the first byte above 0x7F.
bool appendAsciiText(U_String& out, std::string_view text, XmlEscape escape)
{
    unsigned const place = 1U << static_cast<unsigned>(escape);
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        auto const byte = static_cast<unsigned char>(text[at]);
        if ((plainBytes[byte] & place) != 0)
            continue;
        if (byte >= 0x80)
            return false;
        out.append(text.substr(from, at - from));
        appendAscii(out, text[at], escape);
        from = at + 1;
    }
    out.append(text.substr(from));
    return true;
}

bool isAllowedAbove127(char32_t code)
{
    // The C1 controls are as unwelcome in a report as the C0 ones.
    return code > 0x9F && code != 0xFFFE && code != 0xFFFF;
}

void appendUtf8(U_String& out, std::string_view utf8, XmlEscape escape)
{
    while (!utf8.empty()) {
        auto const lead = static_cast<unsigned char>(utf8.front());
        if (lead < 0x80) {
            appendAscii(out, utf8.front(), escape);
            utf8.remove_prefix(1);
            continue;
        }
        char32_t code = 0;
        std::size_t const length = decodeUtf8(utf8, code);
        if (length == 0) {
            out += replacementCharacter;
            utf8.remove_prefix(1);
            continue;
        }
        if (isAllowedAbove127(code))
            out.append(utf8.data(), length);
        utf8.remove_prefix(length);
    }
}

bool registryReady()
{
    return KX_International::EUC_Japan != 0 && KX_International::UTF_8 != 0;
}

// A run in the C locale keeps texts in UTF-8 inside rather than in EUC-JP (local file names stay
// the bytes they are), so they must not be converted from EUC-JP on the way out.
bool internalIsUtf8()
{
    return KX_International::Intermediate_Encoding == &KX_International::UTF_8;
}

// Such a run keeps its texts inside in the codeset its LANG names ("ja_JP.eucJP"), UTF-8 when it
// names none; a byte sequence that is not of that codeset becomes U+FFFD.
void appendCodesetText(U_String& out, std::string_view text, XmlEscape escape)
{
    unsigned const codeset = LangCodesetEncoding();
    if (codeset == KX_International::UTF_8) {
        appendUtf8(out, text, escape);
        return;
    }
    std::string utf8;
    // EUC-JP is read as the common Shift_JIS variant's EUC-JP form has it, which the codec alone
    // does not; texts taken as they are hold no carriers.
    if (codeset == KX_International::EUC_Japan)
        utf8 = eucJpToUtf8(text, EucJpOrigin::TakenAsIs);
    else
        KX_International::Translate(std::string(text), utf8, codeset, KX_International::UTF_8);
    appendUtf8(out, utf8, escape);
}

}  // namespace

U_String xmlEscape(U_String const& text)
{
    U_String out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string_view const entity = entityOf(text[at], XmlEscape::content);
        if (entity.empty())
            continue;
        out.append(text, from, at - from).append(entity);
        from = at + 1;
    }
    return out.append(text, from);
}

U_String sectionText(std::string_view internalText)
{
    U_String text;
    appendXmlText(text, internalText, XmlEscape::none);
    return text;
}

U_String truncateText(U_String const& text, unsigned limit)
{
    if (text.size() <= static_cast<std::size_t>(limit) + 2)
        return text;
    // A section's text is UTF-8 through and through: a character starts at every byte that
    // does not continue one.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "...";
}

void appendXmlText(U_String& out, std::string_view internalText, XmlEscape escape)
{
    std::size_t const start = out.size();
    if (appendAsciiText(out, internalText, escape))
        return;
    out.resize(start);
    // Without the encoding registry (a program that never built its command line) the bytes
    // are taken as UTF-8 and whatever is not is marked.
    if (!registryReady()) {
        appendUtf8(out, internalText, escape);
        return;
    }
    if (internalIsUtf8()) {
        appendCodesetText(out, internalText, escape);
        return;
    }
    U_String const utf8 = KX_String::convertString(U_String(internalText), eceEUC, eceUTF);
    appendUtf8(out, utf8, escape);
}

void appendLocalXmlText(U_String& out, std::string_view localText, XmlEscape escape)
{
    if (isAsciiText(localText) || !registryReady()) {
        appendXmlText(out, localText, escape);
        return;
    }
    ExtendedCharEncoding const local = C_CmdArgs::getLocalEncoding();
    // The C locale's texts are kept inside as the bytes they are.
    if (local == eceNone) {
        appendXmlText(out, localText, escape);
        return;
    }
    if (local == eceUTF) {
        appendUtf8(out, localText, escape);
        return;
    }
    // NUL has no place in a document and would end the text early in the conversion.
    U_String text;
    text.reserve(localText.size());
    for (char c : localText) {
        if (c != '\0')
            text += c;
    }
    appendXmlText(out, KX_String::convertString(text, local, eceEUC), escape);
}
