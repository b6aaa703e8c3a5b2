#pragma once

#include "foundation/U_String.h"
#include "i18n/ExtendedCharEncoding.h"
#include "i18n/KX_International_In_House.h"

#include <iosfwd>
#include <memory>
#include <string>

class C_CmdArgs;
class KX_International_COTS;

// One numbering of every encoding that the system can convert: 0 the invalid entry, 1..T the Qt
// codecs in Qt's order, T+1..T+5 the in-house Japanese converters. Translations pick the
// converter set for each pair of numbers and join the two sets through EUC-JP.
class KX_International {
public:
    KX_International() = delete;

    static constexpr unsigned Invalid_Encoding = ~0u;

    static unsigned ASCII;
    static unsigned UTF_8;
    static unsigned UTF_16;
    static unsigned EUC_Japan;
    static unsigned Shift_JIS;
    static unsigned Old_JIS;
    static unsigned NEC_JIS;
    static unsigned New_JIS;
    // Points at UTF_8 or EUC_Japan; read through the pointer at the moment of use.
    static unsigned* Intermediate_Encoding;

    // Builds both converter sets (the Qt set checks its codecs: C_ConfigurationException
    // "Cannot find translation codec: ..." when one is missing) and sets the numbers above.
    static void Initialize(C_CmdArgs const& args);

    static unsigned Total_Encodings();
    static bool Is_COTS(unsigned encoding);
    static bool Is_In_House(unsigned encoding);
    static KX_International_In_House::KX_Encoding In_House_Encoding(unsigned encoding);
    static unsigned Encoding(KX_International_In_House::KX_Encoding value);
    static unsigned Encoding(std::string name);
    static std::string Codec_Name(std::string name);
    static std::string Name(unsigned encoding);
    static unsigned Legacy_Encoding(ExtendedCharEncoding kind);
    static void UTF8_Intermediate(bool utf8);
    static unsigned Locale_Encoding(U_String const& language);
    static std::string LanguageCountryCode();

    // Conversions between any two numbers; false when the text could not be converted.
    static bool Translate(std::string const& in, std::string& out, unsigned from, unsigned to);
    static bool Translate_File(std::string const& source, std::string const& destination,
                               unsigned from, unsigned to);
    // sourceOpened is cleared when the source cannot be read, destinationOpened when the
    // destination cannot be created or written.
    static bool Translate_File(std::string const& source, std::string const& destination,
                               unsigned from, unsigned to, bool& sourceOpened,
                               bool& destinationOpened);
    static bool Output_File(std::string const& source, std::ostream& out, unsigned from,
                            unsigned to);
};
