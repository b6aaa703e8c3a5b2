#pragma once

#include "foundation/U_String.h"
#include "postanalysis.h"

#include <vector>

class OutputFormat;

// The Code Review class section and the relation diagrams that it and the functions section draw.
class CodeRevClassSection {
public:
    CodeRevClassSection() = delete;

    // Draws the diagram of the entity whose current define has the interned qualified name
    // qualName: the subjects of the relations of one kind whose object is the entity. False, and
    // nothing written, when there is none.
    template <typename H>
    static bool do_relation(H (*first)(), bool (*isEnd)(H), bool (*next)(H), P_Relation* (*data)(H),
                            char const* qualName, OutputFormat* writer, U_String const& kind);

    static void writeClassSection(OutputFormat* writer, std::vector<P_Define*> const& classes);
};

// Instantiated once, with the relation index, in CodeRevRelations.cpp.
extern template bool CodeRevClassSection::do_relation<PI_RelationBaseIterHan>(
    PI_RelationBaseIterHan (*)(), bool (*)(PI_RelationBaseIterHan),
    bool (*)(PI_RelationBaseIterHan), P_Relation* (*)(PI_RelationBaseIterHan), char const*,
    OutputFormat*, U_String const&);
extern template bool CodeRevClassSection::do_relation<PI_RelationClsMbrIterHan>(
    PI_RelationClsMbrIterHan (*)(), bool (*)(PI_RelationClsMbrIterHan),
    bool (*)(PI_RelationClsMbrIterHan), P_Relation* (*)(PI_RelationClsMbrIterHan), char const*,
    OutputFormat*, U_String const&);
extern template bool CodeRevClassSection::do_relation<PI_RelationClsMbrPtrIterHan>(
    PI_RelationClsMbrPtrIterHan (*)(), bool (*)(PI_RelationClsMbrPtrIterHan),
    bool (*)(PI_RelationClsMbrPtrIterHan), P_Relation* (*)(PI_RelationClsMbrPtrIterHan),
    char const*, OutputFormat*, U_String const&);
extern template bool CodeRevClassSection::do_relation<PI_RelationClsMbrRefIterHan>(
    PI_RelationClsMbrRefIterHan (*)(), bool (*)(PI_RelationClsMbrRefIterHan),
    bool (*)(PI_RelationClsMbrRefIterHan), P_Relation* (*)(PI_RelationClsMbrRefIterHan),
    char const*, OutputFormat*, U_String const&);
extern template bool CodeRevClassSection::do_relation<PI_RelationCallsIterHan>(
    PI_RelationCallsIterHan (*)(), bool (*)(PI_RelationCallsIterHan),
    bool (*)(PI_RelationCallsIterHan), P_Relation* (*)(PI_RelationCallsIterHan), char const*,
    OutputFormat*, U_String const&);
