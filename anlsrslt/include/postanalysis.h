/*
 * Every walk follows one pattern: a First call returns a small value handle, an IsEnd call tests
 * it, IterData reads the current record and IterNext advances it and returns a bool. Records reach
 * report code in two ways: through the registered callbacks, or through these walks. Each record
 * kind is then read through its own accessor functions, which take the record's pointer. The
 * macros below only stamp out groups of declarations, and each is undefined right after its last
 * use.
 */
#pragma once

// The flat function interface through which report code registers its callbacks and needs,
// walks the stored records with integer iteration handles and asks questions about single
// records. Report code never touches the model's containers: this is its only door into them.
// The functions have plain, unmangled names.

class P_Alloc;
// Forward declarations only. A file that includes just this header sees these records as
// incomplete types, so it can hold their pointers but reach their data only through the functions
// below.
class P_ControlGraph;
class P_ControlGraphEdge;
class P_Define;
class P_Diagnostic;
class P_ExternVar;
class P_Literal;
class P_Location;
class P_MetricMap;
class P_Relation;
class P_RelationInclude;
class P_Source;
class P_SuppressionRecord;
class P_Symbol;
class P_Template;

// One iteration id each; a walk releases its id when Next reaches the end, and the next walk
// of the same store takes the id released last.
struct PI_SymbolIterHan {
    // The id is the only state a handle carries. Every call takes the handle by value and IterNext
    // returns only a bool, so the walk's position is kept by the interface under this id, and
    // copies of one handle share that position.
    int m_id;
};
struct PI_TemplateIterHan {
    int m_id;
};
struct PI_DefineIterHan {
    int m_id;
};
struct PI_LiteralIterHan {
    int m_id;
};
struct PI_ExternVarIterHan {
    int m_id;
};
struct PI_RelationBaseIterHan {
    int m_id;
};
struct PI_RelationCallsIterHan {
    int m_id;
};
struct PI_RelationClsMbrIterHan {
    int m_id;
};
struct PI_RelationClsMbrPtrIterHan {
    int m_id;
};
struct PI_RelationClsMbrRefIterHan {
    int m_id;
};
struct PI_RelationRefersIterHan {
    int m_id;
};
struct PI_RelationIncludeIterHan {
    int m_id;
};
struct PI_ControlGraphEdgesIterHan {
    int m_id;
};
struct PI_ControlGraphLinesIterHan {
    int m_id;
};
struct PI_OptionIterHan {
    int m_id;
};

// An entity's metrics as the metric queries find them: the key of the entity's text, and its
// metrics or null when it has none.
struct PI_EntityMetricsHan {
    char const* m_key;
    P_MetricMap const* m_metrics;
};

extern "C" {

// Registration of callbacks.
void PI_configureOnSource(bool (*callback)(P_Source*));
void PI_configureOnEnd(void (*callback)());
// These three callbacks share one signature: a symbol and a define.
void PI_configureOnNewSymbol(void (*callback)(P_Symbol*, P_Define*));
void PI_configureOnProjRedecl(void (*callback)(P_Symbol*, P_Define*));
void PI_configureOnDefinition(void (*callback)(P_Symbol*, P_Define*));
void PI_configureOnAllDefine(void (*callback)());
void PI_configureOnControlGraph(void (*callback)(P_ControlGraph*));
void PI_configureOnAlloc(void (*callback)(P_Alloc*));
void PI_configureMetricGroup(void (*callback)(char const*));
// Registered once per metric name; the function and class forms take the same callback shape and
// differ only in which defines they concern.
void PI_configureFunctionMetric(char const* metric, void (*callback)(P_Define*, char const*));
void PI_configureClassMetric(char const* metric, void (*callback)(P_Define*, char const*));
void PI_configureOnDiagnostic(void (*callback)(P_Diagnostic*, bool));
void PI_configureOnDiagnosticSuppressed(void (*callback)(P_Diagnostic*, bool, bool));
void PI_configureOnDiagnosticDisabled(void (*callback)(int, char const*));
void PI_configureOnDiagnosticSubMsg(void (*callback)(P_Diagnostic*, P_Diagnostic*));
void PI_configureOnDiagnosticStringParam(void (*callback)(P_Diagnostic*, int, char const*));
// Unlike PI_configureOnDiagnostic, this is bound to one message number. Its callback has the same
// shape as the one given to PI_configureOnDiagnosticSuppressed.
void PI_configureOnMessage(unsigned int message, void (*callback)(P_Diagnostic*, bool, bool));
void PI_configureOnSuppressionRecord(void (*callback)(P_SuppressionRecord*));
void PI_configureOnSuppressionRecordDiagnostic(void (*callback)(P_SuppressionRecord*,
                                                                P_Diagnostic*));

// Needs: records of a kind are stored only when asked for.
void PI_configureNeedLiteral();
void PI_configureNeedExternVar();
void PI_configureNeedRelationBase();
void PI_configureNeedRelationCalls();
void PI_configureNeedRelationClsMbr();
void PI_configureNeedRelationClsMbrPtr();
void PI_configureNeedRelationClsMbrRef();
void PI_configureNeedRelationRefers();
void PI_configureNeedRelationInclude();
// Needs metrics per name, one call for each metric wanted.
void PI_configureNeedMetric(char const* name);
void PI_configureNeedScopeEnclSymbol();

// Diagnostics made by report code belong to it until PI_warn writes (unless a pragma
// suppresses it) and frees them.
P_Diagnostic* PI_createDiagnostic(int message, char const* file, int line);
// The same as PI_createDiagnostic with a column added; the diagnostic it returns has the same
// ownership.
P_Diagnostic* PI_createDiagnosticWithCol(int message, char const* file, int line, int column);
void PI_addDiagnosticParamName(P_Diagnostic* diagnostic, char const* text);
void PI_addDiagnosticParamDiag(P_Diagnostic* diagnostic, P_Diagnostic* sub);
void PI_warn(P_Diagnostic* diagnostic);

// Run-wide names; encoding 0 is the internal one, 1 the local one.
char const* PI_getXanOutputPath(int encoding);
char const* PI_getXanCrossModuleFilename(int encoding);

// Personality options.
PI_OptionIterHan PI_getFirstOption(char const* group);
bool PI_isOptionIterEnd(PI_OptionIterHan han);
char const* PI_getOptionIterData(PI_OptionIterHan han);
bool PI_getOptionIterNext(PI_OptionIterHan han);
// The name, value and truth of an option are read from an option's text, not from an iteration
// handle.
char const* PI_getOptionName(char const* text);
char const* PI_getOptionValue(char const* text);
bool PI_isOptionTrue(char const* text);
void PI_getOption();

// Walks.
PI_SymbolIterHan PI_getFirstSymbol();
// Explicit and implicit specialisations of a template come back as a symbol walk. They are read
// with the same end, data and next calls as a walk started by PI_getFirstSymbol.
PI_SymbolIterHan PI_getTemplateFirstExplicitSpec(P_Template* tmpl);
PI_SymbolIterHan PI_getTemplateFirstImplicictSpec(P_Template* tmpl);
bool PI_isSymbolIterEnd(PI_SymbolIterHan han);
P_Symbol* PI_getSymbolIterData(PI_SymbolIterHan han);
bool PI_getSymbolIterNext(PI_SymbolIterHan han);

PI_TemplateIterHan PI_getFirstTemplate();
// Partial specialisations, unlike the explicit and implicit ones, are walked as templates and read
// with the template walk's calls.
PI_TemplateIterHan PI_getTemplateFirstPartialSpec(P_Template* tmpl);
bool PI_isTemplateIterEnd(PI_TemplateIterHan han);
P_Template* PI_getTemplateIterData(PI_TemplateIterHan han);
bool PI_getTemplateIterNext(PI_TemplateIterHan han);

PI_DefineIterHan PI_getSymbolFirstDefine(P_Symbol* symbol);
// This also returns a define handle, so it is read with the same end, data and next calls as
// PI_getSymbolFirstDefine.
PI_DefineIterHan PI_getSymbolDefineFirstRedecl(P_Symbol* symbol, P_Define* define);
bool PI_isDefineIterEnd(PI_DefineIterHan han);
P_Define* PI_getDefineIterData(PI_DefineIterHan han);
bool PI_getDefineIterNext(PI_DefineIterHan han);

PI_LiteralIterHan PI_getFirstLiteral();
bool PI_isLiteralIterEnd(PI_LiteralIterHan han);
P_Literal* PI_getLiteralIterData(PI_LiteralIterHan han);
bool PI_getLiteralIterNext(PI_LiteralIterHan han);

PI_ExternVarIterHan PI_getFirstExternVar();
bool PI_isExternVarIterEnd(PI_ExternVarIterHan han);
P_ExternVar* PI_getExternVarIterData(PI_ExternVarIterHan han);
bool PI_getExternVarIterNext(PI_ExternVarIterHan han);

// A relation walk for a kind chosen by a character, passing the bare int id in place of a typed
// handle.
int getFirstRelation(char kind);
bool isRelationIterEnd(int id);
P_Relation* getRelationIterData(int id);
bool getRelationIterNext(int id);

// Stamps out the four declarations of one relation walk. For example, PI_RELATION_WALK(Calls,
// PI_getFirstRelationCall) declares PI_getFirstRelationCall, PI_isRelationCallsIterEnd,
// PI_getRelationCallsIterData and PI_getRelationCallsIterNext. The first function's name is passed
// whole because it does not follow the kind's spelling, as Calls against Call and Refers against
// Refer show.
#define PI_RELATION_WALK(Kind, First)                                           \
    PI_Relation##Kind##IterHan First();                                         \
    bool PI_isRelation##Kind##IterEnd(PI_Relation##Kind##IterHan han);          \
    P_Relation* PI_getRelation##Kind##IterData(PI_Relation##Kind##IterHan han); \
    bool PI_getRelation##Kind##IterNext(PI_Relation##Kind##IterHan han);
PI_RELATION_WALK(Base, PI_getFirstRelationBase)
PI_RELATION_WALK(Calls, PI_getFirstRelationCall)
PI_RELATION_WALK(ClsMbr, PI_getFirstRelationClsMbr)
PI_RELATION_WALK(ClsMbrPtr, PI_getFirstRelationClsMbrPtr)
PI_RELATION_WALK(ClsMbrRef, PI_getFirstRelationClsMbrRef)
PI_RELATION_WALK(Refers, PI_getFirstRelationRefer)
#undef PI_RELATION_WALK

PI_RelationIncludeIterHan PI_getFirstRelationInclude();
bool PI_isRelationIncludeIterEnd(PI_RelationIncludeIterHan han);
// The include walk is declared by hand rather than through the macro, because the macro fixes the
// data type to P_Relation and include records are P_RelationInclude.
P_RelationInclude* PI_getRelationIncludeIterData(PI_RelationIncludeIterHan han);
bool PI_getRelationIncludeIterNext(PI_RelationIncludeIterHan han);

// Both control-graph walks start from one graph, not from a store of the whole run.
PI_ControlGraphEdgesIterHan PI_getFirstControlGraphEdge(P_ControlGraph* graph);
bool PI_isControlGraphEdgesIterEnd(PI_ControlGraphEdgesIterHan han);
P_ControlGraphEdge* PI_getControlGraphEdgesIterData(PI_ControlGraphEdgesIterHan han);
bool PI_getControlGraphEdgesIterNext(PI_ControlGraphEdgesIterHan han);

PI_ControlGraphLinesIterHan PI_getFirstControlGraphLine(P_ControlGraph* graph);
bool PI_isControlGraphLinesIterEnd(PI_ControlGraphLinesIterHan han);
// The line walk yields plain line numbers, not records.
int PI_getControlGraphLinesIterData(PI_ControlGraphLinesIterHan han);
bool PI_getControlGraphLinesIterNext(PI_ControlGraphLinesIterHan han);

// Literals.
char const* PI_getLiteral(P_Literal* han);
char const* PI_getLiteralType(P_Literal* han);
char const* PI_getLiteralFilename(P_Literal* han);
int PI_getLiteralLine(P_Literal* han);
int PI_getLiteralColumn(P_Literal* han);
bool PI_isLiteralInHeader(P_Literal* han);
// Only for a literal that has a suffix (PI_hasLiteralSuffix).
char const* PI_getLiteralSuffix(P_Literal* han);
// Declares one bool test of a literal. For example, PI_LITERAL_TEST(PI_isLiteralHex) declares bool
// PI_isLiteralHex(P_Literal* han).
#define PI_LITERAL_TEST(name) bool name(P_Literal* han);
PI_LITERAL_TEST(PI_hasLiteralBlockScope)
PI_LITERAL_TEST(PI_hasLiteralClassScope)
PI_LITERAL_TEST(PI_hasLiteralFileScope)
PI_LITERAL_TEST(PI_hasLiteralNamespaceScope)
PI_LITERAL_TEST(PI_hasLiteralPrototypeScope)
PI_LITERAL_TEST(PI_hasLiteralTemplateScope)
PI_LITERAL_TEST(PI_hasLiteralTemplateParameterScope)
PI_LITERAL_TEST(PI_isLiteralContextMacro)
PI_LITERAL_TEST(PI_isLiteralContextDefaultArg)
PI_LITERAL_TEST(PI_isLiteralContextTemplateArg)
PI_LITERAL_TEST(PI_isLiteralContextArrayDimension)
PI_LITERAL_TEST(PI_isLiteralContextBitfield)
PI_LITERAL_TEST(PI_isLiteralContextEnumerator)
PI_LITERAL_TEST(PI_isLiteralContextScalarInitialiser)
PI_LITERAL_TEST(PI_isLiteralContextArrayInitialiser)
PI_LITERAL_TEST(PI_isLiteralContextStructInitialiser)
PI_LITERAL_TEST(PI_isLiteralContextUnionInitialiser)
PI_LITERAL_TEST(PI_isLiteralContextPreProcExpr)
PI_LITERAL_TEST(PI_isLiteralContextCaseLabel)
PI_LITERAL_TEST(PI_isLiteralContextOther)
PI_LITERAL_TEST(PI_isLiteralBinary)
PI_LITERAL_TEST(PI_isLiteralCharacter)
PI_LITERAL_TEST(PI_isLiteralDecimal)
PI_LITERAL_TEST(PI_isLiteralFloating)
PI_LITERAL_TEST(PI_isLiteralHex)
PI_LITERAL_TEST(PI_isLiteralBoolean)
PI_LITERAL_TEST(PI_isLiteralOctal)
PI_LITERAL_TEST(PI_isLiteralString)
PI_LITERAL_TEST(PI_isLiteralEscaped)
PI_LITERAL_TEST(PI_isLiteralWide)
PI_LITERAL_TEST(PI_hasLiteralSign)
PI_LITERAL_TEST(PI_isLiteralPositive)
PI_LITERAL_TEST(PI_isLiteralNegative)
PI_LITERAL_TEST(PI_hasLiteralSuffix)
PI_LITERAL_TEST(PI_hasLiteralLongSuffix)
PI_LITERAL_TEST(PI_hasLiteralLongLongSuffix)
PI_LITERAL_TEST(PI_hasLiteralUnsignedSuffix)
PI_LITERAL_TEST(PI_hasLiteralFloatingSuffix)
#undef PI_LITERAL_TEST

// Sources.
char const* PI_getSourceFilename(P_Source* han);
bool PI_isSourceCrossModuleFilename(P_Source* han);

// Control graphs.
char const* PI_getControlGraphQualName(P_ControlGraph* han);
P_Symbol* PI_getControlGraphObjectSymbol(P_ControlGraph* han);
int PI_getControlGraphExits(P_ControlGraph* han);
int PI_getControlGraphEdgeStart(P_ControlGraphEdge* han);
int PI_getControlGraphEdgeEnd(P_ControlGraphEdge* han);

// Metrics of an entity, named as the metric records name it.
char const* PI_getMetricStringValue(char const* entity, char const* metric);
long PI_getMetricIntegralValue(char const* entity, char const* metric);
double PI_getMetricFloatingValue(char const* entity, char const* metric);
bool PI_hasMetric(char const* entity, char const* metric);
// For many queries, as a matrix of entities by metrics makes them: the entity found once, the
// metric name interned once (PI_getMetricCode). A number reads as PI_getMetricFloatingValue and
// a miss writes the debug line of PI_hasMetric.
PI_EntityMetricsHan PI_findEntityMetrics(char const* entity);
char const* PI_getMetricCode(char const* metric);
double PI_getMetricNumber(PI_EntityMetricsHan entity, char const* code);

// Allocations.
char const* PI_getAllocQualName(P_Alloc* han);
P_Symbol* PI_getAllocObjectSymbol(P_Alloc* han);
char const* PI_getAllocFilename(P_Alloc* han);
int PI_getAllocLine(P_Alloc* han);
int PI_getAllocColumn(P_Alloc* han);
bool PI_isAllocKindPlain(P_Alloc* han);
bool PI_isAllocKindArray(P_Alloc* han);
bool PI_isAllocKindOld(P_Alloc* han);
bool PI_isAllocKindUnknown(P_Alloc* han);

// Extern variables.
char const* PI_getExternVarSubject(P_ExternVar* han);
char const* PI_getExternVarObject(P_ExternVar* han);
P_Symbol* PI_getExternVarSubjectSymbol(P_ExternVar* han);
P_Symbol* PI_getExternVarObjectSymbol(P_ExternVar* han);
int PI_getExternVarLine(P_ExternVar* han);
// The number of stored records of a subject text handed out by this interface.
int PI_hasExternVarSubject(char const* subject);

// Relations.
char const* PI_getRelationSubject(P_Relation* han);
char const* PI_getRelationObject(P_Relation* han);
P_Symbol* PI_getRelationSubjectSymbol(P_Relation* han);
P_Symbol* PI_getRelationObjectSymbol(P_Relation* han);
int PI_getRelationLine(P_Relation* han);
bool PI_isRelationRefersRead(P_Relation* han);
bool PI_isRelationRefersWrite(P_Relation* han);
bool PI_isRelationVirtual(P_Relation* han);
bool PI_isRelationExplicitPublic(P_Relation* han);
bool PI_isRelationImplicitPublic(P_Relation* han);
bool PI_isRelationExplicitProtected(P_Relation* han);
bool PI_isRelationExplicitPrivate(P_Relation* han);
bool PI_isRelationImplicitPrivate(P_Relation* han);
bool PI_hasRelationRefersSubject(P_Symbol* symbol);

char const* PI_getRelationIncludeSubject(P_RelationInclude* han);
char const* PI_getRelationIncludeObject(P_RelationInclude* han);
int PI_getRelationIncludeLine(P_RelationInclude* han);
bool PI_isRelationIncludeSystemHeader(P_RelationInclude* han);

// Symbols and templates.
P_Define* PI_getSymbolCurrentDefine(P_Symbol* symbol);
bool PI_hasSymbolDefineRedeclList(P_Symbol* symbol, P_Define* define);
// The primary template comes back as its symbol, not as a P_Template.
P_Symbol* PI_getTemplatePrimaryTemplate(P_Template* tmpl);
P_Symbol* PI_getScopeEnclSymbol(char const* scope);

// Defines.
#define PI_DEFINE_TEST(name) bool name(P_Define* def);
PI_DEFINE_TEST(PI_isDefineLabel)
PI_DEFINE_TEST(PI_isDefineTag)
PI_DEFINE_TEST(PI_isDefineTypedef)
PI_DEFINE_TEST(PI_isDefineFunction)
PI_DEFINE_TEST(PI_isDefineMember)
PI_DEFINE_TEST(PI_isDefineMacro)
PI_DEFINE_TEST(PI_isDefineVariable)
PI_DEFINE_TEST(PI_isDefineEnumerator)
PI_DEFINE_TEST(PI_isDefineFunctionParameter)
PI_DEFINE_TEST(PI_isDefineBitfield)
PI_DEFINE_TEST(PI_isDefineClass)
PI_DEFINE_TEST(PI_isDefineStruct)
PI_DEFINE_TEST(PI_isDefineUnion)
PI_DEFINE_TEST(PI_isDefineObjectMacro)
PI_DEFINE_TEST(PI_isDefineFunctionMacro)
PI_DEFINE_TEST(PI_isDefineDeclaration)
PI_DEFINE_TEST(PI_isDefineDefinition)
PI_DEFINE_TEST(PI_isDefineImplicit)
PI_DEFINE_TEST(PI_isDefineSpecialisation)
PI_DEFINE_TEST(PI_isDefineExplicitSpecialisation)
PI_DEFINE_TEST(PI_isDefinePartialSpecialisation)
PI_DEFINE_TEST(PI_isTemplateOrSpecialisation)
PI_DEFINE_TEST(PI_isDefineDependent)
PI_DEFINE_TEST(PI_hasDefineBlockScope)
PI_DEFINE_TEST(PI_hasDefineClassScope)
PI_DEFINE_TEST(PI_hasDefineFileScope)
PI_DEFINE_TEST(PI_hasDefineNamespaceScope)
PI_DEFINE_TEST(PI_hasDefinePrototypeScope)
PI_DEFINE_TEST(PI_hasDefineTemplateScope)
PI_DEFINE_TEST(PI_hasDefineInternalLinkage)
PI_DEFINE_TEST(PI_hasDefineExternalLinkage)
PI_DEFINE_TEST(PI_hasDefineStaticStorage)
PI_DEFINE_TEST(PI_isDefineVirtual)
PI_DEFINE_TEST(PI_isDefinePureVirtual)
PI_DEFINE_TEST(PI_isDefineInline)
PI_DEFINE_TEST(PI_isDefinePOD)
PI_DEFINE_TEST(PI_isDefineAggregate)
PI_DEFINE_TEST(PI_isDefineSetter)
PI_DEFINE_TEST(PI_isDefineGetter)
PI_DEFINE_TEST(PI_isDefineExplicitPublic)
PI_DEFINE_TEST(PI_isDefineImplicitPublic)
PI_DEFINE_TEST(PI_isDefineExplicitProtected)
PI_DEFINE_TEST(PI_isDefineExplicitPrivate)
PI_DEFINE_TEST(PI_isDefineImplicitPrivate)
PI_DEFINE_TEST(PI_isDefineConstructor)
PI_DEFINE_TEST(PI_isDefineCopyConstructor)
PI_DEFINE_TEST(PI_isDefineAssignmentOperator)
PI_DEFINE_TEST(PI_isDefineMain)
PI_DEFINE_TEST(PI_isDefineInHeader)
#undef PI_DEFINE_TEST
bool PI_hasDefineSameLocation(P_Define* a, P_Define* b);

// Declares one accessor that returns a text of a define. For example,
// PI_DEFINE_TEXT(PI_getDefineType) declares char const* PI_getDefineType(P_Define* def).
#define PI_DEFINE_TEXT(name) char const* name(P_Define* def);
PI_DEFINE_TEXT(PI_getDefineFilename)
PI_DEFINE_TEXT(PI_getDefineQualName)
PI_DEFINE_TEXT(PI_getDefineScope)
PI_DEFINE_TEXT(PI_getDefineUnqualName)
PI_DEFINE_TEXT(PI_getDefineIdentifier)
PI_DEFINE_TEXT(PI_getDefineSimpleIdentifier)
PI_DEFINE_TEXT(PI_getDefineOverloadFuncQualName)
PI_DEFINE_TEXT(PI_getDefineOverloadFuncUnqualName)
PI_DEFINE_TEXT(PI_getDefineFunctionParameters)
PI_DEFINE_TEXT(PI_getDefineTemplateParameters)
PI_DEFINE_TEXT(PI_getDefineType)
PI_DEFINE_TEXT(PI_stripTemplateParams)
#undef PI_DEFINE_TEXT
int PI_getDefineLine(P_Define* def);
P_Define* PI_getFirstPartial(P_Define* def);
P_Define* PI_getPrimaryTemplate(P_Define* def);

// Identifier and type texts.
char const* PI_getOutputString(char const* text);
char const* PI_getParsedString(char const* text);
bool PI_areTypesEqual(char const* a, char const* b);
bool PI_isTypeArray(char const* type);
bool PI_isUndimArray(char const* type);
int PI_getArrayDimension(char const* type);
char const* PI_getArrayElemType(char const* type);

// Suppression records.
int PI_getSuppressionRecordKind(P_SuppressionRecord* supp);
char const* PI_getSuppressionRecordTag(P_SuppressionRecord* supp);
P_Location* PI_getSuppressionRecordTagLocation(P_SuppressionRecord* supp);
P_Location* PI_getSuppressionRecordFromLocation(P_SuppressionRecord* supp);
P_Location* PI_getSuppressionRecordToLocation(P_SuppressionRecord* supp);
// The message ranges are read by index, with PI_getSuppressionMessageRangeCount giving how many
// there are.
int PI_getSuppressionMessageRangeCount(P_SuppressionRecord* supp);
int PI_getSuppressionMessageRangeStart(P_SuppressionRecord* supp, unsigned int index);
int PI_getSuppressionMessageRangeEnd(P_SuppressionRecord* supp, unsigned int index);

// Diagnostics and locations.
int PI_getDiagnosticID(P_Diagnostic* diag);
char const* PI_getDiagnosticFilename(P_Diagnostic* diag);
int PI_getDiagnosticLine(P_Diagnostic* diag);
int PI_getDiagnosticColumn(P_Diagnostic* diag);
// A new handle on every call, owned by the caller.
P_Location* PI_getDiagnosticLocation(P_Diagnostic* diag);
char const* PI_getDiagnosticAsString(P_Diagnostic* han, char const* format);
// These take a location handle, as given by the suppression-record location calls or by
// PI_getDiagnosticLocation.
char const* PI_getLocationFilename(P_Location* loc);
int PI_getLocationLine(P_Location* loc);
int PI_getLocationColumn(P_Location* loc);

// Loads a project's source and metric results without a driver: the product key and a via
// file holding the rest of the command line.
void PI_Initialise(char const* product, char const* viaFile);

}  // extern "C"
