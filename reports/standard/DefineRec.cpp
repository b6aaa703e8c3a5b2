/*
 * Gathers the model's defines by walking every symbol, taking each symbol's current define and
 * keeping those that a selection rule accepts, once the define is reduced to a Kind of flags. Each
 * list getter passes one rule to getDefines. getDefines appends and then sorts the whole vector,
 * so entries already in the caller's vector are sorted together with the new ones. getSymFromHan
 * walks the same symbol iteration to find the symbol whose current define is the given one.
 */
#include "reports/standard/DefineRec.h"

#include "P_MetIdentifier.h"
#include "postanalysis.h"
#include "reports/standard/LocalOrder.h"

#include <algorithm>

namespace {

// Reads every flag any rule may test, once per define, so that a rule is a plain function of the
// Kind and never queries the model.
DefineRec::Kind kindOf(P_Define* define)
{
    DefineRec::Kind kind;
    kind.definition = PI_isDefineDefinition(define);
    kind.variable = PI_isDefineVariable(define);
    kind.function = PI_isDefineFunction(define);
    kind.klass = PI_isDefineClass(define);
    kind.parameter = PI_isDefineFunctionParameter(define);
    kind.implicit = PI_isDefineImplicit(define);
    kind.templateOrSpecialisation = PI_isTemplateOrSpecialisation(define);
    return kind;
}

}  // namespace

void DefineRec::getDefines(std::vector<P_Define*>& defines, Rule rule)
{
    PI_SymbolIterHan const symbols = PI_getFirstSymbol();
    while (!PI_isSymbolIterEnd(symbols)) {
        // Symbols that are null or have no current define are skipped, and the iterator still
        // advances below.
        if (P_Symbol* const symbol = PI_getSymbolIterData(symbols))
            if (P_Define* const define = PI_getSymbolCurrentDefine(symbol))
                if (rule(kindOf(define)))
                    defines.push_back(define);
        PI_getSymbolIterNext(symbols);
    }
    // Stable, so that defines of one name keep the model's order in every run.
    sortByLocalName(defines, PI_getDefineQualName, P_MetIdentifier::less);
}

void DefineRec::getAllDefines(std::vector<P_Define*>& defines)
{
    getDefines(defines, acceptAll);
}

void DefineRec::getVarDefines(std::vector<P_Define*>& defines)
{
    getDefines(defines, acceptVariable);
}

void DefineRec::getFuncDefines(std::vector<P_Define*>& defines)
{
    getDefines(defines, acceptFunction);
}

void DefineRec::getFuncClassDefines(std::vector<P_Define*>& defines)
{
    getDefines(defines, acceptFunctionOrClass);
}

void DefineRec::getClassDefines(std::vector<P_Define*>& defines)
{
    getDefines(defines, acceptClass);
}

P_Symbol* DefineRec::getSymFromHan(P_Define* define)
{
    PI_SymbolIterHan const symbols = PI_getFirstSymbol();
    P_Symbol* found = nullptr;
    while (!PI_isSymbolIterEnd(symbols)) {
        P_Symbol* const symbol = PI_getSymbolIterData(symbols);
        // The first matching symbol wins, and later matches are ignored. The result is null when
        // no symbol's current define is this one.
        if (found == nullptr && symbol != nullptr && PI_getSymbolCurrentDefine(symbol) == define)
            found = symbol;
        // Walked to the end so that the iteration gives its handle back.
        PI_getSymbolIterNext(symbols);
    }
    return found;
}

void CollectDefines::collectDefs(std::vector<P_Define*>& defines)
{
    // The same rule as getFuncClassDefines.
    DefineRec::getDefines(defines, DefineRec::acceptFunctionOrClass);
}
