#include "template_usage/scanner/Zparse.h"

std::vector<Zparse::lex_table_row> Zparse::lex_table;

namespace {

struct lex_table_source_row {
    char first_char;
    int num_continuations;
    char const* continuation_texts[9];
};

// Within a row a continuation that begins another stands after it, so that the first match is
// the longest punctuator. Both rows for "." are needed: the lexer tries the second when the
// first fails.
constexpr lex_table_source_row lex_table_source[] = {
    {'.', 1, {".."}},
    {'!', 1, {"="}},
    {'=', 1, {"="}},
    {'/', 3, {"=", "/", "*"}},
    {'*', 1, {"="}},
    {'~', 1, {"="}},
    {'^', 1, {"="}},
    {'&', 2, {"=", "&"}},
    {'|', 2, {"=", "|"}},
    {'+', 2, {"=", "+"}},
    {'#', 1, {"#"}},
    {':', 2, {":", ">"}},
    {'?', 9, {"?=", "?(", "?/", "?)", "?'", "?<", "?!", "?>", "?-"}},
    {'%', 4, {":%:", "=", ">", ":"}},
    {'.', 2, {"*", ".."}},
    {'<', 5, {"<=", "<", "=", "%", ":"}},
    {'>', 3, {">=", ">", "="}},
    {'-', 4, {"=", "-", ">*", ">"}},
    {'E', 0, {}},
};

}  // namespace

void Zparse::initialise_Zparse()
{
    initialise_lex_table();
}

void Zparse::initialise_lex_table()
{
    for (lex_table_source_row const& source : lex_table_source) {
        if (source.first_char == 'E')
            break;
        lex_table_row row{source.first_char, source.num_continuations, {}};
        for (int i = 0; i < source.num_continuations; ++i)
            row.continuations.emplace_back(source.continuation_texts[i]);
        lex_table.push_back(std::move(row));
    }
}
