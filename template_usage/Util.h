#pragma once

#include "foundation/U_String.h"

#include <list>
#include <vector>

class P_Define;

namespace tessamor {

// Display names, file texts and code fragments of the defines that the template report lists.
// Nothing here keeps state: every call works from the model and the scanner's caches afresh.
class Util {
public:
    Util() = delete;

    static U_String rendered_name(P_Define* define);
    static U_String object_name(P_Define* define);
    static U_String os_file(P_Define* define);
    static U_String qual_name(P_Define* define);
    static U_String file(P_Define* define);
    static U_String type(P_Define* define);
    static int line(P_Define* define);
    static U_String os_norm(U_String const& path);

    // The same two names from the display text of a qualified name.
    static U_String rendered_name_of(U_String const& qualifiedName);
    static U_String object_name_of(U_String const& qualifiedName);

    static U_String trim_function_arg_list(U_String const& text);
    static U_String strip(U_String const& text);
    // Cuts a qualified name at its last "::" outside all brackets.
    static void get_last_term(U_String const& name, U_String& last, U_String& scope);

    // The statement around a definition's name, its lines numbered, each after the prefix; empty
    // when the line is not in the file or the name is not a token of it. The file is read
    // through the scanner, whose failure to read it ends the run.
    static U_String get_statement(U_String const& name, int line, U_String const& file,
                                  U_String const& prefix);
    static U_String add_line_numbers_to_statements(std::list<int> const& lines,
                                                   std::vector<U_String> const& clean,
                                                   std::vector<U_String> const& raw,
                                                   U_String const& prefix);
};

}  // namespace tessamor
