/*
 * Turns a file into token lists for later scans. tokenise_file reads the file's cached lines from
 * get_clean_raw_file, with comments and literals already blanked. It skips blank lines. A line
 * whose first non-blank is "#" opens a preprocessor statement, which get_pre_processor_statement
 * gathers across continued lines; only "define" statements are kept. Every other line's tokens go
 * into code_tokens. Each token is paired with the index of the line it came from.
 * get_tokenised_file caches the result per file name.
 */
#include "template_usage/scanner/Zdata.h"
#include "template_usage/scanner/Zparse.h"

namespace {
// A capacity hint only; longer statements and files still grow past it.
constexpr std::size_t reservedTokens = 100;
}  // namespace

void Zdata::get_pre_processor_statement(std::vector<U_String>* statement,
                                        std::vector<int>* statement_lines, int* line_index,
                                        U_String const& first_line, int const& first_index,
                                        std::vector<U_String> const& lines)
{
    statement->clear();
    statement_lines->clear();
    statement->reserve(reservedTokens);
    statement_lines->reserve(reservedTokens);
    // counter aliases *line_index, so on return the caller's index is one past the statement's
    // last line.
    int& counter = *line_index;
    counter = first_index;
    U_String current = first_line;
    bool openComment = false;
    int const size = static_cast<int>(lines.size());
    for (;;) {
        if (!Zparse::match_all_whitespace(current)) {
            for (U_String& token :
                 Zparse::split_into_tokens(Zparse::remove_comment_delimiters(current))) {
                statement->push_back(std::move(token));
                statement_lines->push_back(counter);
            }
        }
        if (Zparse::match_trailing_backslash_and_whitespace(current)) {
            // The backslash is a token of its own: drop it, it only joins the lines.
            if (!statement->empty()) {
                statement->pop_back();
                statement_lines->pop_back();
            }
            openComment = false;
        } else if (Zparse::match_trailing_comment_that_spans_lines(current)) {
            openComment = true;
        } else if (!(openComment && Zparse::match_is_all_spaces(current))) {
            ++counter;
            return;
        }
        ++counter;
        // A statement continued past the last line ends on the last line.
        if (counter < 0 || counter >= size) {
            counter = size;
            return;
        }
        current = lines[static_cast<std::size_t>(counter)];
    }
}

void Zdata::tokenise_file(FileTokens* result, U_String const& file)
{
    *result = FileTokens();
    result->code_tokens.reserve(reservedTokens);
    result->code_token_lines.reserve(reservedTokens);
    result->define_tokens.reserve(reservedTokens);
    result->define_token_lines.reserve(reservedTokens);

    std::vector<U_String> const& lines = get_clean_raw_file(file);
    int const size = static_cast<int>(lines.size());
    std::vector<U_String> statement;
    std::vector<int> statementLines;
    int i = 0;
    while (i < size) {
        U_String const& line = lines[static_cast<std::size_t>(i)];
        if (Zparse::match_all_whitespace(line)) {
            ++i;
        } else if (Zparse::match_whitespace_then_hash(line)) {
            int next = i;
            get_pre_processor_statement(&statement, &statementLines, &next, line, i, lines);
            // statement[0] is "#" and statement[1] the directive name. "# define" also matches,
            // since the blanks are not tokens. Other directives are dropped, but their lines are
            // still passed over.
            if (statement.size() > 1 && statement[1] == "define") {
                result->define_tokens.push_back(std::move(statement));
                result->define_token_lines.push_back(std::move(statementLines));
            }
            i = next;
        } else {
            for (U_String& token :
                 Zparse::split_into_tokens(Zparse::remove_comment_delimiters(line))) {
                result->code_tokens.push_back(std::move(token));
                result->code_token_lines.push_back(i);
            }
            ++i;
        }
    }
}

// A std::map node never moves, so the returned reference stays valid across later insertions.
FileTokens& Zdata::get_tokenised_file(U_String const& file)
{
    auto const found = all_files_tokens.find(file);
    if (found != all_files_tokens.end())
        return found->second;
    FileTokens tokens;
    tokenise_file(&tokens, file);
    return all_files_tokens.emplace(file, std::move(tokens)).first->second;
}
