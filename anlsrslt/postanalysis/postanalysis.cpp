// The flat interface's functions over the program model: define, symbol and template walks and
// queries, control graphs, allocations, the record accessors and report code's own
// diagnostics. Almost every function hands its call on unchanged.

#include "postanalysis.h"

#include "P_AnalysisRecords.h"
#include "P_DefineAccessors.h"
#include "P_DefineQueries.h"
#include "P_Diagnostic.h"
#include "P_IterConts.h"
#include "P_RecordAccessors.h"
#include "P_SuppressionRecord.h"
#include "P_Symbol.h"
#include "P_Template.h"
#include "P_TemplateFlags.h"
#include "P_TypeQueries.h"
#include "ScopeEnclSymbol.h"
#include "SymbolTable.h"
#include "TemplateTable.h"
#include "foundation/U_DoAssert.h"

#include <cstdlib>
#include "postanalysis/P_Warn.h"
#include "postanalysis/RecordHandlers.h"

namespace {

// Registers the range from first to last with a walk store and wraps the id that the store hands
// back in the handle type Han. The handle holds nothing but that id, so every later isEnd, getData
// and next on the same store finds the walk's position there. The handle and the store must belong
// to the same kind of walk.
template <class Han, class Store, class Position>
Han startWalk(Store& store, Position first, Position last)
{
    return Han{store.add(first, last).m_id};
}

}  // namespace

// The three define callbacks register with DefineHandler directly; the other callbacks go through
// the P_configure functions.
void PI_configureOnNewSymbol(void (*callback)(P_Symbol*, P_Define*))
{
    DefineHandler::configureOnNewSymbol(callback);
}

void PI_configureOnProjRedecl(void (*callback)(P_Symbol*, P_Define*))
{
    DefineHandler::configureOnProjRedecl(callback);
}

void PI_configureOnDefinition(void (*callback)(P_Symbol*, P_Define*))
{
    DefineHandler::configureOnDefinition(callback);
}

void PI_configureOnAllDefine(void (*callback)())
{
    P_configureOnAllDefine(callback);
}

void PI_configureOnControlGraph(void (*callback)(P_ControlGraph*))
{
    P_configureOnControlGraph(callback);
}

void PI_configureOnAlloc(void (*callback)(P_Alloc*))
{
    P_configureOnAlloc(callback);
}

// Takes no callback; it only passes the need on.
void PI_configureNeedScopeEnclSymbol()
{
    P_configureNeedScopeEnclSymbol();
}

// The diagnostic for a message number at a file and line; the WithCol form below adds a column.
P_Diagnostic* PI_createDiagnostic(int message, char const* file, int line)
{
    return P_createDiagnostic(message, file, line);
}

P_Diagnostic* PI_createDiagnosticWithCol(int message, char const* file, int line, int column)
{
    return P_createDiagnosticWithCol(message, file, line, column);
}

void PI_warn(P_Diagnostic* diagnostic)
{
    P_warn(diagnostic);
}

// Walks the whole symbol table in the table's own order; the pointer from P_getSymbolTable must
// not be null here.
PI_SymbolIterHan PI_getFirstSymbol()
{
    SymbolTable const& table = *P_getSymbolTable();
    return startWalk<PI_SymbolIterHan>(P_getSymbolIterCont(), table.begin(), table.end());
}

// The explicit and implicit specialisations are symbols, so their walks go into the symbol store
// and are read with the symbol walk functions; tmpl must not be null.
PI_SymbolIterHan PI_getTemplateFirstExplicitSpec(P_Template* tmpl)
{
    return startWalk<PI_SymbolIterHan>(P_getSymbolIterCont(), tmpl->m_explicitSpecs.cbegin(),
                                       tmpl->m_explicitSpecs.cend());
}

PI_SymbolIterHan PI_getTemplateFirstImplicictSpec(P_Template* tmpl)
{
    return startWalk<PI_SymbolIterHan>(P_getSymbolIterCont(), tmpl->m_implicitSpecs.cbegin(),
                                       tmpl->m_implicitSpecs.cend());
}

// Symbol walk functions, in the order a caller uses them: check for the end, read the symbol, then
// advance.
bool PI_isSymbolIterEnd(PI_SymbolIterHan han)
{
    return P_getSymbolIterCont().isEnd(han.m_id);
}

P_Symbol* PI_getSymbolIterData(PI_SymbolIterHan han)
{
    return P_getSymbolIterCont().getData(han.m_id);
}

// The handle is passed by value, yet the walk still advances, because its position lives in the
// store under the id: every copy of a handle moves together. The bool is the store's own answer
// from next.
bool PI_getSymbolIterNext(PI_SymbolIterHan han)
{
    return P_getSymbolIterCont().next(han.m_id);
}

// Walks every template that the template table holds, in the container's order.
PI_TemplateIterHan PI_getFirstTemplate()
{
    P_TemplateCont const& templates = getTemplateTable().getTemplates();
    return startWalk<PI_TemplateIterHan>(P_getTemplateIterCont(), templates.begin(),
                                         templates.end());
}

// Partial specialisations are templates, not symbols, so unlike the two specialisation walks above
// this one goes into the template store and is read with the template walk functions.
PI_TemplateIterHan PI_getTemplateFirstPartialSpec(P_Template* tmpl)
{
    return startWalk<PI_TemplateIterHan>(P_getTemplateIterCont(), tmpl->m_partialSpecs.cbegin(),
                                         tmpl->m_partialSpecs.cend());
}

bool PI_isTemplateIterEnd(PI_TemplateIterHan han)
{
    return P_getTemplateIterCont().isEnd(han.m_id);
}

P_Template* PI_getTemplateIterData(PI_TemplateIterHan han)
{
    return P_getTemplateIterCont().getData(han.m_id);
}

bool PI_getTemplateIterNext(PI_TemplateIterHan han)
{
    return P_getTemplateIterCont().next(han.m_id);
}

PI_DefineIterHan PI_getSymbolFirstDefine(P_Symbol* symbol)
{
    P_DefineSet const& defines = P_getSymbolDefineList(symbol);
    return startWalk<PI_DefineIterHan>(P_getDefineIterCont(), defines.begin(), defines.end());
}

PI_DefineIterHan PI_getSymbolDefineFirstRedecl(P_Symbol* symbol, P_Define* define)
{
    // The redeclaration list is looked up with the define wrapped in a U_BPtr, as
    // P_getSymbolDefineRedeclList takes it; the walk runs over the set it returns.
    P_DefineSet const& redecls = P_getSymbolDefineRedeclList(symbol, U_BPtr<P_Define>(define));
    return startWalk<PI_DefineIterHan>(P_getDefineIterCont(), redecls.begin(), redecls.end());
}

// Define walk functions; the handle is only an id into the define store.
bool PI_isDefineIterEnd(PI_DefineIterHan han)
{
    return P_getDefineIterCont().isEnd(han.m_id);
}

P_Define* PI_getDefineIterData(PI_DefineIterHan han)
{
    return P_getDefineIterCont().getData(han.m_id);
}

bool PI_getDefineIterNext(PI_DefineIterHan han)
{
    return P_getDefineIterCont().next(han.m_id);
}

// Edges and lines of a control graph each get their own store; an edge walk yields edge records,
// whose start and end come from the edge accessors further down.
PI_ControlGraphEdgesIterHan PI_getFirstControlGraphEdge(P_ControlGraph* graph)
{
    P_ControlGraphEdgesCont const& edges = P_getControlGraphEdgesCont(graph);
    return startWalk<PI_ControlGraphEdgesIterHan>(P_getControlGraphEdgesIterCont(), edges.begin(),
                                                  edges.end());
}

bool PI_isControlGraphEdgesIterEnd(PI_ControlGraphEdgesIterHan han)
{
    return P_getControlGraphEdgesIterCont().isEnd(han.m_id);
}

P_ControlGraphEdge* PI_getControlGraphEdgesIterData(PI_ControlGraphEdgesIterHan han)
{
    return P_getControlGraphEdgesIterCont().getData(han.m_id);
}

bool PI_getControlGraphEdgesIterNext(PI_ControlGraphEdgesIterHan han)
{
    return P_getControlGraphEdgesIterCont().next(han.m_id);
}

// A line walk yields plain ints, taken straight from the graph's lines container.
PI_ControlGraphLinesIterHan PI_getFirstControlGraphLine(P_ControlGraph* graph)
{
    P_ControlGraphLinesCont const& lines = P_getControlGraphLinesCont(graph);
    return startWalk<PI_ControlGraphLinesIterHan>(P_getControlGraphLinesIterCont(), lines.begin(),
                                                  lines.end());
}

bool PI_isControlGraphLinesIterEnd(PI_ControlGraphLinesIterHan han)
{
    return P_getControlGraphLinesIterCont().isEnd(han.m_id);
}

int PI_getControlGraphLinesIterData(PI_ControlGraphLinesIterHan han)
{
    return P_getControlGraphLinesIterCont().getData(han.m_id);
}

bool PI_getControlGraphLinesIterNext(PI_ControlGraphLinesIterHan han)
{
    return P_getControlGraphLinesIterCont().next(han.m_id);
}

// Record queries that hand their argument on unchanged.
#define PI_FORWARD(Result, name, Arg) \
    Result PI_##name(Arg han)         \
    {                                 \
        return P_##name(han);         \
    }

// Each use expands to PI_name(Arg han), which returns P_name(han) with the same argument. No check
// is added, so a null record goes through to the P_ function as it is. The literal queries that
// follow cover scope, context, kind, sign and suffix.
PI_FORWARD(char const*, getLiteral, P_Literal*)
PI_FORWARD(char const*, getLiteralType, P_Literal*)
PI_FORWARD(char const*, getLiteralFilename, P_Literal*)
PI_FORWARD(int, getLiteralLine, P_Literal*)
PI_FORWARD(int, getLiteralColumn, P_Literal*)
PI_FORWARD(bool, hasLiteralBlockScope, P_Literal*)
PI_FORWARD(bool, hasLiteralClassScope, P_Literal*)
PI_FORWARD(bool, hasLiteralFileScope, P_Literal*)
PI_FORWARD(bool, hasLiteralNamespaceScope, P_Literal*)
PI_FORWARD(bool, hasLiteralPrototypeScope, P_Literal*)
PI_FORWARD(bool, hasLiteralTemplateScope, P_Literal*)
PI_FORWARD(bool, hasLiteralTemplateParameterScope, P_Literal*)
PI_FORWARD(bool, isLiteralContextMacro, P_Literal*)
PI_FORWARD(bool, isLiteralContextDefaultArg, P_Literal*)
PI_FORWARD(bool, isLiteralContextTemplateArg, P_Literal*)
PI_FORWARD(bool, isLiteralContextArrayDimension, P_Literal*)
PI_FORWARD(bool, isLiteralContextBitfield, P_Literal*)
PI_FORWARD(bool, isLiteralContextEnumerator, P_Literal*)
PI_FORWARD(bool, isLiteralContextScalarInitialiser, P_Literal*)
PI_FORWARD(bool, isLiteralContextArrayInitialiser, P_Literal*)
PI_FORWARD(bool, isLiteralContextStructInitialiser, P_Literal*)
PI_FORWARD(bool, isLiteralContextUnionInitialiser, P_Literal*)
PI_FORWARD(bool, isLiteralContextPreProcExpr, P_Literal*)
PI_FORWARD(bool, isLiteralContextCaseLabel, P_Literal*)
PI_FORWARD(bool, isLiteralContextOther, P_Literal*)
PI_FORWARD(bool, isLiteralBinary, P_Literal*)
PI_FORWARD(bool, isLiteralCharacter, P_Literal*)
PI_FORWARD(bool, isLiteralDecimal, P_Literal*)
PI_FORWARD(bool, isLiteralFloating, P_Literal*)
PI_FORWARD(bool, isLiteralHex, P_Literal*)
PI_FORWARD(bool, isLiteralBoolean, P_Literal*)
PI_FORWARD(bool, isLiteralOctal, P_Literal*)
PI_FORWARD(bool, isLiteralString, P_Literal*)
PI_FORWARD(bool, isLiteralEscaped, P_Literal*)
PI_FORWARD(bool, isLiteralWide, P_Literal*)
PI_FORWARD(bool, hasLiteralSign, P_Literal*)
PI_FORWARD(bool, isLiteralPositive, P_Literal*)
PI_FORWARD(bool, isLiteralNegative, P_Literal*)
PI_FORWARD(bool, hasLiteralSuffix, P_Literal*)
PI_FORWARD(bool, hasLiteralLongSuffix, P_Literal*)
PI_FORWARD(bool, hasLiteralLongLongSuffix, P_Literal*)
PI_FORWARD(bool, hasLiteralUnsignedSuffix, P_Literal*)
PI_FORWARD(bool, hasLiteralFloatingSuffix, P_Literal*)

bool PI_isLiteralInHeader(P_Literal* han)
{
    // The P_ result is compared with 0, so any nonzero value gives true.
    return P_isLiteralInHeader(han) != 0;
}

char const* PI_getLiteralSuffix(P_Literal* han)
{
    // Asking for a suffix that the literal lacks is a caller error: the call asserts under the
    // fixed module name and number, not this file and line, and then aborts, so it never returns
    // for such a literal.
    if (!PI_hasLiteralSuffix(han)) {
        U_DoAssert("postanalysis", 1581,
                   "PI_hasLiteralSuffix (han) && \"Only try to get a suffix if there was one\"",
                   true);
        std::abort();
    }
    return P_getLiteralSuffix(han);
}

// The source, control graph, allocation, external variable and relation queries that follow are
// plain forwards like those above.
PI_FORWARD(char const*, getSourceFilename, P_Source*)

PI_FORWARD(char const*, getControlGraphQualName, P_ControlGraph*)
PI_FORWARD(P_Symbol*, getControlGraphObjectSymbol, P_ControlGraph*)
PI_FORWARD(int, getControlGraphExits, P_ControlGraph*)
PI_FORWARD(int, getControlGraphEdgeStart, P_ControlGraphEdge*)
PI_FORWARD(int, getControlGraphEdgeEnd, P_ControlGraphEdge*)

PI_FORWARD(char const*, getAllocQualName, P_Alloc*)
PI_FORWARD(P_Symbol*, getAllocObjectSymbol, P_Alloc*)
PI_FORWARD(char const*, getAllocFilename, P_Alloc*)
PI_FORWARD(int, getAllocLine, P_Alloc*)
PI_FORWARD(int, getAllocColumn, P_Alloc*)
PI_FORWARD(bool, isAllocKindPlain, P_Alloc*)
PI_FORWARD(bool, isAllocKindArray, P_Alloc*)
PI_FORWARD(bool, isAllocKindOld, P_Alloc*)
PI_FORWARD(bool, isAllocKindUnknown, P_Alloc*)

PI_FORWARD(char const*, getExternVarSubject, P_ExternVar*)
PI_FORWARD(char const*, getExternVarObject, P_ExternVar*)
PI_FORWARD(P_Symbol*, getExternVarSubjectSymbol, P_ExternVar*)
PI_FORWARD(P_Symbol*, getExternVarObjectSymbol, P_ExternVar*)
PI_FORWARD(int, getExternVarLine, P_ExternVar*)

PI_FORWARD(char const*, getRelationSubject, P_Relation*)
PI_FORWARD(char const*, getRelationObject, P_Relation*)
PI_FORWARD(P_Symbol*, getRelationSubjectSymbol, P_Relation*)
PI_FORWARD(P_Symbol*, getRelationObjectSymbol, P_Relation*)
PI_FORWARD(int, getRelationLine, P_Relation*)
PI_FORWARD(bool, isRelationVirtual, P_Relation*)
PI_FORWARD(bool, isRelationExplicitPublic, P_Relation*)
PI_FORWARD(bool, isRelationImplicitPublic, P_Relation*)
PI_FORWARD(bool, isRelationExplicitProtected, P_Relation*)
PI_FORWARD(bool, isRelationExplicitPrivate, P_Relation*)
PI_FORWARD(bool, isRelationImplicitPrivate, P_Relation*)

bool PI_isRelationRefersRead(P_Relation* han)
{
    // Written out because the names differ: the Refers read and write queries forward to
    // P_isRelationRead and P_isRelationWrite.
    return P_isRelationRead(han);
}

bool PI_isRelationRefersWrite(P_Relation* han)
{
    return P_isRelationWrite(han);
}

PI_FORWARD(P_Define*, getSymbolCurrentDefine, P_Symbol*)

bool PI_hasSymbolDefineRedeclList(P_Symbol* symbol, P_Define* define)
{
    // Like the redeclaration walk, this check takes the define wrapped in a U_BPtr.
    return P_hasSymbolDefineRedeclList(symbol, U_BPtr<P_Define>(define));
}

P_Symbol* PI_getTemplatePrimaryTemplate(P_Template* tmpl)
{
    // Read from the template's own member rather than through a P_ accessor; tmpl must not be
    // null.
    return tmpl->m_primary.pointer();
}

P_Symbol* PI_getScopeEnclSymbol(char const* scope)
{
    // The scope is passed as text and handed on unchanged.
    return P_getScopeEnclSymbol(scope);
}

// Define queries: kind, template form, scope, linkage, storage, access and special members, then
// the names, type, line and related defines. All of them forward unchanged.
PI_FORWARD(bool, isDefineLabel, P_Define*)
PI_FORWARD(bool, isDefineTag, P_Define*)
PI_FORWARD(bool, isDefineTypedef, P_Define*)
PI_FORWARD(bool, isDefineFunction, P_Define*)
PI_FORWARD(bool, isDefineMember, P_Define*)
PI_FORWARD(bool, isDefineMacro, P_Define*)
PI_FORWARD(bool, isDefineVariable, P_Define*)
PI_FORWARD(bool, isDefineEnumerator, P_Define*)
PI_FORWARD(bool, isDefineFunctionParameter, P_Define*)
PI_FORWARD(bool, isDefineBitfield, P_Define*)
PI_FORWARD(bool, isDefineClass, P_Define*)
PI_FORWARD(bool, isDefineStruct, P_Define*)
PI_FORWARD(bool, isDefineUnion, P_Define*)
PI_FORWARD(bool, isDefineObjectMacro, P_Define*)
PI_FORWARD(bool, isDefineFunctionMacro, P_Define*)
PI_FORWARD(bool, isDefineDeclaration, P_Define*)
PI_FORWARD(bool, isDefineDefinition, P_Define*)
PI_FORWARD(bool, isDefineImplicit, P_Define*)
PI_FORWARD(bool, isDefineSpecialisation, P_Define*)
PI_FORWARD(bool, isDefineExplicitSpecialisation, P_Define*)
PI_FORWARD(bool, isDefinePartialSpecialisation, P_Define*)
PI_FORWARD(bool, isDefineDependent, P_Define*)
PI_FORWARD(bool, hasDefineBlockScope, P_Define*)
PI_FORWARD(bool, hasDefineClassScope, P_Define*)
PI_FORWARD(bool, hasDefineFileScope, P_Define*)
PI_FORWARD(bool, hasDefineNamespaceScope, P_Define*)
PI_FORWARD(bool, hasDefinePrototypeScope, P_Define*)
PI_FORWARD(bool, hasDefineTemplateScope, P_Define*)
PI_FORWARD(bool, hasDefineInternalLinkage, P_Define*)
PI_FORWARD(bool, hasDefineExternalLinkage, P_Define*)
PI_FORWARD(bool, hasDefineStaticStorage, P_Define*)
PI_FORWARD(bool, isDefineVirtual, P_Define*)
PI_FORWARD(bool, isDefinePureVirtual, P_Define*)
PI_FORWARD(bool, isDefineInline, P_Define*)
PI_FORWARD(bool, isDefinePOD, P_Define*)
PI_FORWARD(bool, isDefineAggregate, P_Define*)
PI_FORWARD(bool, isDefineSetter, P_Define*)
PI_FORWARD(bool, isDefineGetter, P_Define*)
PI_FORWARD(bool, isDefineExplicitPublic, P_Define*)
PI_FORWARD(bool, isDefineImplicitPublic, P_Define*)
PI_FORWARD(bool, isDefineExplicitProtected, P_Define*)
PI_FORWARD(bool, isDefineExplicitPrivate, P_Define*)
PI_FORWARD(bool, isDefineImplicitPrivate, P_Define*)
PI_FORWARD(bool, isDefineConstructor, P_Define*)
PI_FORWARD(bool, isDefineCopyConstructor, P_Define*)
PI_FORWARD(bool, isDefineAssignmentOperator, P_Define*)
PI_FORWARD(bool, isDefineMain, P_Define*)
PI_FORWARD(bool, isDefineInHeader, P_Define*)
PI_FORWARD(char const*, getDefineFilename, P_Define*)
PI_FORWARD(char const*, getDefineQualName, P_Define*)
PI_FORWARD(char const*, getDefineScope, P_Define*)
PI_FORWARD(char const*, getDefineUnqualName, P_Define*)
PI_FORWARD(char const*, getDefineIdentifier, P_Define*)
PI_FORWARD(char const*, getDefineSimpleIdentifier, P_Define*)
PI_FORWARD(char const*, getDefineOverloadFuncQualName, P_Define*)
PI_FORWARD(char const*, getDefineOverloadFuncUnqualName, P_Define*)
PI_FORWARD(char const*, getDefineFunctionParameters, P_Define*)
PI_FORWARD(char const*, getDefineTemplateParameters, P_Define*)
PI_FORWARD(char const*, getDefineType, P_Define*)
PI_FORWARD(char const*, stripTemplateParams, P_Define*)
PI_FORWARD(int, getDefineLine, P_Define*)
PI_FORWARD(P_Define*, getFirstPartial, P_Define*)
PI_FORWARD(P_Define*, getPrimaryTemplate, P_Define*)

bool PI_isTemplateOrSpecialisation(P_Define* def)
{
    return P_isTemplateOrSpecialisation(def);
}

bool PI_hasDefineSameLocation(P_Define* a, P_Define* b)
{
    // Compares the locations of two defines; both are passed to P_hasDefineSameLocation as given.
    return P_hasDefineSameLocation(a, b);
}

// These take the type text itself rather than a record.
PI_FORWARD(char const*, getOutputString, char const*)
PI_FORWARD(bool, isTypeArray, char const*)
PI_FORWARD(bool, isUndimArray, char const*)
PI_FORWARD(int, getArrayDimension, char const*)
PI_FORWARD(char const*, getArrayElemType, char const*)

char const* PI_getParsedString(char const* text)
{
    // Written out because the P_ name differs: parsing goes through P_parseString.
    return P_parseString(text);
}

bool PI_areTypesEqual(char const* a, char const* b)
{
    return P_areTypesEqual(a, b);
}

// Suppression record queries, including how many message ranges a record has.
PI_FORWARD(int, getSuppressionRecordKind, P_SuppressionRecord*)
PI_FORWARD(char const*, getSuppressionRecordTag, P_SuppressionRecord*)
PI_FORWARD(P_Location*, getSuppressionRecordTagLocation, P_SuppressionRecord*)
PI_FORWARD(P_Location*, getSuppressionRecordFromLocation, P_SuppressionRecord*)
PI_FORWARD(P_Location*, getSuppressionRecordToLocation, P_SuppressionRecord*)
PI_FORWARD(int, getSuppressionMessageRangeCount, P_SuppressionRecord*)

int PI_getSuppressionMessageRangeStart(P_SuppressionRecord* supp, unsigned int index)
{
    // The index goes to P_getSuppressionMessageRangeStart with no check here; the start and end of
    // one range are read with the same index.
    return P_getSuppressionMessageRangeStart(supp, index);
}

int PI_getSuppressionMessageRangeEnd(P_SuppressionRecord* supp, unsigned int index)
{
    return P_getSuppressionMessageRangeEnd(supp, index);
}

// The location of a diagnostic, as a P_Location record.
PI_FORWARD(P_Location*, getDiagnosticLocation, P_Diagnostic*)

#undef PI_FORWARD
