#pragma once

#include "foundation/U_String.h"

#include <vector>

// Line-level recognisers and the line lexer of the source fragment scanner. Each operation looks
// at the text it is given only; the punctuator table is the one piece of state, filled once at
// start-up. Character classes are ASCII sets, never the C library's locale's; only the characters
// of names outside ASCII are divided as the run's local encoding divides its texts.
class Zparse {
public:
    Zparse() = delete;

    struct lex_table_row {
        char first_char;
        int num_continuations;
        std::vector<U_String> continuations;
    };
    static std::vector<lex_table_row> lex_table;

    static void initialise_Zparse();
    static void initialise_lex_table();

    // The lexer and its helpers.
    static void split_line_into_tokens_and_positions(U_String const& line,
                                                     std::vector<U_String>& tokens,
                                                     std::vector<int>& positions);
    static std::vector<U_String> split_into_tokens(U_String const& line);
    static unsigned int count_to_word_boundary(U_String const& text, unsigned int pos);
    // Only the lexer calls these three.
    static U_String extract_quoted_literal(U_String const& text);
    static U_String extract_number_literal(U_String const& text);
    static void split_angle_include_directive(U_String const& text, int& consumed,
                                              std::vector<U_String>& tokens,
                                              std::vector<int>& columns);

    // Line predicates.
    static bool match_all_whitespace(U_String const& text);
    static bool match_is_all_spaces(U_String const& text);
    static bool match_whitespace_then_hash(U_String const& text);
    static bool match_token_is_whitespace_then_colon(U_String const& text);
    static bool match_trailing_backslash_and_whitespace(U_String const& text);
    static bool match_trailing_comment_that_spans_lines(U_String const& text);
    static bool match_hash_directive(U_String const& text, U_String const& name);
    static bool match_hash_define_directive(U_String const& text);
    static bool match_token_is_identifier(U_String const& text);
    static U_String remove_comment_delimiters(U_String const& text);

    // Character splitting and extraction.
    static std::vector<U_String> split_on_char_precise(U_String const& text, char separator);
    static std::vector<U_String> split_on_char_sequence(U_String const& text, char separator);
    static U_String extract_string_between(U_String const& text, char open, char close);
};
