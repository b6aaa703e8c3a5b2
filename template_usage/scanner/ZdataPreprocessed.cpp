#include "template_usage/scanner/Zdata.h"
#include "template_usage/scanner/Zparse.h"

#include <climits>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t reservedTokens = 100;
constexpr std::size_t reservedNames = 20;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The number as atoi reads it (blanks, a sign, digits up to the first other character, none
// giving 0), provided that it and the number one less fit an int: a larger one is no line.
std::optional<int> lineNumberOf(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value - 1 < INT_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

void Zdata::tokenise_ppfile(PPFileTokens* result)
{
    *result = PPFileTokens();
    result->pp_tokens.reserve(reservedTokens);
    result->pp_token_lines.reserve(reservedTokens);
    result->pp_token_columns.reserve(reservedTokens);
    result->pp_token_files.reserve(reservedTokens);
    result->source_file_names.reserve(reservedNames);

    std::vector<U_String> const& lines = get_raw_file(cmd_line_pp_file);
    int fileIndex = 0;
    std::vector<U_String> tokens;
    std::vector<int> columns;
    std::size_t i = 0;
    while (i < lines.size()) {
        U_String const& line = lines[i];
        if (line == "/*") {
            if (i + 1 >= lines.size())
                break;
            U_String const& nameLine = lines[i + 1];
            // A name line too short for its three leading characters names no file; the marker
            // is passed over and the current file stays.
            if (nameLine.size() >= 3) {
                U_String name = nameLine.substr(3);
                auto const known = result->source_file_indices.find(name);
                if (known != result->source_file_indices.end()) {
                    fileIndex = known->second;
                } else {
                    fileIndex = static_cast<int>(result->source_file_names.size());
                    result->source_file_indices.emplace(name, fileIndex);
                    result->source_file_names.push_back(std::move(name));
                }
            }
            i += 3;
            continue;
        }
        ++i;
        // A code line: "/*", its number, "*/", one separator and the code. A line outside that
        // form is malformed and gives no token; it must not end the run.
        if (line.size() < 2)
            continue;
        auto const close = line.find("*/", 2);
        if (close == U_String::npos || close + 3 > line.size())
            continue;
        std::optional<int> const number = lineNumberOf(std::string_view(line).substr(2, close - 2));
        if (!number)
            continue;
        Zparse::split_line_into_tokens_and_positions(line.substr(close + 3), tokens, columns);
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            result->pp_tokens.push_back(std::move(tokens[t]));
            result->pp_token_lines.push_back(*number - 1);
            result->pp_token_columns.push_back(columns[t]);
            result->pp_token_files.push_back(fileIndex);
        }
    }
}

PPFileTokens& Zdata::get_tokenised_pp_file()
{
    auto const found = all_pp_files_tokens.find(cmd_line_pp_file);
    if (found != all_pp_files_tokens.end())
        return found->second;
    PPFileTokens tokens;
    tokenise_ppfile(&tokens);
    return all_pp_files_tokens.emplace(cmd_line_pp_file, std::move(tokens)).first->second;
}

void Zdata::calc_lineno_lookup(LinenoIndex* index)
{
    PPFileTokens const& tokens = get_tokenised_pp_file();
    index->clear();
    int lastLine = -1;
    int lastFile = -1;
    for (std::size_t i = 0; i < tokens.pp_tokens.size(); ++i) {
        int const line = tokens.pp_token_lines[i];
        int const file = tokens.pp_token_files[i];
        if (line == lastLine && file == lastFile)
            continue;
        // A source line shown again later keeps the start of its last showing.
        index->insert_or_assign(File_Lineno_T{file, line + 1}, static_cast<int>(i));
        lastLine = line;
        lastFile = file;
    }
}

LinenoIndex& Zdata::get_tokenised_pp_file_lineno_index()
{
    auto const found = all_lineno_lookups.find(cmd_line_pp_file);
    if (found != all_lineno_lookups.end())
        return found->second;
    LinenoIndex index;
    calc_lineno_lookup(&index);
    return all_lineno_lookups.emplace(cmd_line_pp_file, std::move(index)).first->second;
}
