#include "frame/KX_String.h"
#include "i18n/TextCharacters.h"
#include "template_usage/scanner/LiteralText.h"
#include "template_usage/scanner/ZSourceFileException.h"
#include "template_usage/scanner/Zdata.h"
#include "template_usage/scanner/Zgen.h"
#include "template_usage/scanner/Zparse.h"

#include <cstddef>

// Defined together, in this order, so that they are built and destroyed in a known order.
std::map<U_String, std::vector<U_String>> Zdata::all_files_source;
std::map<U_String, std::vector<U_String>> Zdata::all_files_clean_source;
std::map<U_String, std::vector<CommentToken>> Zdata::all_files_comments;
std::map<U_String, FileTokens> Zdata::all_files_tokens;
std::map<U_String, PPFileTokens> Zdata::all_pp_files_tokens;
std::map<U_String, LinenoIndex> Zdata::all_lineno_lookups;
U_String Zdata::cmd_line_cfile;
U_String Zdata::cmd_line_pp_file;

namespace {

enum class Mode { code, blockComment, stringLiteral, charLiteral };

// The position of the next byte from `from` on that may open a comment or literal in code. No
// byte of a character outside ASCII is a "/" or a quote, so the bytes between are passed over
// whole.
std::size_t nextInCode(U_String const& line, std::size_t from, bool literals)
{
    std::size_t const size = line.size();
    while (from < size) {
        char const c = line[from];
        if (c == '/' || (literals && (c == '"' || c == '\'')))
            break;
        ++from;
    }
    return from;
}

// One blanking pass over a whole list: a comment or literal left open at a line end goes on
// over the next lines. A literal is read by the characters of the local encoding, so that a
// trail byte 0x5C of Shift_JIS escapes no quote.
void blankComments(std::vector<U_String>& lines, bool blankLiterals)
{
    TextCharacters const characters = TextCharacters::local();
    Mode mode = Mode::code;
    bool escaped = false;
    bool continued = false;
    for (U_String& line : lines) {
        if (continued) {
            continued = Zparse::match_trailing_backslash_and_whitespace(line);
            line.assign(line.size(), ' ');
            continue;
        }
        std::size_t const size = line.size();
        std::size_t i = 0;
        while (i < size) {
            char const c = line[i];
            // No delimiter is formed across a line end.
            char const next = i + 1 < size ? line[i + 1] : '\n';
            switch (mode) {
                case Mode::blockComment:
                    if (c == '*' && next == '/') {
                        mode = Mode::code;
                        i += 2;
                    } else {
                        // No byte of a character outside ASCII is a "*": the comment's text is
                        // blanked whole up to the next one.
                        std::size_t const star = line.find('*', i + 1);
                        std::size_t const end = star == U_String::npos ? size : star;
                        line.replace(i, end - i, end - i, ' ');
                        i = end;
                    }
                    break;
                case Mode::stringLiteral:
                case Mode::charLiteral: {
                    // The literal's text is blanked whole, up to its closing quote or the line's
                    // end.
                    char const quote = mode == Mode::stringLiteral ? '"' : '\'';
                    std::size_t const close =
                        closingQuote({line.data() + i, size - i}, quote, escaped, characters);
                    std::size_t const end = close == U_String::npos ? size : i + close;
                    line.replace(i, end - i, end - i, ' ');
                    if (close != U_String::npos)
                        mode = Mode::code;
                    i = end + 1;
                    break;
                }
                case Mode::code:
                    if (c == '/' && next == '*') {
                        mode = Mode::blockComment;
                        i += 2;
                    } else if (c == '/' && next == '/') {
                        // Asked before the comment text is blanked, so that the line's real end is
                        // seen.
                        continued = Zparse::match_trailing_backslash_and_whitespace(line);
                        line.replace(i + 2, U_String::npos, size - i - 2, ' ');
                        i = size;
                    } else if (blankLiterals && (c == '"' || c == '\'')) {
                        mode = c == '"' ? Mode::stringLiteral : Mode::charLiteral;
                        ++i;
                    } else {
                        i = nextInCode(line, i + 1, blankLiterals);
                    }
                    break;
            }
        }
    }
}

}  // namespace

std::vector<U_String>& Zdata::get_raw_file(U_String const& file)
{
    auto const found = all_files_source.find(file);
    if (found != all_files_source.end())
        return found->second;
    U_String const localName = KX_String::create(file, eceEUC).get();
    ZSourceFileException::requireExisting(localName);
    // The lines move into the cache: a large source is held once.
    return all_files_source.emplace(file, Zgen::load_file_as_ustringlist(file)).first->second;
}

std::vector<U_String>& Zdata::get_clean_raw_file(U_String const& file)
{
    auto const found = all_files_clean_source.find(file);
    if (found != all_files_clean_source.end())
        return found->second;
    std::vector<U_String> lines = get_raw_file(file);
    clean_comments(&lines);
    return all_files_clean_source.emplace(file, std::move(lines)).first->second;
}

void Zdata::clean_comments(std::vector<U_String>* lines)
{
    blankComments(*lines, true);
}

void Zdata::clean_comments_not_strings(std::vector<U_String>* lines)
{
    blankComments(*lines, false);
}

U_String Zdata::clean_comments_from_line(U_String const& line)
{
    std::vector<U_String> lines{line};
    clean_comments_not_strings(&lines);
    return std::move(lines.front());
}
