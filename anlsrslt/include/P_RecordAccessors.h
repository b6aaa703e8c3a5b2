/*
 * Declares plain functions that each take a raw record pointer and return one field or answer one
 * yes/no question about it, so report code never touches the record classes' members itself. The
 * many literal tests share one signature and are stamped out by a local macro.
 */
#pragma once

#include "P_AnalysisRecords.h"

// The questions report code asks of allocations, control graphs, external-variable uses,
// literals, relations and sources. A null record fails a consistency check.

char const* P_getAllocQualName(P_Alloc* han);
// Returns a symbol handle, the form P_getSymbolCurrentDefine and the other symbol queries accept.
P_Symbol* P_getAllocObjectSymbol(P_Alloc* han);
char const* P_getAllocFilename(P_Alloc* han);
int P_getAllocLine(P_Alloc* han);
int P_getAllocColumn(P_Alloc* han);
// Each kind has its own test, so a caller checks them one by one rather than reading a kind value.
bool P_isAllocKindPlain(P_Alloc* han);
bool P_isAllocKindArray(P_Alloc* han);
bool P_isAllocKindOld(P_Alloc* han);
bool P_isAllocKindUnknown(P_Alloc* han);

char const* P_getControlGraphQualName(P_ControlGraph* han);
// Like the allocation, a control graph answers with both its qualified name as text and its symbol
// handle.
P_Symbol* P_getControlGraphObjectSymbol(P_ControlGraph* han);
int P_getControlGraphExits(P_ControlGraph* han);
// Edge handles are the ones the edges store hands out through P_iterElement, pointing into the
// graph's own edge list.
int P_getControlGraphEdgeStart(P_ControlGraphEdge* han);
int P_getControlGraphEdgeEnd(P_ControlGraphEdge* han);

// Object and subject each come twice: as text and as a symbol handle.
char const* P_getExternVarObject(P_ExternVar* han);
char const* P_getExternVarSubject(P_ExternVar* han);
P_Symbol* P_getExternVarObjectSymbol(P_ExternVar* han);
P_Symbol* P_getExternVarSubjectSymbol(P_ExternVar* han);
int P_getExternVarLine(P_ExternVar* han);

char const* P_getLiteral(P_Literal* han);
char const* P_getLiteralType(P_Literal* han);
char const* P_getLiteralFilename(P_Literal* han);
// Only for a literal with a suffix (P_hasLiteralSuffix).
char const* P_getLiteralSuffix(P_Literal* han);
int P_getLiteralLine(P_Literal* han);
int P_getLiteralColumn(P_Literal* han);
// The masked header bit: non-zero when the literal lies in an included file.
int P_isLiteralInHeader(P_Literal* han);

// Expands to the declaration of one bool test taking a literal handle; it is undefined right after
// the list, so the name never leaks to includers.
#define P_LITERAL_TEST(name) bool name(P_Literal* han);
P_LITERAL_TEST(P_hasLiteralBlockScope)
P_LITERAL_TEST(P_hasLiteralClassScope)
P_LITERAL_TEST(P_hasLiteralFileScope)
P_LITERAL_TEST(P_hasLiteralNamespaceScope)
P_LITERAL_TEST(P_hasLiteralPrototypeScope)
P_LITERAL_TEST(P_hasLiteralTemplateScope)
P_LITERAL_TEST(P_hasLiteralTemplateParameterScope)
P_LITERAL_TEST(P_isLiteralContextMacro)
P_LITERAL_TEST(P_isLiteralContextDefaultArg)
P_LITERAL_TEST(P_isLiteralContextTemplateArg)
P_LITERAL_TEST(P_isLiteralContextArrayDimension)
P_LITERAL_TEST(P_isLiteralContextBitfield)
P_LITERAL_TEST(P_isLiteralContextEnumerator)
P_LITERAL_TEST(P_isLiteralContextScalarInitialiser)
P_LITERAL_TEST(P_isLiteralContextArrayInitialiser)
P_LITERAL_TEST(P_isLiteralContextStructInitialiser)
P_LITERAL_TEST(P_isLiteralContextUnionInitialiser)
P_LITERAL_TEST(P_isLiteralContextPreProcExpr)
P_LITERAL_TEST(P_isLiteralContextCaseLabel)
P_LITERAL_TEST(P_isLiteralContextOther)
P_LITERAL_TEST(P_isLiteralBinary)
P_LITERAL_TEST(P_isLiteralCharacter)
P_LITERAL_TEST(P_isLiteralDecimal)
P_LITERAL_TEST(P_isLiteralFloating)
P_LITERAL_TEST(P_isLiteralHex)
P_LITERAL_TEST(P_isLiteralBoolean)
P_LITERAL_TEST(P_isLiteralOctal)
P_LITERAL_TEST(P_isLiteralString)
P_LITERAL_TEST(P_isLiteralEscaped)
P_LITERAL_TEST(P_isLiteralWide)
P_LITERAL_TEST(P_hasLiteralSign)
P_LITERAL_TEST(P_isLiteralPositive)
P_LITERAL_TEST(P_isLiteralNegative)
P_LITERAL_TEST(P_hasLiteralSuffix)
P_LITERAL_TEST(P_hasLiteralLongSuffix)
P_LITERAL_TEST(P_hasLiteralLongLongSuffix)
P_LITERAL_TEST(P_hasLiteralUnsignedSuffix)
P_LITERAL_TEST(P_hasLiteralFloatingSuffix)
#undef P_LITERAL_TEST

char const* P_getRelationObject(P_Relation* han);
// Relations, like external-variable uses, give both ends as text and as symbol handles, plus a
// line without a column.
char const* P_getRelationSubject(P_Relation* han);
P_Symbol* P_getRelationObjectSymbol(P_Relation* han);
P_Symbol* P_getRelationSubjectSymbol(P_Relation* han);
int P_getRelationLine(P_Relation* han);
// Read and write are separate tests, and access comes as explicit or implicit tests for each
// level.
bool P_isRelationRead(P_Relation* han);
bool P_isRelationWrite(P_Relation* han);
bool P_isRelationVirtual(P_Relation* han);
bool P_isRelationExplicitPublic(P_Relation* han);
bool P_isRelationImplicitPublic(P_Relation* han);
bool P_isRelationExplicitProtected(P_Relation* han);
bool P_isRelationExplicitPrivate(P_Relation* han);
bool P_isRelationImplicitPrivate(P_Relation* han);

// A source offers only its file name.
char const* P_getSourceFilename(P_Source* han);
