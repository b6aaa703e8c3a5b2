#include "i18n/TextCharacters.h"

#include "foundation/U_Utf8.h"
#include "frame/C_CmdArgs.h"
#include "i18n/KX_International.h"
#include "i18n/LocalEncoding.h"
#include "i18n/LosslessEucJp.h"
#include "i18n/ShiftJisBytes.h"

namespace {

using Division = TextCharacters::Division;

bool registryReady()
{
    return KX_International::EUC_Japan != 0 && KX_International::UTF_8 != 0;
}

Division divisionOfCodeset(unsigned codeset)
{
    if (codeset == KX_International::UTF_8)
        return Division::Utf8;
    if (codeset == KX_International::EUC_Japan)
        return Division::EucJp;
    return codeset == KX_International::Shift_JIS ? Division::ShiftJis : Division::Bytes;
}

std::size_t utf8Length(std::string_view text)
{
    char32_t code = 0;
    return decodeUtf8(text, code);
}

}  // namespace

TextCharacters TextCharacters::local()
{
    // Without the encoding registry (a program that never built its command line) texts are
    // taken as UTF-8, as the section writer takes them.
    if (!registryReady())
        return TextCharacters(Division::Utf8);
    switch (C_CmdArgs::getLocalEncoding()) {
        case eceUTF:
            return TextCharacters(Division::Utf8);
        case eceEUC:
            return TextCharacters(Division::EucJp);
        case eceSJIS:
            return TextCharacters(Division::ShiftJis);
        default:
            break;
    }
    // Outside the Japanese encodings local texts are in the codeset LANG names; until the run
    // has chosen to keep that codeset inside too, they are taken as EUC-JP.
    if (KX_International::Intermediate_Encoding != &KX_International::UTF_8)
        return TextCharacters(Division::EucJp);
    return TextCharacters(divisionOfCodeset(LangCodesetEncoding()));
}

std::size_t TextCharacters::characterLengthOutsideAscii(std::string_view text) const
{
    if (text.empty())
        return 0;
    // Neither UTF-8 nor EUC-JP has a character of one byte above 0x7F.
    switch (m_division) {
        case Division::Utf8:
            return utf8Length(text);
        case Division::EucJp: {
            std::size_t const length = eucJpCharacterLength(text);
            return length >= 2 ? length : 0;
        }
        case Division::ShiftJis:
            return beginsShiftJisCharacter(text) ? shiftJisCharacterLength(text) : 0;
        case Division::Bytes:
            break;
    }
    return 0;
}

std::size_t TextCharacters::cut(std::string_view text, std::size_t limit) const
{
    if (text.size() <= limit)
        return text.size();
    std::size_t end = 0;
    for (;;) {
        std::size_t const next = end + length(text.substr(end));
        if (next > limit)
            return end;
        end = next;
    }
}

std::size_t TextCharacters::find(std::string_view text, char ascii) const
{
    std::size_t at = text.find(ascii);
    if (m_division == Division::ShiftJis) {
        while (at != std::string_view::npos && endsShiftJisPair(text, at))
            at = text.find(ascii, at + 1);
    }
    return at;
}
