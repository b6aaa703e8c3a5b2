#pragma once

#include "foundation/U_String.h"
#include "template_usage/Template_Usage_Generate.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class P_Define;

namespace tessamor {

// The entries of one container of defines, in the container's order, each matched by the
// normalised name of one of its defines and answering with the other. The entries are bucketed
// once by the part of that name that stands outside all brackets, which every name matching it
// shares, so that a search tries the entries of one bucket rather than all: a project of many
// class templates matched every object against every template, and every template against
// every object, specialisation and member.
class TemplateNameIndex {
public:
    TemplateNameIndex() = default;
    // A set of templates: each matched by its own name, answering with itself.
    static TemplateNameIndex ofSet(Template_Usage_Generate::HanSet const& defines);
    // Matched by the key, answering with the value: the template an object or a member is of.
    static TemplateNameIndex byKey(Template_Usage_Generate::DefineMap const& map);
    // Matched by the value, answering with the key: the entries that belong to a template.
    static TemplateNameIndex byValue(Template_Usage_Generate::DefineMap const& map);

    // The answer of the first entry, in container order, whose name matches the normalised name
    // given (as the first text of match_template_parameters); null when none matches.
    P_Define* first(U_String const& name) const;
    // The answers of every such entry, in container order.
    std::vector<P_Define*> all(U_String const& name) const;

private:
    struct Entry {
        U_String const* name;
        P_Define* answer;
    };

    void add(P_Define* named, P_Define* answer);
    // Calls visit with the entries that may match the name, in container order, until it
    // returns true.
    template <typename Visit>
    void visitCandidates(U_String const& name, Visit visit) const;

    std::vector<Entry> m_entries;
    // Places in m_entries by the name outside brackets; names with a "%" out there match names
    // of other buckets and are tried for every search.
    std::unordered_map<U_String, std::vector<std::size_t>> m_buckets;
    std::vector<std::size_t> m_wild;
};

}  // namespace tessamor
