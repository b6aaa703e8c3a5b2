#include "reports/coderev/CodeRevRelations.h"

#include "reports/coderev/CodeRevClassSection.h"
#include "reports/coderev/Relation_Layout.h"
#include "reports/writer/OutputFormat.h"

#include "postanalysis.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

namespace {

// The relations of one kind by the interned qualified name of their object's current define, each
// name's relations in the store's walk order. Walking the whole store once per entity made the
// class and functions sections quadratic in the size of the project; the boxes come out in the
// same order. One sorted list of pairs rather than a list per name: most entities have a
// relation or two, and a table entry and a list of their own took several times their size.
struct NamedRelation {
    char const* name;
    P_Relation* relation;
};
using RelationsByName = std::vector<NamedRelation>;

bool byName(NamedRelation const& a, NamedRelation const& b)
{
    return std::less<char const*>()(a.name, b.name);
}

template <typename H>
using RelationListsByKind = std::map<H (*)(), RelationsByName, std::less<>>;

template <typename H>
RelationListsByKind<H>& listsByKind()
{
    static RelationListsByKind<H> lists;
    return lists;
}

template <typename H>
RelationsByName const& relationsByName(H (*first)(), bool (*isEnd)(H), bool (*next)(H),
                                       P_Relation* (*data)(H))
{
    RelationListsByKind<H>& lists = listsByKind<H>();
    auto const found = lists.find(first);
    if (found != lists.end())
        return found->second;
    RelationsByName& sorted = lists[first];
    for (H it = first(); !isEnd(it); next(it)) {
        P_Relation* const relation = data(it);
        // A relation belongs to the entity through its object symbol's current define, not
        // through the object name of its record.
        P_Define* const object = PI_getSymbolCurrentDefine(PI_getRelationObjectSymbol(relation));
        sorted.push_back({PI_getDefineQualName(object), relation});
    }
    sorted.shrink_to_fit();
    std::stable_sort(sorted.begin(), sorted.end(), byName);
    return sorted;
}

}  // namespace

void relationsSetup()
{
    PI_configureNeedRelationCalls();
    PI_configureNeedRelationBase();
    PI_configureNeedRelationClsMbr();
    PI_configureNeedRelationClsMbrRef();
    PI_configureNeedRelationClsMbrPtr();
    PI_configureNeedRelationInclude();
}

void relationsIndexReset()
{
    listsByKind<PI_RelationBaseIterHan>().clear();
    listsByKind<PI_RelationClsMbrIterHan>().clear();
    listsByKind<PI_RelationClsMbrPtrIterHan>().clear();
    listsByKind<PI_RelationClsMbrRefIterHan>().clear();
    listsByKind<PI_RelationCallsIterHan>().clear();
}

template <typename H>
bool CodeRevClassSection::do_relation(H (*first)(), bool (*isEnd)(H), bool (*next)(H),
                                      P_Relation* (*data)(H), char const* qualName,
                                      OutputFormat* writer, U_String const& kind)
{
    RelationsByName const& sorted = relationsByName(first, isEnd, next, data);
    auto const [begin, end] =
        std::equal_range(sorted.begin(), sorted.end(), NamedRelation{qualName, nullptr}, byName);
    if (begin == end)
        return false;

    Relation_Layout::relLayout layout;
    // Keyed by the interned qualified name: two entities shown alike still get a box each.
    std::unordered_set<char const*> shown;
    char const* centre = nullptr;
    for (auto entry = begin; entry != end; ++entry) {
        P_Relation* const relation = entry->relation;
        char const* const related =
            PI_getDefineQualName(PI_getSymbolCurrentDefine(PI_getRelationSubjectSymbol(relation)));
        if (!shown.insert(related).second)
            continue;
        layout.addRel(U_String(PI_getOutputString(related)));
        if (centre == nullptr)
            centre = PI_getOutputString(PI_getDefineUnqualName(
                PI_getSymbolCurrentDefine(PI_getRelationObjectSymbol(relation))));
    }
    if (shown.empty())
        return false;

    std::vector<Relation_Layout::ResultRecord> boxes;
    layout.calcLayout(U_String(centre), boxes);
    double const bottom = layout.getBottom();
    double const top = layout.getTop();
    double const width = layout.getWidth();
    writer->codeRevHierarchyGraphic(kind, boxes, width, top, bottom);
    return true;
}

template bool CodeRevClassSection::do_relation<PI_RelationBaseIterHan>(
    PI_RelationBaseIterHan (*)(), bool (*)(PI_RelationBaseIterHan),
    bool (*)(PI_RelationBaseIterHan), P_Relation* (*)(PI_RelationBaseIterHan), char const*,
    OutputFormat*, U_String const&);
template bool CodeRevClassSection::do_relation<PI_RelationClsMbrIterHan>(
    PI_RelationClsMbrIterHan (*)(), bool (*)(PI_RelationClsMbrIterHan),
    bool (*)(PI_RelationClsMbrIterHan), P_Relation* (*)(PI_RelationClsMbrIterHan), char const*,
    OutputFormat*, U_String const&);
template bool CodeRevClassSection::do_relation<PI_RelationClsMbrPtrIterHan>(
    PI_RelationClsMbrPtrIterHan (*)(), bool (*)(PI_RelationClsMbrPtrIterHan),
    bool (*)(PI_RelationClsMbrPtrIterHan), P_Relation* (*)(PI_RelationClsMbrPtrIterHan),
    char const*, OutputFormat*, U_String const&);
template bool CodeRevClassSection::do_relation<PI_RelationClsMbrRefIterHan>(
    PI_RelationClsMbrRefIterHan (*)(), bool (*)(PI_RelationClsMbrRefIterHan),
    bool (*)(PI_RelationClsMbrRefIterHan), P_Relation* (*)(PI_RelationClsMbrRefIterHan),
    char const*, OutputFormat*, U_String const&);
template bool CodeRevClassSection::do_relation<PI_RelationCallsIterHan>(
    PI_RelationCallsIterHan (*)(), bool (*)(PI_RelationCallsIterHan),
    bool (*)(PI_RelationCallsIterHan), P_Relation* (*)(PI_RelationCallsIterHan), char const*,
    OutputFormat*, U_String const&);
