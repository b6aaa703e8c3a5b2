/*
 * Gives report code read access to the fields of analysis records (allocations, control graphs and
 * their edges, extern variables, literals, relations and sources) through plain functions on raw
 * handles. Each accessor first passes its handle through checked, then reads one field or tests
 * it. Fields holding one value, such as a literal's scope and context, are compared for equality.
 * Flag fields, such as literal type, sign, suffix and relation access, are tested bit by bit, so
 * several flags can hold at once. The macros only generate these one-line predicates and are
 * undefined after use.
 */
#include "P_RecordAccessors.h"

#include "foundation/U_DoAssert.h"

#include <cstdlib>

namespace {

// Turns a handle into a reference: a null handle is reported through U_DoAssert and the process
// then aborts, so no accessor reads through null.
template <class Record>
Record& checked(Record* han)
{
    if (!han) {
        U_DoAssert("postanalysis", __LINE__, "0 != han && \"Dont dereference 0.\"", true);
        std::abort();
    }
    return *han;
}

}  // namespace

char const* P_getAllocQualName(P_Alloc* han)
{
    return checked(han).m_object;
}
P_Symbol* P_getAllocObjectSymbol(P_Alloc* han)
{
    return checked(han).m_objectSym;
}
char const* P_getAllocFilename(P_Alloc* han)
{
    // The name comes from the record's file handle as its absolute path, not from a text stored in
    // the record.
    return checked(han).m_file->getAbsPath();
}
int P_getAllocLine(P_Alloc* han)
{
    return checked(han).m_line;
}
int P_getAllocColumn(P_Alloc* han)
{
    return checked(han).m_column;
}
// The four kind tests each compare the whole m_kind field with one value rather than test bits.
bool P_isAllocKindPlain(P_Alloc* han)
{
    return checked(han).m_kind == P_Alloc::allocPlain;
}
bool P_isAllocKindArray(P_Alloc* han)
{
    return checked(han).m_kind == P_Alloc::allocArray;
}
bool P_isAllocKindOld(P_Alloc* han)
{
    return checked(han).m_kind == P_Alloc::allocOld;
}
bool P_isAllocKindUnknown(P_Alloc* han)
{
    return checked(han).m_kind == P_Alloc::allocUnknown;
}

char const* P_getControlGraphQualName(P_ControlGraph* han)
{
    return checked(han).m_object;
}
P_Symbol* P_getControlGraphObjectSymbol(P_ControlGraph* han)
{
    return checked(han).m_objectSym;
}
int P_getControlGraphExits(P_ControlGraph* han)
{
    return checked(han).m_exits;
}
int P_getControlGraphEdgeStart(P_ControlGraphEdge* han)
{
    return checked(han).m_start;
}
int P_getControlGraphEdgeEnd(P_ControlGraphEdge* han)
{
    return checked(han).m_end;
}

char const* P_getExternVarObject(P_ExternVar* han)
{
    return checked(han).m_object;
}
char const* P_getExternVarSubject(P_ExternVar* han)
{
    return checked(han).m_subject;
}
P_Symbol* P_getExternVarObjectSymbol(P_ExternVar* han)
{
    return checked(han).m_objectSym;
}
P_Symbol* P_getExternVarSubjectSymbol(P_ExternVar* han)
{
    return checked(han).m_subjectSym;
}
int P_getExternVarLine(P_ExternVar* han)
{
    return checked(han).m_line;
}

char const* P_getLiteral(P_Literal* han)
{
    return checked(han).m_text;
}
char const* P_getLiteralType(P_Literal* han)
{
    return checked(han).m_type;
}
char const* P_getLiteralFilename(P_Literal* han)
{
    return checked(han).m_file->getAbsPath();
}
char const* P_getLiteralSuffix(P_Literal* han)
{
    // A null handle already stops in the check inside P_hasLiteralSuffix, so the direct read of
    // m_suffix below is never through null; asking where no suffix was written is reported through
    // U_DoAssert.
    if (!P_hasLiteralSuffix(han)) {
        U_DoAssert("postanalysis", __LINE__,
                   "PI_hasLiteralSuffix (han) && \"Only try to get a suffix if there was one\"",
                   true);
    }
    return han->m_suffix;
}
int P_getLiteralLine(P_Literal* han)
{
    return checked(han).m_line;
}
int P_getLiteralColumn(P_Literal* han)
{
    return checked(han).m_column;
}
int P_isLiteralInHeader(P_Literal* han)
{
    // Returns the masked locHeader bit itself, not 0 or 1, so callers test for non-zero.
    return checked(han).m_location & P_Literal::locHeader;
}

// Generates a predicate that compares a whole literal field with one value, for fields that hold a
// single value.
#define FIELD_IS(name, field, value)        \
    bool name(P_Literal* han)               \
    {                                       \
        return checked(han).field == value; \
    }
// Generates a predicate that tests one bit of a literal's flag field, so several predicates on the
// same field may be true at once.
#define BIT_SET(name, field, bit)               \
    bool name(P_Literal* han)                   \
    {                                           \
        return (checked(han).field & bit) != 0; \
    }

// Scope and context are read with FIELD_IS; literal type, sign and suffix flags are bit sets read
// with BIT_SET.
FIELD_IS(P_hasLiteralBlockScope, m_scope, Scope::scpBlock)
FIELD_IS(P_hasLiteralClassScope, m_scope, Scope::scpClass)
FIELD_IS(P_hasLiteralFileScope, m_scope, Scope::scpFile)
FIELD_IS(P_hasLiteralNamespaceScope, m_scope, Scope::scpNamespace)
FIELD_IS(P_hasLiteralPrototypeScope, m_scope, Scope::scpPrototype)
FIELD_IS(P_hasLiteralTemplateScope, m_scope, Scope::scpTemplate)
FIELD_IS(P_hasLiteralTemplateParameterScope, m_scope, Scope::scpTemplateParameter)
FIELD_IS(P_isLiteralContextMacro, m_context, P_Literal::ctxMacro)
FIELD_IS(P_isLiteralContextDefaultArg, m_context, P_Literal::ctxDefaultArg)
FIELD_IS(P_isLiteralContextTemplateArg, m_context, P_Literal::ctxTemplateArg)
FIELD_IS(P_isLiteralContextArrayDimension, m_context, P_Literal::ctxArrayDimension)
FIELD_IS(P_isLiteralContextBitfield, m_context, P_Literal::ctxBitfield)
FIELD_IS(P_isLiteralContextEnumerator, m_context, P_Literal::ctxEnumerator)
FIELD_IS(P_isLiteralContextScalarInitialiser, m_context, P_Literal::ctxScalarInitialiser)
FIELD_IS(P_isLiteralContextArrayInitialiser, m_context, P_Literal::ctxArrayInitialiser)
FIELD_IS(P_isLiteralContextStructInitialiser, m_context, P_Literal::ctxStructInitialiser)
FIELD_IS(P_isLiteralContextUnionInitialiser, m_context, P_Literal::ctxUnionInitialiser)
FIELD_IS(P_isLiteralContextPreProcExpr, m_context, P_Literal::ctxPreProcExpr)
FIELD_IS(P_isLiteralContextCaseLabel, m_context, P_Literal::ctxCaseLabel)
FIELD_IS(P_isLiteralContextOther, m_context, P_Literal::ctxOther)
BIT_SET(P_isLiteralBinary, m_literalType, P_Literal::litBinary)
BIT_SET(P_isLiteralCharacter, m_literalType, P_Literal::litCharacter)
BIT_SET(P_isLiteralDecimal, m_literalType, P_Literal::litDecimal)
BIT_SET(P_isLiteralFloating, m_literalType, P_Literal::litFloating)
BIT_SET(P_isLiteralHex, m_literalType, P_Literal::litHex)
BIT_SET(P_isLiteralBoolean, m_literalType, P_Literal::litBoolean)
BIT_SET(P_isLiteralOctal, m_literalType, P_Literal::litOctal)
BIT_SET(P_isLiteralString, m_literalType, P_Literal::litString)
BIT_SET(P_isLiteralEscaped, m_literalType, P_Literal::litEscaped)
BIT_SET(P_isLiteralWide, m_literalType, P_Literal::litWide)
BIT_SET(P_isLiteralPositive, m_sign, P_Literal::sgnPositive)
BIT_SET(P_isLiteralNegative, m_sign, P_Literal::sgnNegative)
BIT_SET(P_hasLiteralLongSuffix, m_suffixFlags, P_Literal::sfxLong)
BIT_SET(P_hasLiteralLongLongSuffix, m_suffixFlags, P_Literal::sfxLongLong)
BIT_SET(P_hasLiteralUnsignedSuffix, m_suffixFlags, P_Literal::sfxUnsigned)
BIT_SET(P_hasLiteralFloatingSuffix, m_suffixFlags, P_Literal::sfxFloating)

#undef FIELD_IS
#undef BIT_SET

bool P_hasLiteralSign(P_Literal* han)
{
    // True when the sgnNone bit is clear; sgnPositive and sgnNegative are not consulted.
    return (checked(han).m_sign & P_Literal::sgnNone) == 0;
}
bool P_hasLiteralSuffix(P_Literal* han)
{
    // Likewise true when the sfxNone bit is clear, whatever the other suffix bits hold;
    // P_getLiteralSuffix relies on this test.
    return (checked(han).m_suffixFlags & P_Literal::sfxNone) == 0;
}

char const* P_getRelationObject(P_Relation* han)
{
    return checked(han).m_object;
}
char const* P_getRelationSubject(P_Relation* han)
{
    return checked(han).m_subject;
}
P_Symbol* P_getRelationObjectSymbol(P_Relation* han)
{
    return checked(han).m_objectSym;
}
P_Symbol* P_getRelationSubjectSymbol(P_Relation* han)
{
    return checked(han).m_subjectSym;
}
int P_getRelationLine(P_Relation* han)
{
    return checked(han).m_line;
}

// The relation flags (read, write, virtual and the explicit or implicit access levels) are bits of
// one m_flags field, each tested on its own.
#define RELATION_FLAG(name, bit)                  \
    bool name(P_Relation* han)                    \
    {                                             \
        return (checked(han).m_flags & bit) != 0; \
    }

RELATION_FLAG(P_isRelationRead, P_Relation::relRead)
RELATION_FLAG(P_isRelationWrite, P_Relation::relWrite)
RELATION_FLAG(P_isRelationVirtual, P_Relation::relVirtual)
RELATION_FLAG(P_isRelationExplicitPublic, P_Relation::relExplicitPublic)
RELATION_FLAG(P_isRelationImplicitPublic, P_Relation::relImplicitPublic)
RELATION_FLAG(P_isRelationExplicitProtected, P_Relation::relExplicitProtected)
RELATION_FLAG(P_isRelationExplicitPrivate, P_Relation::relExplicitPrivate)
RELATION_FLAG(P_isRelationImplicitPrivate, P_Relation::relImplicitPrivate)

#undef RELATION_FLAG

char const* P_getSourceFilename(P_Source* han)
{
    // A source record's name comes through its getFilename accessor rather than a field, as an
    // absolute path.
    return checked(han).getFilename()->getAbsPath();
}
