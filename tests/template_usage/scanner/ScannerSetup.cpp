/*
 * Helpers shared by the scanner tests: ensureLexTable builds Zparse's table only while it is
 * empty, and lex pairs each token of a line with its column.
 */
#include "ScannerSetup.h"

#include "template_usage/scanner/Zparse.h"

#include <gtest/gtest.h>

namespace scannertest {

void ensureLexTable()
{
    if (Zparse::lex_table.empty())
        Zparse::initialise_Zparse();
}

TokenList lex(std::string const& line)
{
    ensureLexTable();
    std::vector<std::string> tokens;
    std::vector<int> columns;
    Zparse::split_line_into_tokens_and_positions(line, tokens, columns);
    TokenList result;
    // The loop stops at the shorter list, and the check below reports any length mismatch.
    for (std::size_t i = 0; i < tokens.size() && i < columns.size(); ++i)
        result.emplace_back(tokens[i], columns[i]);
    EXPECT_EQ(tokens.size(), columns.size());
    return result;
}

}  // namespace scannertest
