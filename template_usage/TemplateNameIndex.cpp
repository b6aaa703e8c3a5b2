#include "template_usage/TemplateNameIndex.h"

#include <optional>

namespace tessamor {

namespace {

bool isOpening(char c)
{
    return c == '<' || c == '(' || c == '{' || c == '[';
}

bool isClosing(char c)
{
    return c == '>' || c == ')' || c == '}' || c == ']';
}

// The bytes of a normalised name outside all brackets, with the brackets that open and close
// there. Two names that match have the same separators in the same order (a "%" only ever passes
// over bytes that are no separator), so their runs outside brackets stand at the same places and,
// when neither holds a "%", are equal: matching names share this key. A name with a "%" outside
// brackets has none.
std::optional<U_String> bucketKey(U_String const& name)
{
    U_String key;
    int depth = 0;
    for (char const c : name) {
        if (isOpening(c)) {
            if (depth == 0)
                key += c;
            ++depth;
        } else if (isClosing(c)) {
            --depth;
            if (depth == 0)
                key += c;
        } else if (depth == 0) {
            if (c == '%')
                return std::nullopt;
            key += c;
        }
    }
    return key;
}

}  // namespace

TemplateNameIndex TemplateNameIndex::ofSet(Template_Usage_Generate::HanSet const& defines)
{
    TemplateNameIndex index;
    for (P_Define* define : defines)
        index.add(define, define);
    return index;
}

TemplateNameIndex TemplateNameIndex::byKey(Template_Usage_Generate::DefineMap const& map)
{
    TemplateNameIndex index;
    for (auto const& [key, value] : map)
        index.add(key, value);
    return index;
}

TemplateNameIndex TemplateNameIndex::byValue(Template_Usage_Generate::DefineMap const& map)
{
    TemplateNameIndex index;
    for (auto const& [key, value] : map)
        index.add(value, key);
    return index;
}

void TemplateNameIndex::add(P_Define* named, P_Define* answer)
{
    U_String const& name = Template_Usage_Generate::normalised_name(named);
    std::size_t const place = m_entries.size();
    m_entries.push_back({&name, answer});
    if (std::optional<U_String> key = bucketKey(name))
        m_buckets[*key].push_back(place);
    else
        m_wild.push_back(place);
}

template <typename Visit>
void TemplateNameIndex::visitCandidates(U_String const& name, Visit visit) const
{
    std::optional<U_String> const key = bucketKey(name);
    if (!key) {
        for (Entry const& entry : m_entries)
            if (visit(entry))
                return;
        return;
    }
    static std::vector<std::size_t> const none;
    auto const found = m_buckets.find(*key);
    std::vector<std::size_t> const& bucket = found == m_buckets.end() ? none : found->second;
    // Both lists are in container order: merged, they keep it.
    auto b = bucket.begin();
    auto w = m_wild.begin();
    while (b != bucket.end() || w != m_wild.end()) {
        bool const fromBucket = w == m_wild.end() || (b != bucket.end() && *b < *w);
        std::size_t const place = fromBucket ? *b++ : *w++;
        if (visit(m_entries[place]))
            return;
    }
}

P_Define* TemplateNameIndex::first(U_String const& name) const
{
    P_Define* found = nullptr;
    visitCandidates(name, [&](Entry const& entry) {
        if (!Template_Usage_Generate::match_template_parameters(*entry.name, name))
            return false;
        found = entry.answer;
        return true;
    });
    return found;
}

std::vector<P_Define*> TemplateNameIndex::all(U_String const& name) const
{
    std::vector<P_Define*> found;
    visitCandidates(name, [&](Entry const& entry) {
        if (Template_Usage_Generate::match_template_parameters(*entry.name, name))
            found.push_back(entry.answer);
        return false;
    });
    return found;
}

}  // namespace tessamor
