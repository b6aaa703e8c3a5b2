/*
 * Collects the comments of a source file from its raw lines, delimiters included, and caches them
 * per file name. Each line is walked by a small state machine over code, block comment and literal
 * modes. The mode carries over line ends, so block comments and open literals span lines. Literals
 * are skipped with closingQuote, so comment delimiters inside them are ignored. A line comment
 * ending in a backslash takes in the following lines whole.
 */
#include "i18n/TextCharacters.h"
#include "template_usage/scanner/LiteralText.h"
#include "template_usage/scanner/Zdata.h"
#include "template_usage/scanner/Zparse.h"

#include <cstddef>

namespace {
constexpr std::size_t reservedComments = 100;
enum class Mode { code, blockComment, stringLiteral, charLiteral };
}  // namespace

void Zdata::get_comments_from_raw_source(U_String const& file, std::vector<CommentToken>& comments)
{
    // New comments are appended after any the vector already holds.
    comments.reserve(comments.size() + reservedComments);
    std::vector<U_String> const& lines = get_raw_file(file);
    // Code and comment text is walked by the characters of the local encoding; a literal is
    // searched for its closing quote as the blanking searches it, in which a trail byte 0x5C of
    // Shift_JIS escapes no quote.
    TextCharacters const characters = TextCharacters::local();
    Mode mode = Mode::code;
    // Set when a literal's line ends in a backslash, so that the first character of the next line
    // is treated as escaped.
    bool escaped = false;
    // True while a line comment's trailing backslash pulls the next line into it; those lines are
    // not scanned for code.
    bool continued = false;
    U_String text;
    int start = 0;
    int number = 0;
    for (U_String const& line : lines) {
        ++number;
        if (continued) {
            text += '\n';
            text += line;
            continued = Zparse::match_trailing_backslash_and_whitespace(line);
            if (!continued)
                comments.push_back({std::move(text), start, number});
            continue;
        }
        std::size_t const size = line.size();
        std::size_t i = 0;
        while (i < size) {
            char const c = line[i];
            // No delimiter is formed across a line end.
            char const next = i + 1 < size ? line[i + 1] : '\n';
            // Each step covers a whole character of the local encoding, so a trail byte is never
            // tested as a delimiter or a quote.
            std::size_t const width = characters.length({line.data() + i, size - i});
            if (mode == Mode::blockComment) {
                if (c == '*' && next == '/') {
                    text += "*/";
                    comments.push_back({std::move(text), start, number});
                    text.clear();
                    mode = Mode::code;
                    i += 2;
                } else {
                    text.append(line, i, width);
                    i += width;
                }
            } else if (mode == Mode::stringLiteral || mode == Mode::charLiteral) {
                char const quote = mode == Mode::stringLiteral ? '"' : '\'';
                std::size_t const close =
                    closingQuote({line.data() + i, size - i}, quote, escaped, characters);
                if (close != U_String::npos)
                    mode = Mode::code;
                // With no closing quote, the rest of the line is passed over and the literal mode
                // carries to the next line. Given a closing quote at 3 from i = 5, scanning
                // resumes at 9.
                i = close == U_String::npos ? size : i + close + 1;
            } else if (c == '/' && next == '*') {
                text = "/*";
                start = number;
                mode = Mode::blockComment;
                i += 2;
            } else if (c == '/' && next == '/') {
                // Everything from the "//" to the line end belongs to the comment.
                text = line.substr(i);
                start = number;
                continued = Zparse::match_trailing_backslash_and_whitespace(line);
                if (!continued)
                    comments.push_back({std::move(text), number, number});
                break;
            } else {
                // The opening quote is stepped over here; the literal's text is searched from the
                // next character on.
                if (c == '"')
                    mode = Mode::stringLiteral;
                else if (c == '\'')
                    mode = Mode::charLiteral;
                i += width;
            }
        }
        // A block comment still open at the end of a line gets a newline, so its lines are joined
        // as in the source.
        if (mode == Mode::blockComment)
            text += '\n';
    }
}

std::vector<CommentToken>& Zdata::get_file_comments(U_String const& file)
{
    auto const found = all_files_comments.find(file);
    if (found != all_files_comments.end())
        return found->second;
    std::vector<CommentToken> comments;
    get_comments_from_raw_source(file, comments);
    // The list is built once; std::map keeps the node in place, so the returned reference stays
    // valid as other files are added.
    return all_files_comments.emplace(file, std::move(comments)).first->second;
}
