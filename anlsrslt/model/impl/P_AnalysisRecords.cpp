/*
 * Defines the constructors, destructors and literal ordering of the analysis records. Control
 * graphs and relations check at construction that their texts and symbols are set, reporting each
 * missing one through U_DoAssert. Literals are ordered by file, line and column.
 */
#include "P_AnalysisRecords.h"

#include "foundation/U_DoAssert.h"

P_ControlGraphEdge::~P_ControlGraphEdge() = default;

P_ControlGraph::P_ControlGraph(char const* object, int exits, P_Symbol* objectSym)
    : m_object(object), m_objectSym(objectSym), m_exits(exits)
{
    if (!object) {
        U_DoAssert("P_ControlGraph", 32, "0 != object && \"Null string for object.\"", true);
    }
    if (!objectSym) {
        U_DoAssert("P_ControlGraph", 33, "0 != objectSym && \"No define record for object.\"",
                   true);
    }
}

P_Literal::~P_Literal() = default;

bool CompareLiteralHanLess::operator()(U_BPtr<P_Literal> const& a, U_BPtr<P_Literal> const& b) const
{
    U_Filename const& fa = a->m_file->getFilename();
    U_Filename const& fb = b->m_file->getFilename();
    if (!(fa == fb)) {
        return fa < fb;
    }
    if (a->m_line != b->m_line) {
        return a->m_line < b->m_line;
    }
    return a->m_column < b->m_column;
}

P_Relation::P_Relation(char const* object, char const* subject, int line, P_Symbol* objectSym,
                       P_Symbol* subjectSym, unsigned int flags)
    : m_object(object),
      m_subject(subject),
      m_objectSym(objectSym),
      m_subjectSym(subjectSym),
      m_line(line),
      m_flags(flags)
{
    if (!object) {
        U_DoAssert("P_Relation", 43, "0 != object && \"Null string for object.\"", true);
    }
    if (!subject) {
        U_DoAssert("P_Relation", 44, "0 != subject && \"Null string for subject.\"", true);
    }
    if (!objectSym) {
        U_DoAssert("P_Relation", 45, "0 != objectSym && \"No define record for object.\"", true);
    }
    if (!subjectSym) {
        U_DoAssert("P_Relation", 46, "0 != subjectSym && \"No define record for subject.\"", true);
    }
}

P_Source::~P_Source() = default;
