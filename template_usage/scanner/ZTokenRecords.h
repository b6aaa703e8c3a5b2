#pragma once

#include "foundation/U_String.h"

#include <map>
#include <vector>

// The tokens of a source file as read from disk with its comment text blanked: code lines token
// by token, and each define directive apart. Line numbers count from 0.
struct FileTokens {
    std::vector<U_String> code_tokens;
    std::vector<int> code_token_lines;
    std::vector<std::vector<U_String>> define_tokens;
    std::vector<std::vector<int>> define_token_lines;
};

// The tokens of a preprocessed file, each with its source line (from 0), its column and the
// position of its source file in source_file_names.
struct PPFileTokens {
    std::vector<U_String> pp_tokens;
    std::vector<int> pp_token_lines;
    std::vector<int> pp_token_columns;
    std::vector<int> pp_token_files;
    std::vector<U_String> source_file_names;
    std::map<U_String, int> source_file_indices;
};

// A source position in a preprocessed file: the file's position in source_file_names and a line
// number from 1.
struct File_Lineno_T {
    int file_index;
    int lineno;
};

struct Compare_File_Lineno_T {
    bool operator()(File_Lineno_T const& first, File_Lineno_T const& second) const
    {
        if (first.file_index != second.file_index)
            return first.file_index < second.file_index;
        return first.lineno < second.lineno;
    }
};

using LinenoIndex = std::map<File_Lineno_T, int, Compare_File_Lineno_T>;

// One comment of a source file, delimiters included; its lines count from 1.
struct CommentToken {
    U_String text;
    int start_lineno;
    int end_lineno;
};
