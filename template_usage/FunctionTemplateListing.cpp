/*
 * Writes the function template section. Declarations are cut into runs that share a groupKey. Each
 * run gets one heading, its declarations, and then the files that instantiate that overload set.
 * group_instantiations collects those files beforehand from the (specialisation, file) pairs, one
 * entry per key. The declaration heading names the run's first definition; the instantiation
 * heading names the first specialisation recorded for the key.
 */
#include "frame/KX_String.h"
#include "template_usage/OutputFormat.h"
#include "template_usage/Template_Usage_Generate.h"
#include "template_usage/Util.h"

namespace tessamor {

namespace {

// Definitions of one overload set share it: the name without arguments and template arguments.
U_String groupKey(P_Define* define)
{
    return Util::strip(Util::trim_function_arg_list(Util::qual_name(define)));
}

}  // namespace

Template_Usage_Generate::InstantiationsByKey Template_Usage_Generate::group_instantiations(
    FilesHash const& files)
{
    InstantiationsByKey byKey;
    Instantiations* current = nullptr;
    P_Define* previous = nullptr;
    for (auto const& [specialisation, file] : files) {
        // The pairs of one specialisation stand together: its key is worked out once.
        if (current == nullptr || specialisation != previous) {
            current = &byKey[groupKey(specialisation)];
            // first stays the specialisation met first for a key, whatever later pairs bring.
            if (current->first == nullptr)
                current->first = specialisation;
            previous = specialisation;
        }
        current->files.insert(file);
    }
    return byKey;
}

void Template_Usage_Generate::list_function_templates(OutputFormat* out, FuncSet const& functions,
                                                      FilesHash const& files)
{
    out->sectionStart("Template Usage Function Templates");
    out->line_separator();
    out->main_heading_h2("Function Template Usage");
    out->initialiseDividerMarkerCounter();
    InstantiationsByKey const instantiations = group_instantiations(files);
    FuncSet group;
    U_String previousKey;
    for (P_Define* define : functions) {
        U_String key = groupKey(define);
        // A run ends where the key changes, so overloads share a heading only when the set's order
        // puts them side by side. The last run is flushed after the loop, and an empty set gets
        // only the message.
        if (!group.empty() && key != previousKey) {
            list_grouped_functions_body(out, group, previousKey, instantiations);
            group.clear();
        }
        group.insert(define);
        previousKey = std::move(key);
    }
    if (!group.empty())
        list_grouped_functions_body(out, group, previousKey, instantiations);
    if (functions.empty()) {
        out->printPlainBoldText("No function template declarations.");
        out->new_line();
    }
    out->sectionEnd();
}

void Template_Usage_Generate::list_grouped_functions_body(OutputFormat* out, FuncSet const& group,
                                                          U_String const& key,
                                                          InstantiationsByKey const& instantiations)
{
    if (group.empty())
        return;
    P_Define* const first = *group.begin();
    out->sub_heading_h3(Util::rendered_name(first) + (group.size() == 1
                                                          ? " Function Template"
                                                          : " Overloaded Function Templates"));
    U_String previousFile;
    for (P_Define* define : group) {
        U_String const file = Util::os_file(define);
        // A file link is written only where the operating-system name changes from the definition
        // before.
        if (file != previousFile) {
            out->printFileLink(file);
            out->new_line();
        }
        previousFile = file;
        out->textInFrame(Util::get_statement(Util::object_name(define), Util::line(define),
                                             Util::file(define), ""));
        out->new_line();
    }

    auto const found = instantiations.find(key);
    // Keys are compared exactly, so an overload set with no recorded pair gets only this line.
    if (found == instantiations.end()) {
        out->printPlainBoldText("No instantiations of function template " +
                                Util::rendered_name(first) + ".");
        out->new_line();
        return;
    }
    out->sub_heading_h4(Util::rendered_name(found->second.first) +
                        " Function Template Instantiated In File(s)");
    // The files were recorded in the local encoding; the writer takes names of the internal one.
    for (U_String const& file : found->second.files) {
        out->printFileLink(KX_String::create(file).get(eceEUC));
        out->new_line();
    }
}

}  // namespace tessamor
