#include "reports/options/PersonSettingsListing.h"

#include "foundation/U_ErrorText.h"
#include "foundation/U_Exception.h"
#include "frame/KX_TemporaryFile.h"
#include "i18n/TextCharacters.h"
#include "options/C_OptionDisplay.h"
#include "reports/options/ProductOptionValues.h"
#include "reports/writer/Xutil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <string_view>

namespace PersonSettingsListing {

char const* const TEMP_FILE_PREFIX = "xmlreports_setting_tmp";

namespace {

constexpr std::size_t LINE_WIDTH = 66;
constexpr char const* WORD_CHARACTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.%";
U_String const PIECE_INDENT(24, ' ');
U_String const CONTINUATION_INDENT(25, ' ');

// The names under which the registry lists the personality options.
constexpr char const* PRODUCT_OPTION_NAMES[] = {"-po", "-xanoption", "-prodoption", "-ko",
                                                "-brixppoption"};

bool startsWith(U_String const& text, char const* prefix)
{
    return text.compare(0, U_String::traits_type::length(prefix), prefix) == 0;
}

bool isProductOptionLine(U_String const& line)
{
    return std::any_of(std::begin(PRODUCT_OPTION_NAMES), std::end(PRODUCT_OPTION_NAMES),
                       [&](char const* name) { return startsWith(line, name); });
}

bool onlyBlanks(U_String const& text)
{
    return text.find_first_not_of(' ') == U_String::npos;
}

// A value of the personality options belongs to the group before its first "::"; the blanks
// of the listing's ", " before it are not part of the group.
bool isDropped(U_String const& piece, std::vector<U_String> const& droppedGroups)
{
    U_String group = piece.substr(0, piece.find("::"));
    std::size_t start = group.find_first_not_of(' ');
    group.erase(0, start == U_String::npos ? group.size() : start);
    return group.empty() ||
           std::find(droppedGroups.begin(), droppedGroups.end(), group) != droppedGroups.end();
}

std::vector<U_String> splitAtCommas(U_String const& text)
{
    return Xutil::split_string_allowing_specific_quoted_terms(",", text, '"');
}

// The pieces of the personality options that stay: a value of a dropped group goes whole, the
// commas of its list included. The first piece holds the option's name too, so its value stays
// whatever its group.
std::vector<U_String> selectedProductOptionPieces(U_String const& line,
                                                  std::vector<U_String> const& droppedGroups)
{
    std::vector<U_String> pieces;
    for (U_String const& value : ProductOptionValues::split(line)) {
        std::vector<U_String> valuePieces = splitAtCommas(value);
        if (valuePieces.empty() ||
            (!pieces.empty() && isDropped(valuePieces.front(), droppedGroups)))
            continue;
        pieces.insert(pieces.end(), std::make_move_iterator(valuePieces.begin()),
                      std::make_move_iterator(valuePieces.end()));
    }
    return pieces;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LineBuffer {
    char* data = nullptr;
    std::size_t capacity = 0;
    ~LineBuffer() { std::free(data); }
};

// The last byte, at most at limit, after which a line may break: the end of a character other
// than a word character. A character outside ASCII is no word character, but a line never breaks
// inside it. The listing is in the local encoding.
std::size_t lastBreak(U_String const& text, TextCharacters const& characters, std::size_t limit)
{
    std::string_view const word(WORD_CHARACTERS);
    std::size_t found = U_String::npos;
    for (std::size_t at = 0; at <= limit && at < text.size();) {
        std::size_t const length = characters.length(std::string_view(text).substr(at));
        if (at + length - 1 > limit)
            break;
        if (length > 1 || word.find(text[at]) == std::string_view::npos)
            found = at + length - 1;
        at += length;
    }
    return found;
}

}  // namespace

void writeLine(SettingsLineSink& sink, U_String const& text)
{
    TextCharacters const characters = TextCharacters::local();
    U_String rest = text;
    U_String prefix;
    while (rest.size() > LINE_WIDTH - prefix.size()) {
        std::size_t const limit = LINE_WIDTH - prefix.size();
        std::size_t breakAt = lastBreak(rest, characters, limit);
        if (breakAt == U_String::npos)
            break;
        // A break inside the indentation would give a line of nothing but blanks.
        if (breakAt <= prefix.size())
            breakAt = characters.cut(rest, limit + 1) - 1;
        U_String piece = rest.substr(0, breakAt + 1);
        if (!prefix.empty() || !onlyBlanks(piece))
            sink.line(prefix + piece);
        rest.erase(0, breakAt + 1);
        prefix = CONTINUATION_INDENT;
    }
    if (!rest.empty())
        sink.line(prefix + rest);
}

void writeListingLine(SettingsLineSink& sink, U_String const& line,
                      std::vector<U_String> const& droppedGroups)
{
    // The message format holds commas of its own: it is one value.
    if (startsWith(line, "-format")) {
        writeLine(sink, line);
        return;
    }
    std::vector<U_String> pieces = isProductOptionLine(line)
                                       ? selectedProductOptionPieces(line, droppedGroups)
                                       : splitAtCommas(line);
    // The blank after a list's closing ", " is no value.
    if (pieces.size() >= 2 && onlyBlanks(pieces.back()))
        pieces.pop_back();
    if (pieces.size() == 1) {
        writeLine(sink, pieces.front());
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        U_String text = i == 0 ? pieces[i] : PIECE_INDENT + pieces[i];
        if (i + 1 < pieces.size())
            text += ",";
        writeLine(sink, text);
    }
}

void write(SettingsLineSink& sink, U_String const& outputDirectory,
           std::vector<U_String> const& droppedGroups)
{
    // Without a name where the file system allows; else a name of its own, made with O_EXCL
    // under its entry for the fatal-signal handler: a link planted under the name is not
    // followed, and two runs writing into one directory do not read each other's listing.
    KX_TemporaryFile const listing(outputDirectory,
                                   (U_String(TEMP_FILE_PREFIX) + "XXXXXX").c_str());
    std::unique_ptr<std::FILE, FileCloser> file(listing.stream("w+"));
    if (!file) {
        std::cerr << "Failed to get personality settings" << std::endl;
        return;
    }
    argDisplaySettings(file.get());
    // Read back through the same descriptor, so that what is read is what was written here. A
    // listing cut short (a full disk, the file-size limit) would leave the section without it
    // and pass for a good run.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()) ||
        std::fseek(file.get(), 0, SEEK_SET) != 0) {
        int const cause = errno;
        throw U_StatusException(U_StatusException::fileFailure,
                                "Cannot write the personality settings into a temporary file in '" +
                                    outputDirectory + "'" + U_ErrorCause(cause));
    }

    sink.blockStart();
    LineBuffer buffer;
    for (;;) {
        ssize_t length = ::getline(&buffer.data, &buffer.capacity, file.get());
        if (length < 0)
            break;
        U_String line(buffer.data, static_cast<std::size_t>(length));
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        writeListingLine(sink, line, droppedGroups);
    }
    sink.blockEnd();
}

}  // namespace PersonSettingsListing
