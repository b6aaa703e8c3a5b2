// The flat interface's functions over the reading layer: registrations with the readers,
// record needs, the walks over the stores that the needs fill, metrics, run-wide names and
// personality options.

#include "postanalysis.h"

#include "P_AnalysisRecords.h"
#include "P_DefineAccessors.h"
#include "P_IterConts.h"
#include "P_RelationInclude.h"
#include "P_Symbol.h"
#include "P_UniqueStr.h"
#include "foundation/U_DoAssert.h"

#include <cstdlib>
#include "i18n/ExtendedCharEncoding.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/LiteralHandler.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/MetricHandler.h"
#include "postanalysis/Option.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/RelationHandler.h"
#include "postanalysis/SourceFileReader.h"

namespace {

// The same helper as in the other flat interface file, kept in this file's unnamed namespace: the
// range from first to last goes into a walk store, and the handle keeps only the id that the store
// returns.
template <class Han, class Store, class Position>
Han startWalk(Store& store, Position first, Position last)
{
    return Han{store.add(first, last).m_id};
}

}  // namespace

// Source callbacks return bool; the registration goes to SourceFileReader through
// P_configureOnSource.
void PI_configureOnSource(bool (*callback)(P_Source*))
{
    P_configureOnSource(callback);
}

void PI_configureOnEnd(void (*callback)())
{
    // The end callback is registered with the metrics end, not with SourceFileReader's end
    // clients.
    P_configureOnEndMetrics(callback);
}

void PI_configureMetricGroup(void (*callback)(char const*))
{
    P_configureMetricGroup(callback);
}

void PI_configureFunctionMetric(char const* metric, void (*callback)(P_Define*, char const*))
{
    P_configureFunctionMetric(metric, callback);
}

void PI_configureClassMetric(char const* metric, void (*callback)(P_Define*, char const*))
{
    P_configureClassMetric(metric, callback);
}

void PI_configureOnDiagnostic(void (*callback)(P_Diagnostic*, bool))
{
    P_configureOnDiagnostic(callback);
}

void PI_configureOnDiagnosticSuppressed(void (*callback)(P_Diagnostic*, bool, bool))
{
    P_configureOnDiagnosticSuppressed(callback);
}

void PI_configureOnDiagnosticDisabled(void (*callback)(int, char const*))
{
    P_configureOnDiagnosticDisabled(callback);
}

void PI_configureOnDiagnosticSubMsg(void (*callback)(P_Diagnostic*, P_Diagnostic*))
{
    P_configureOnDiagnosticSubMsg(callback);
}

void PI_configureOnDiagnosticStringParam(void (*callback)(P_Diagnostic*, int, char const*))
{
    P_configureOnDiagnosticStringParam(callback);
}

// A callback for one message number, alongside the general diagnostic callbacks above.
void PI_configureOnMessage(unsigned int message, void (*callback)(P_Diagnostic*, bool, bool))
{
    P_configureOnMessage(message, callback);
}

void PI_configureOnSuppressionRecord(void (*callback)(P_SuppressionRecord*))
{
    P_configureOnSuppressionRecord(callback);
}

void PI_configureOnSuppressionRecordDiagnostic(void (*callback)(P_SuppressionRecord*,
                                                                P_Diagnostic*))
{
    P_configureOnSuppressionRecordDiagnostic(callback);
}

void PI_configureNeedLiteral()
{
    P_configureNeedLiteral();
}

void PI_configureNeedExternVar()
{
    P_configureNeedExternVar();
}

// Each relation need passes one letter for its kind, and the walks below read the relation store
// by the same letters, so a need and its walk must use the same letter: B base, C calls, V class
// member, P member pointer, R member reference, X refers.
void PI_configureNeedRelationBase()
{
    P_configureNeedRelation('B');
}

void PI_configureNeedRelationCalls()
{
    P_configureNeedRelation('C');
}

void PI_configureNeedRelationClsMbr()
{
    P_configureNeedRelation('V');
}

void PI_configureNeedRelationClsMbrPtr()
{
    P_configureNeedRelation('P');
}

void PI_configureNeedRelationClsMbrRef()
{
    P_configureNeedRelation('R');
}

void PI_configureNeedRelationRefers()
{
    P_configureNeedRelation('X');
}

void PI_configureNeedRelationInclude()
{
    // Include relations have their own need and their own store, not a letter.
    P_configureNeedRelationInclude();
}

void PI_configureNeedMetric(char const* name)
{
    P_configureNeedMetric(name);
}

char const* PI_getXanOutputPath(int encoding)
{
    // 0 asks for the path in EUC encoding and 1 for the default form; any other value asserts and
    // aborts, so the function returns only for 0 or 1.
    switch (encoding) {
        case 0:
            return P_getXanOutputPath(eceEUC);
        case 1:
            return P_getXanOutputPath();
        default:
            U_DoAssert("postanalysis", 179, "! \"Illegal encoding specified\"", true);
            std::abort();
    }
}

char const* PI_getXanCrossModuleFilename(int encoding)
{
    // The same choice of encoding as for the output path above.
    switch (encoding) {
        case 0:
            return P_getXanCrossModuleFilename(eceEUC);
        case 1:
            return P_getXanCrossModuleFilename();
        default:
            U_DoAssert("postanalysis", 160, "! \"Illegal encoding specified\"", true);
            std::abort();
    }
}

PI_OptionIterHan PI_getFirstOption(char const* group)
{
    // A null group asserts and aborts before any lookup.
    if (!group) {
        U_DoAssert("postanalysis", 194,
                   "0 != value && \"Do not call getFirstOption with a null option\"", true);
        std::abort();
    }
    // The group is turned into its unique string and used as the key. The walk covers every option
    // stored under that key, in the container's order, and an unknown group gives an empty range.
    char const* const key = P_createUniqueStr(group);
    P_OptionCont const& options = P_getOptionCont();
    auto const [first, last] = options.equal_range(key);
    return startWalk<PI_OptionIterHan>(P_getOptionIterCont(), first, last);
}

bool PI_isOptionIterEnd(PI_OptionIterHan han)
{
    return P_getOptionIterCont().isEnd(han.m_id);
}

char const* PI_getOptionIterData(PI_OptionIterHan han)
{
    return P_getOptionIterCont().getData(han.m_id);
}

bool PI_getOptionIterNext(PI_OptionIterHan han)
{
    return P_getOptionIterCont().next(han.m_id);
}

char const* PI_getOptionName(char const* text)
{
    return P_getOptionName(text);
}

char const* PI_getOptionValue(char const* text)
{
    return P_getOptionValue(text);
}

bool PI_isOptionTrue(char const* text)
{
    return P_isOptionTrue(text);
}

void PI_getOption() {}

PI_LiteralIterHan PI_getFirstLiteral()
{
    P_LiteralCont const& literals = P_getLiteralCont();
    return startWalk<PI_LiteralIterHan>(P_getLiteralIterCont(), literals.begin(), literals.end());
}

bool PI_isLiteralIterEnd(PI_LiteralIterHan han)
{
    return P_getLiteralIterCont().isEnd(han.m_id);
}

P_Literal* PI_getLiteralIterData(PI_LiteralIterHan han)
{
    return P_getLiteralIterCont().getData(han.m_id);
}

bool PI_getLiteralIterNext(PI_LiteralIterHan han)
{
    return P_getLiteralIterCont().next(han.m_id);
}

PI_ExternVarIterHan PI_getFirstExternVar()
{
    P_ExternVarCont const& records = P_getExternVarCont();
    return startWalk<PI_ExternVarIterHan>(P_getExternVarIterCont(), records.begin(), records.end());
}

bool PI_isExternVarIterEnd(PI_ExternVarIterHan han)
{
    return P_getExternVarIterCont().isEnd(han.m_id);
}

P_ExternVar* PI_getExternVarIterData(PI_ExternVarIterHan han)
{
    return P_getExternVarIterCont().getData(han.m_id);
}

bool PI_getExternVarIterNext(PI_ExternVarIterHan han)
{
    return P_getExternVarIterCont().next(han.m_id);
}

// Counts the records stored under the subject and returns the count as an int: 0 when there are
// none, 3 when three records share the subject.
int PI_hasExternVarSubject(char const* subject)
{
    auto const [first, last] = P_getExternVarCont().equal_range(subject);
    return static_cast<int>(std::distance(first, last));
}

int getFirstRelation(char kind)
{
    // A kind nobody asked for walks an empty store, which the walk then keeps.
    P_RelationCont const& relations = P_getRelationAllCont()[kind];
    // The four helpers here serve all six relation kinds: every kind's walk lives in one relation
    // walk store, and only the id tells the walks apart.
    return P_getRelationIterCont().add(relations.begin(), relations.end()).m_id;
}

bool isRelationIterEnd(int id)
{
    return P_getRelationIterCont().isEnd(id);
}

P_Relation* getRelationIterData(int id)
{
    return P_getRelationIterCont().getData(id);
}

bool getRelationIterNext(int id)
{
    return P_getRelationIterCont().next(id);
}

// Makes the first, end, data and next functions for one kind; each kind has its own handle type,
// but all of them go through the shared helpers above.
#define PI_RELATION_WALK(Kind, First, letter)                                  \
    PI_Relation##Kind##IterHan First()                                         \
    {                                                                          \
        return PI_Relation##Kind##IterHan{getFirstRelation(letter)};           \
    }                                                                          \
    bool PI_isRelation##Kind##IterEnd(PI_Relation##Kind##IterHan han)          \
    {                                                                          \
        return isRelationIterEnd(han.m_id);                                    \
    }                                                                          \
    P_Relation* PI_getRelation##Kind##IterData(PI_Relation##Kind##IterHan han) \
    {                                                                          \
        return getRelationIterData(han.m_id);                                  \
    }                                                                          \
    bool PI_getRelation##Kind##IterNext(PI_Relation##Kind##IterHan han)        \
    {                                                                          \
        return getRelationIterNext(han.m_id);                                  \
    }
// The second argument is the name of the first function, because that spelling does not follow the
// kind: Calls starts with PI_getFirstRelationCall.
PI_RELATION_WALK(Base, PI_getFirstRelationBase, 'B')
PI_RELATION_WALK(Calls, PI_getFirstRelationCall, 'C')
PI_RELATION_WALK(ClsMbr, PI_getFirstRelationClsMbr, 'V')
PI_RELATION_WALK(ClsMbrPtr, PI_getFirstRelationClsMbrPtr, 'P')
PI_RELATION_WALK(ClsMbrRef, PI_getFirstRelationClsMbrRef, 'R')
PI_RELATION_WALK(Refers, PI_getFirstRelationRefer, 'X')
#undef PI_RELATION_WALK

bool PI_hasRelationRefersSubject(P_Symbol* symbol)
{
    // Uses find rather than operator[], so asking about a kind that nobody needed adds no empty
    // store and simply answers false.
    std::map<char, P_RelationCont> const& all = P_getRelationAllCont();
    auto const refers = all.find('X');
    if (refers == all.end()) {
        return false;
    }
    // Records are keyed by the qualified name of the symbol's current define, and one name may
    // hold records of several symbols, so each record under the name is checked for this very
    // symbol: of two records under one name, only the one whose subject symbol matches gives true.
    char const* const name = P_getDefineQualName(P_getSymbolCurrentDefine(symbol));
    auto const [first, last] = refers->second.equal_range(name);
    for (auto at = first; at != last; ++at) {
        if (at->second->m_subjectSym == symbol) {
            return true;
        }
    }
    return false;
}

PI_RelationIncludeIterHan PI_getFirstRelationInclude()
{
    P_RelationIncludeCont const& includes = P_getRelationIncludeCont();
    // Include relations walk their own container, with their own store.
    return startWalk<PI_RelationIncludeIterHan>(P_getRelationIncludeIterCont(), includes.begin(),
                                                includes.end());
}

bool PI_isRelationIncludeIterEnd(PI_RelationIncludeIterHan han)
{
    return P_getRelationIncludeIterCont().isEnd(han.m_id);
}

P_RelationInclude* PI_getRelationIncludeIterData(PI_RelationIncludeIterHan han)
{
    return P_getRelationIncludeIterCont().getData(han.m_id);
}

bool PI_getRelationIncludeIterNext(PI_RelationIncludeIterHan han)
{
    return P_getRelationIncludeIterCont().next(han.m_id);
}

char const* PI_getRelationIncludeSubject(P_RelationInclude* han)
{
    return P_getRelationIncludeSubject(han);
}

char const* PI_getRelationIncludeObject(P_RelationInclude* han)
{
    return P_getRelationIncludeObject(han);
}

int PI_getRelationIncludeLine(P_RelationInclude* han)
{
    return P_getRelationIncludeLine(han);
}

bool PI_isRelationIncludeSystemHeader(P_RelationInclude* han)
{
    // The P_ name drops Include: the system-header check goes to P_isRelationSystemHeader.
    return P_isRelationSystemHeader(han);
}

// Answers through SourceFileReader's function, which asserts on a null source and then answers
// false.
bool PI_isSourceCrossModuleFilename(P_Source* han)
{
    return P_isSourceCrossModuleFilename(han);
}

char const* PI_getMetricStringValue(char const* entity, char const* metric)
{
    return P_getMetricStringValue(entity, metric);
}

long PI_getMetricIntegralValue(char const* entity, char const* metric)
{
    return P_getMetricIntegralValue(entity, metric);
}

double PI_getMetricFloatingValue(char const* entity, char const* metric)
{
    return P_getMetricFloatingValue(entity, metric);
}

bool PI_hasMetric(char const* entity, char const* metric)
{
    // Presence is judged by the string value: true when P_getMetricStringValue gives a non-null
    // pointer.
    return P_getMetricStringValue(entity, metric) != nullptr;
}

PI_EntityMetricsHan PI_findEntityMetrics(char const* entity)
{
    return P_findEntityMetrics(entity);
}

char const* PI_getMetricCode(char const* metric)
{
    // A metric's code is its name as a unique string; P_createUniqueStr is called on each call,
    // and the code is what PI_getMetricNumber takes along with the entity handle.
    return P_createUniqueStr(metric);
}

double PI_getMetricNumber(PI_EntityMetricsHan entity, char const* code)
{
    // Reads one metric of an entity found with PI_findEntityMetrics, using the code from
    // PI_getMetricCode.
    return P_getMetricNumber(entity, code);
}
