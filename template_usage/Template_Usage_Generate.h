#pragma once

#include "foundation/U_String.h"

#include <map>
#include <set>
#include <vector>

class P_Define;
class P_Symbol;
class P_Template;

namespace tessamor {

class OutputFormat;
class TemplateNameIndex;

// The sort keys of a define as the three define orders see them: the local forms of its rendered
// name, of the display text of its qualified name and of its file, and its line.
struct DefineSortKeys {
    U_String rendered;
    U_String qualified;
    U_String file;
    int line = 0;
};

// The runs of digits and of other bytes of a text, in order.
std::vector<U_String> Split_Mixed_Type(U_String const& text);
// Whether a comes after b when digit runs count as numbers: file2 before file10.
bool Mixed_Type_Gt(U_String const& a, U_String const& b);

// The template analysis and the two template sections of the report.
class Template_Usage_Generate {
public:
    Template_Usage_Generate() = delete;

    enum Member_Type {
        Explicit_Specialization = 0,
        Partial_Specialization = 1,
        Primary_Instantiation = 2
    };

    // Rendered name, then file in the mixed order, then line.
    struct Compare_Less_Define_Han {
        bool operator()(P_Define* const& a, P_Define* const& b) const;
        static bool less(DefineSortKeys const& a, DefineSortKeys const& b);
    };
    // Qualified name, then file, then line.
    struct Compare_Less_Define_Han_Func {
        bool operator()(P_Define* const& a, P_Define* const& b) const;
        static bool less(DefineSortKeys const& a, DefineSortKeys const& b);
    };
    // File, then line, then qualified name.
    struct Compare_Less_Define_Han_Func_2 {
        bool operator()(P_Define* const& a, P_Define* const& b) const;
        static bool less(DefineSortKeys const& a, DefineSortKeys const& b);
    };

    using HanSet = std::set<P_Define*, Compare_Less_Define_Han>;
    using FuncSet = std::set<P_Define*, Compare_Less_Define_Han_Func>;
    using Func2Set = std::set<P_Define*, Compare_Less_Define_Han_Func_2>;
    using DefineMap = std::map<P_Define*, P_Define*, Compare_Less_Define_Han_Func_2>;
    // Defines in the order in which the run first met them, so that what is listed in key order
    // does not depend on where the model's records happen to lie in memory.
    struct First_Seen_Define_Less {
        bool operator()(P_Define* const& a, P_Define* const& b) const;
        // Gives the define its place, if it has none yet, before it is first stored: the first
        // define stored meets no other to be compared with.
        static void see(P_Define* define);
    };
    using FilesHash = std::multimap<P_Define*, U_String, First_Seen_Define_Less>;

    static DefineSortKeys sort_keys(P_Define* define, bool withRenderedName);

    // Name normalisation and matching.
    static U_String normalise_term(U_String const& term);
    static U_String norm(U_String const& name);
    // norm of the display text of a define's qualified name, worked out once per name: the
    // listings and searches match every candidate against every template.
    static U_String const& normalised_name(P_Define* define);
    static bool match_template_parameters(U_String const& a, U_String const& b);

    // Pairs every specialisation define of the symbol with the source being read.
    static void symbolClientFn(P_Symbol* symbol, P_Define* define);
    static FilesHash function_instantiations_files_hash;

    // The template analysis and the two sections.
    static void generate(OutputFormat* out);
    static void get_class_and_function_primary_template_handles(HanSet const& primaries,
                                                                HanSet& classes,
                                                                FuncSet& functions);
    static void examine_specializations(P_Template* const& templ, P_Define* const& primary,
                                        DefineMap& partials, DefineMap& explicits);
    static void examine_symbol(P_Symbol* const& symbol, P_Define* const& primary, DefineMap& map);
    static void get_class_instantiations(HanSet const& classes, DefineMap const& partials,
                                         DefineMap const& explicits, DefineMap& instantiations);
    static void get_primary_templates_members(HanSet const& classes, DefineMap const& partials,
                                              DefineMap const& explicits, DefineMap& primaryMembers,
                                              DefineMap& partialMembers,
                                              DefineMap& explicitMembers);

    static void list_class_templates(OutputFormat* out, HanSet const& primaries,
                                     DefineMap const& instantiations, DefineMap const& partials,
                                     DefineMap const& explicits);
    // The entries and members come indexed by the names of their templates (the values of
    // their maps), made once for every template listed.
    static void list_template_specializations_or_instantiations(OutputFormat* out,
                                                                Member_Type const& type,
                                                                TemplateNameIndex const& entries,
                                                                TemplateNameIndex const& members,
                                                                P_Define* const& primary);
    static void list_members(OutputFormat* out, Member_Type const& type,
                             P_Define* const& classDefine, TemplateNameIndex const& members);
    static void list_han_instance_set(OutputFormat* out, Func2Set const& defines);
    // What the instantiating-file pairs say of one overload set: its specialisation met first
    // and the files that instantiate it.
    struct Instantiations {
        P_Define* first = nullptr;
        std::set<U_String> files;
    };
    using InstantiationsByKey = std::map<U_String, Instantiations>;
    // One walk of the pairs for the whole section: a project pairs every specialisation with
    // every file that met it, far too many to walk again for every overload set.
    static InstantiationsByKey group_instantiations(FilesHash const& files);

    static void list_function_templates(OutputFormat* out, FuncSet const& functions,
                                        FilesHash const& files);
    static void list_grouped_functions_body(OutputFormat* out, FuncSet const& group,
                                            U_String const& key,
                                            InstantiationsByKey const& instantiations);

    // Names of the member kinds.
    static U_String template_name_singular(Member_Type const& type);
    static U_String template_name_plural(Member_Type const& type);
    static U_String template_name_computed(Member_Type const& type, int count);
};

}  // namespace tessamor
