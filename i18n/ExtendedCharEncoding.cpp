/*
 * Maps the encoding option's text to an ExtendedCharEncoding, sets the locale from LANG, and names
 * encodings for messages.
 */
#include "i18n/ExtendedCharEncoding.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

struct OptionValue {
    char const* text;
    ExtendedCharEncoding encoding;
};

// Values match only by exact, case-sensitive comparison, so "euc" is no encoding and comes out as
// eceInvalid.
constexpr OptionValue optionValues[] = {
    {"ASC", eceNone},    {"EUC", eceEUC}, {"NEWJ", eceNewJIS}, {"OLDJ", eceOldJIS},
    {"NECJ", eceNECJIS}, {"SJ", eceSJIS}, {"UTF", eceUTF},
};

}  // namespace

ExtendedCharEncoding GetArgEncodingExtendedCharEncoding(char const* value)
{
    // An option never given means the same as "ASC".
    if (value == nullptr)
        return eceNone;
    for (auto const& row : optionValues) {
        if (std::strcmp(value, row.text) == 0)
            return row.encoding;
    }
    // "LOC" prints a notice on stdout each time it is given, and is then read as UTF.
    if (std::strcmp(value, "LOC") == 0) {
        std::cout << "*** FAIL: LOC will be deleted for the final release - only keeping to aid "
                     "short term testing"
                  << std::endl;
        return eceUTF;
    }
    return eceInvalid;
}

char* SetLocaleToLocalEncoding()
{
    return std::setlocale(LC_ALL, std::getenv("LANG"));
}

char const* GetExtendedCharEncodingName(ExtendedCharEncoding encoding)
{
    switch (encoding) {
        case eceInvalid:
            return "eceInvalid";
        case eceNone:
            return "eceNone";
        case eceEUC:
            return "eceEUC";
        case eceSJIS:
            return "eceSJIS";
        case eceOldJIS:
            return "eceOldJIS";
        case eceNewJIS:
            return "eceNewJIS";
        case eceNECJIS:
            return "eceNECJIS";
        case eceUTF:
            return "eceUTF";
    }
    // Reached for an int carried through the enum's fixed type that is none of its values.
    return "Unknown Endcoding Kind";
}
