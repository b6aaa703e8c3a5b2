#pragma once

#include "foundation/U_String.h"

#include <cstdint>
#include <fstream>
#include <vector>

// Text and file helpers of the source fragment scanner. Texts are bytes: no operation here knows
// an encoding or asks the locale, so EUC-JP, Shift_JIS and UTF-8 pass through byte for byte.
class Zgen {
public:
    Zgen() = delete;

    static U_String Image(long value);
    static U_String Rtrim(U_String const& text, U_String const& set);
    static U_String Ltrim(U_String const& text, U_String const& set);
    static U_String Trim(U_String const& text, U_String const& set);
    static void Global_Replace(U_String& text, U_String const& search, U_String const& replacement);
    // A to Z only: a locale that maps "I" outside ASCII must not change a source's bytes.
    static U_String ustring_lower(U_String const& text);
    static U_String Expand_Tabs(U_String const& text, int width);
    static bool files_are_same(U_String const& first, U_String const& second);

    static std::vector<U_String> split_string_simple(U_String const& separator,
                                                     U_String const& text, int limit);
    static int search(std::vector<U_String> const& list, U_String const& text, int first, int last);

    // The lines of a regular file, without line feeds and trailing carriage returns, and with
    // `permissions` the permission bits of the file read; a file of size 0 gives none and is not
    // read. Throws ZSourceFileException when the file cannot be opened,
    // U_StatusException::cannotRead when it fails part way.
    static std::vector<U_String> load_file_as_ustringlist(U_String const& filename,
                                                          unsigned* permissions = nullptr);
    // The size of the file behind the stream; the read position is left where it was.
    static std::int64_t fstream_size(std::ifstream& stream);
    static U_String Chomp(U_String const& text);
};
