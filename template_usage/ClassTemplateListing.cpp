/*
 * Writes the class template section. For each primary class template it writes the declaration,
 * then the instantiated members, then the partial and explicit specialisations, each followed by
 * their instantiated members, and then the plain instantiations. list_class_templates indexes
 * every map once by value, and the helpers look entries up by the primary's normalised_name. The
 * helpers cut what they find into runs of the same file, and list_han_instance_set writes each run
 * as a file link followed by framed statements. All output falls between sectionStart and
 * sectionEnd.
 */
#include "template_usage/OutputFormat.h"
#include "template_usage/TemplateNameIndex.h"
#include "template_usage/Template_Usage_Generate.h"
#include "template_usage/Util.h"
#include "template_usage/scanner/Zgen.h"

#include <iterator>

namespace tessamor {

void Template_Usage_Generate::list_class_templates(OutputFormat* out, HanSet const& primaries,
                                                   DefineMap const& instantiations,
                                                   DefineMap const& partials,
                                                   DefineMap const& explicits)
{
    out->sectionStart("Template Usage Class Templates");
    out->main_heading_h2("Class Template Usage");
    out->initialiseDividerMarkerCounter();
    DefineMap primaryMembers;
    DefineMap partialMembers;
    DefineMap explicitMembers;
    get_primary_templates_members(primaries, partials, explicits, primaryMembers, partialMembers,
                                  explicitMembers);
    // Every template takes its entries out of these: indexed once, not walked for each.
    TemplateNameIndex const primaryMemberIndex = TemplateNameIndex::byValue(primaryMembers);
    TemplateNameIndex const partialMemberIndex = TemplateNameIndex::byValue(partialMembers);
    TemplateNameIndex const explicitMemberIndex = TemplateNameIndex::byValue(explicitMembers);
    TemplateNameIndex const partialIndex = TemplateNameIndex::byValue(partials);
    TemplateNameIndex const explicitIndex = TemplateNameIndex::byValue(explicits);
    TemplateNameIndex const instantiationIndex = TemplateNameIndex::byValue(instantiations);
    // This index is built from no map and is passed to the instantiation listing in place of a
    // member index. For Primary_Instantiation, list_members writes no line when it finds nothing.
    TemplateNameIndex const noMembers;
    // For an empty set only this message is written; the loop then does nothing and the section is
    // closed.
    if (primaries.empty()) {
        out->printPlainBoldText("No primary template classes.");
        out->new_line();
    }
    U_String previous;
    for (auto at = primaries.begin(); at != primaries.end(); ++at) {
        P_Define* const primary = *at;
        U_String const name = Util::qual_name(primary);
        // Primaries that follow each other with the same qualified name share one heading. Each
        // one still gets its own file link and framed declaration.
        if (name != previous)
            out->sub_heading_h3(Util::rendered_name(primary) + " Primary Class Template");
        out->printFileLink(Util::os_file(primary));
        out->new_line();
        out->textInFrame(Util::get_statement(Util::object_name(primary), Util::line(primary),
                                             Util::file(primary), ""));
        out->new_line();
        auto const next = std::next(at);
        // The listings for a run are written once, at its last primary, and use that primary's
        // normalised name. For primaries A, A, B, the members and specialisations of A follow the
        // second A. Equal names that are not adjacent in the set's order each get their own
        // heading and listing.
        if (next == primaries.end() || Util::qual_name(*next) != name) {
            list_members(out, Primary_Instantiation, primary, primaryMemberIndex);
            list_template_specializations_or_instantiations(
                out, Partial_Specialization, partialIndex, partialMemberIndex, primary);
            list_template_specializations_or_instantiations(
                out, Explicit_Specialization, explicitIndex, explicitMemberIndex, primary);
            list_template_specializations_or_instantiations(out, Primary_Instantiation,
                                                            instantiationIndex, noMembers, primary);
        }
        previous = name;
    }
    out->sectionEnd();
}

// Writes the entries of one kind for the primary's normalised name, cut into runs of the same
// file. Each run gets an h4 heading whose wording comes from template_name_computed with the run's
// size. Entries in files a, a, b give headings computed for 2 and then 1. After each run come the
// members of the entry met last in it.
void Template_Usage_Generate::list_template_specializations_or_instantiations(
    OutputFormat* out, Member_Type const& type, TemplateNameIndex const& entries,
    TemplateNameIndex const& members, P_Define* const& primary)
{
    Func2Set group;
    U_String previousFile;
    P_Define* last = nullptr;
    auto const writeGroup = [&] {
        out->sub_heading_h4(Util::rendered_name(primary) + " " +
                            template_name_computed(type, static_cast<int>(group.size())));
        list_han_instance_set(out, group);
        list_members(out, type, last, members);
    };
    for (P_Define* entry : entries.all(normalised_name(primary))) {
        U_String const file = Util::file(entry);
        if (!previousFile.empty() && file != previousFile) {
            writeGroup();
            group.clear();
        }
        group.insert(entry);
        last = entry;
        previousFile = file;
    }
    if (!group.empty()) {
        writeGroup();
        return;
    }
    out->printPlainBoldText("There are no " + Zgen::ustring_lower(template_name_plural(type)) +
                            " of template class " + Util::rendered_name(primary) + ".");
    out->new_line();
}

// Writes the members found for the class's normalised name, with a heading before the first one:
// h5 for specialisations and h4 for a primary. Members are listed in runs of the same file. When
// no member is found, only the specialisation kinds get a line saying so.
void Template_Usage_Generate::list_members(OutputFormat* out, Member_Type const& type,
                                           P_Define* const& classDefine,
                                           TemplateNameIndex const& members)
{
    Func2Set group;
    U_String previousFile;
    bool headed = false;
    for (P_Define* member : members.all(normalised_name(classDefine))) {
        if (!headed) {
            U_String const rendered = Util::rendered_name(classDefine);
            switch (type) {
                case Explicit_Specialization:
                    out->sub_heading_h5(rendered +
                                        " Explicit Class Template Member(s) That Are Instantiated");
                    break;
                case Partial_Specialization:
                    out->sub_heading_h5(rendered +
                                        " Partial Class Template Member(s) That Are Instantiated");
                    break;
                case Primary_Instantiation:
                    out->sub_heading_h4(rendered +
                                        " Class Template Member(s) That Are Instantiated");
                    break;
            }
            headed = true;
        }
        U_String const file = Util::file(member);
        if (!previousFile.empty() && file != previousFile) {
            list_han_instance_set(out, group);
            group.clear();
        }
        group.insert(member);
        previousFile = file;
    }
    if (!group.empty())
        list_han_instance_set(out, group);
    if (headed)
        return;
    if (type == Explicit_Specialization) {
        out->printPlainBoldText("No members of explicit class specialization " +
                                Util::rendered_name(classDefine) + " are instantiated.");
        out->new_line();
    } else if (type == Partial_Specialization) {
        out->printPlainBoldText("No members of partial class specialization " +
                                Util::rendered_name(classDefine) + " are instantiated.");
        out->new_line();
    }
}

void Template_Usage_Generate::list_han_instance_set(OutputFormat* out, Func2Set const& defines)
{
    U_String previousFile;
    int previousLine = -1;
    for (P_Define* define : defines) {
        U_String const file = Util::file(define);
        int const line = Util::line(define);
        // A define at the same file and line as the one before it is skipped, so repeated entries
        // for one statement are shown once. Only neighbours in the set's order are compared.
        if (file == previousFile && line == previousLine)
            continue;
        if (file != previousFile) {
            out->printFileLink(Util::os_file(define));
            out->new_line();
        }
        out->textInFrame(Util::get_statement(Util::object_name(define), line, file, "  "));
        out->new_line();
        previousFile = file;
        previousLine = line;
    }
}

}  // namespace tessamor
