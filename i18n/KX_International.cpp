/*
 * Gives two encoding registries a single numbering: the Qt-based registry keeps its own numbers,
 * and the in-house encodings follow at fixed distances above that registry's total. Initialize
 * builds both registries, keeps them in function-local holders, and fills the public static
 * numbers from them. Every member that reaches a registry dereferences those holders, so
 * Initialize must run before any of them, and until then every static number reads 0. EUC-JP and
 * Shift_JIS have Qt numbers but are still converted in-house.
 */
#include "i18n/KX_International.h"

#include "i18n/AsciiCase.h"
#include "i18n/KX_International_COTS.h"
#include "i18n/KX_International_Sets.h"

#include <iterator>
#include <memory>

unsigned KX_International::ASCII = 0;
unsigned KX_International::UTF_8 = 0;
unsigned KX_International::UTF_16 = 0;
unsigned KX_International::EUC_Japan = 0;
unsigned KX_International::Shift_JIS = 0;
unsigned KX_International::Old_JIS = 0;
unsigned KX_International::NEC_JIS = 0;
unsigned KX_International::New_JIS = 0;
// Points at the variable rather than copying its value, so a switch made before Initialize still
// sees the numbers that install fills in later.
unsigned* KX_International::Intermediate_Encoding = &KX_International::EUC_Japan;

namespace {

std::unique_ptr<KX_International_COTS>& heldCots()
{
    static std::unique_ptr<KX_International_COTS> held;
    return held;
}

std::unique_ptr<KX_International_In_House>& heldInHouse()
{
    static std::unique_ptr<KX_International_In_House> held;
    return held;
}

using InHouse = KX_International_In_House;

// In-house values by their distance above the Qt numbers: NEC JIS comes before New JIS there.
constexpr InHouse::KX_Encoding aboveQt[] = {InHouse::Invalid, InHouse::ShiftJIS, InHouse::EUCJP,
                                            InHouse::OldJIS,  InHouse::NECJIS,   InHouse::NewJIS};

unsigned qtTotal()
{
    return heldCots()->Total_Encodings();
}

void install(std::unique_ptr<KX_International_COTS> cots,
             std::unique_ptr<KX_International_In_House> inHouse)
{
    heldCots() = std::move(cots);
    heldInHouse() = std::move(inHouse);
    KX_International_COTS const& set = *heldCots();
    KX_International::ASCII = set.Encoding("latin1");
    KX_International::UTF_8 = set.Encoding("UTF-8");
    KX_International::UTF_16 = set.Encoding("UTF-16");
    KX_International::EUC_Japan = set.Encoding("EUC-JP");
    KX_International::Shift_JIS = set.Encoding("Shift_JIS");
    // Old, NEC and New JIS sit 3, 4 and 5 above the total, the same places their in-house values
    // hold in aboveQt; with a total of 100, NEC JIS is 104.
    KX_International::Old_JIS = qtTotal() + 3;
    KX_International::NEC_JIS = qtTotal() + 4;
    KX_International::New_JIS = qtTotal() + 5;
}

}  // namespace

KX_International_COTS& International_Sets::Cots()
{
    return *heldCots();
}

void KX_International::Initialize(C_CmdArgs const& args)
{
    auto cots = std::make_unique<KX_International_COTS>(args);
    install(std::move(cots), std::make_unique<KX_International_In_House>(args));
}

unsigned KX_International::Total_Encodings()
{
    return qtTotal() + heldInHouse()->Total_Encodings();
}

bool KX_International::Is_COTS(unsigned encoding)
{
    return encoding <= qtTotal();
}

bool KX_International::Is_In_House(unsigned encoding)
{
    // The Qt numbers of EUC-JP and Shift_JIS count as in-house too, because In_House_Encoding maps
    // exactly those two below the total.
    return encoding > qtTotal() || encoding == EUC_Japan || encoding == Shift_JIS;
}

KX_International_In_House::KX_Encoding KX_International::In_House_Encoding(unsigned encoding)
{
    if (encoding <= qtTotal()) {
        if (encoding == Shift_JIS)
            return InHouse::ShiftJIS;
        return encoding == EUC_Japan ? InHouse::EUCJP : InHouse::Invalid;
    }
    // Distance 0 maps to Invalid, and any distance past the table's end also gives Invalid.
    unsigned const above = encoding - qtTotal();
    return above < std::size(aboveQt) ? aboveQt[above] : InHouse::Invalid;
}

unsigned KX_International::Encoding(KX_International_In_House::KX_Encoding value)
{
    // Starting at 1 means Invalid is never given a number. In-house ShiftJIS and EUCJP get the
    // numbers 1 and 2 above the total, not their Qt numbers.
    for (unsigned above = 1; above < std::size(aboveQt); ++above) {
        if (aboveQt[above] == value)
            return qtTotal() + above;
    }
    return Invalid_Encoding;
}

std::string KX_International::Codec_Name(std::string name)
{
    struct ShortName {
        char const* shortName;
        char const* codecName;
    };
    static constexpr ShortName shortNames[] = {
        {"ASC", "latin1"},
        {"EUC", "EUC-JP"},
        {"NEWJ", "New-JIS-X-0208-version-1983"},
        {"NECJ", "NEC-JIS-version-1978"},
        {"OLDJ", "Old-JIS-C-6226-version-1978"},
        {"SJ", "Shift_JIS"},
        {"LOC", "UTF-8"},
    };
    // Short names match in any ASCII case, so "sj" gives "Shift_JIS"; any other name is returned
    // as it came.
    std::string const upper = asciiUpperCased(name);
    for (auto const& row : shortNames) {
        if (upper == row.shortName)
            return row.codecName;
    }
    return name;
}

unsigned KX_International::Encoding(std::string name)
{
    std::string const codecName = Codec_Name(name);
    // A Qt number of 0 is taken as no match, and the in-house registry is asked instead.
    if (unsigned const number = heldCots()->Encoding(codecName))
        return number;
    return Encoding(heldInHouse()->Encoding(codecName));
}

std::string KX_International::Name(unsigned encoding)
{
    if (encoding <= qtTotal())
        return heldCots()->Name(encoding);
    return KX_International_In_House::Name(In_House_Encoding(encoding));
}

unsigned KX_International::Legacy_Encoding(ExtendedCharEncoding kind)
{
    switch (kind) {
        case eceNone:
            return ASCII;
        case eceEUC:
            return EUC_Japan;
        case eceSJIS:
            return Shift_JIS;
        case eceOldJIS:
            return Old_JIS;
        case eceNewJIS:
            return New_JIS;
        case eceNECJIS:
            return NEC_JIS;
        case eceUTF:
            return UTF_8;
        case eceInvalid:
            break;
    }
    // eceInvalid, and any value outside the listed cases, gives Invalid_Encoding.
    return Invalid_Encoding;
}

void KX_International::UTF8_Intermediate(bool utf8)
{
    Intermediate_Encoding = utf8 ? &UTF_8 : &EUC_Japan;
}

unsigned KX_International::Locale_Encoding(U_String const& language)
{
    // The codec is updated from the language first, so the static query reports the encoding that
    // update chose.
    heldCots()->Update_Codec_From_LANG(language);
    return KX_International_COTS::Locale_Encoding();
}

std::string KX_International::LanguageCountryCode()
{
    return heldCots()->LanguageCountryCode();
}
