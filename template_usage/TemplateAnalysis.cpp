/*
 * Gathers the C++ templates of the analysed model and writes the class and function template
 * lists. symbolClientFn takes one symbol at a time and adds its specialisation defines, each tied
 * to the current source file, to the static function_instantiations_files_hash. generate later
 * hands that hash to list_function_templates, so it lists only what symbolClientFn gathered before
 * generate runs. generate walks every template and keeps the primary definitions, then maps each
 * partial and explicit specialisation to its primary. It splits the primaries into class and
 * function templates by the class marker of their type, and maps each class-typed variable to the
 * template it instantiates.
 */
#include "P_Driver.h"
#include "frame/KX_String.h"
#include "postanalysis.h"
#include "template_usage/TemplateNameIndex.h"
#include "template_usage/Template_Usage_Generate.h"
#include "template_usage/Util.h"

#include <unordered_map>

namespace tessamor {

namespace {

// True when "{c" or "{s" appears anywhere in the type text, not only at its start as
// beginsWithClassMarker requires.
bool holdsClassMarker(U_String const& type)
{
    return type.find("{c") != U_String::npos || type.find("{s") != U_String::npos;
}

bool beginsWithClassMarker(U_String const& type)
{
    return type.compare(0, 2, "{c") == 0 || type.compare(0, 2, "{s") == 0;
}

// The class named by a type display text: after the first "{c" (else "{s") up to the last "}".
U_String className(U_String const& type)
{
    // Callers check holdsClassMarker first. Example: "{cPair<int,{cKey}>}" has its marker at 0, so
    // start is 2 and the last "}" is the final byte, giving "Pair<int,{cKey}>". A text whose only
    // "}" stands before the marker returns everything after the marker.
    std::size_t marker = type.find("{c");
    if (marker == U_String::npos)
        marker = type.find("{s");
    std::size_t const start = marker + 2;
    std::size_t const end = type.rfind('}');
    if (end == U_String::npos || end < start)
        return type.substr(start);
    return type.substr(start, end - start);
}

template <class Visit>
void forEachDefine(P_Symbol* symbol, Visit const& visit)
{
    // Visits each define of one symbol in the order the PI_ iterator gives them.
    for (auto defines = PI_getSymbolFirstDefine(symbol); !PI_isDefineIterEnd(defines);
         PI_getDefineIterNext(defines)) {
        visit(PI_getDefineIterData(defines));
    }
}

template <class Visit>
void forEachDefineOfTheModel(Visit const& visit)
{
    for (auto symbols = PI_getFirstSymbol(); !PI_isSymbolIterEnd(symbols);
         PI_getSymbolIterNext(symbols)) {
        // Null symbols from the model iterator are skipped, not passed to forEachDefine.
        P_Symbol* const symbol = PI_getSymbolIterData(symbols);
        if (symbol != nullptr)
            forEachDefine(symbol, visit);
    }
}

}  // namespace

// Static, so every call of symbolClientFn adds to the same hash; generate reads it as it stands.
Template_Usage_Generate::FilesHash Template_Usage_Generate::function_instantiations_files_hash;

void Template_Usage_Generate::symbolClientFn(P_Symbol* symbol, P_Define*)
{
    // The real path of the current source file, in the internal encoding; every specialisation
    // this call records is tied to this one file.
    U_String const file =
        KX_String::create(U_String(WORKAROUND::srcFilename.getRealPath().str()), eceEUC).get();
    if (symbol == nullptr)
        return;
    forEachDefine(symbol, [&](P_Define* define) {
        if (!PI_isDefineSpecialisation(define))
            return;
        // Gives the define its place in first-seen order, which First_Seen_Define_Less compares
        // by, before it is stored with its file.
        First_Seen_Define_Less::see(define);
        function_instantiations_files_hash.emplace(define, file);
    });
}

void Template_Usage_Generate::generate(OutputFormat* out)
{
    HanSet primaries;
    DefineMap partials;
    DefineMap explicits;
    HanSet classes;
    FuncSet functions;
    DefineMap instantiations;
    // Only defines that are definitions become primaries, and examine_specializations runs once
    // for each such definition; declarations of a primary template add nothing.
    for (auto templates = PI_getFirstTemplate(); !PI_isTemplateIterEnd(templates);
         PI_getTemplateIterNext(templates)) {
        P_Template* const templ = PI_getTemplateIterData(templates);
        forEachDefine(PI_getTemplatePrimaryTemplate(templ), [&](P_Define* define) {
            if (!PI_isDefineDefinition(define))
                return;
            primaries.insert(define);
            examine_specializations(templ, define, partials, explicits);
        });
    }
    // Each step fills containers the next reads: classes must exist before objects can be matched
    // to them. The class list is written before the function list.
    get_class_and_function_primary_template_handles(primaries, classes, functions);
    get_class_instantiations(classes, partials, explicits, instantiations);
    list_class_templates(out, classes, instantiations, partials, explicits);
    list_function_templates(out, functions, function_instantiations_files_hash);
}

void Template_Usage_Generate::get_class_and_function_primary_template_handles(
    HanSet const& primaries, HanSet& classes, FuncSet& functions)
{
    for (P_Define* define : primaries) {
        // A type that starts with a marker makes a class template; any other, even one holding a
        // marker further in, makes a function template.
        if (beginsWithClassMarker(Util::type(define)))
            classes.insert(define);
        else
            functions.insert(define);
    }
}

void Template_Usage_Generate::examine_specializations(P_Template* const& templ,
                                                      P_Define* const& primary, DefineMap& partials,
                                                      DefineMap& explicits)
{
    // Partials are followed recursively, so a partial's own partials and explicits are also mapped
    // to the top primary, not to the partial they specialise.
    for (auto parts = PI_getTemplateFirstPartialSpec(templ); !PI_isTemplateIterEnd(parts);
         PI_getTemplateIterNext(parts)) {
        P_Template* const partial = PI_getTemplateIterData(parts);
        P_Symbol* const symbol = PI_getTemplatePrimaryTemplate(partial);
        examine_symbol(symbol, primary, partials);
        examine_specializations(partial, primary, partials, explicits);
    }
    for (auto specs = PI_getTemplateFirstExplicitSpec(templ); !PI_isSymbolIterEnd(specs);
         PI_getSymbolIterNext(specs)) {
        P_Symbol* const symbol = PI_getSymbolIterData(specs);
        examine_symbol(symbol, primary, explicits);
    }
}

void Template_Usage_Generate::examine_symbol(P_Symbol* const& symbol, P_Define* const& primary,
                                             DefineMap& map)
{
    if (symbol == nullptr)
        return;
    forEachDefine(symbol, [&](P_Define* define) {
        // Only template or specialisation defines with a class marker are kept; insert_or_assign
        // lets a later primary replace the one a define was first mapped to.
        if (PI_isTemplateOrSpecialisation(define) && holdsClassMarker(Util::type(define)))
            map.insert_or_assign(define, primary);
    });
}

void Template_Usage_Generate::get_class_instantiations(HanSet const& classes,
                                                       DefineMap const& partials,
                                                       DefineMap const& explicits,
                                                       DefineMap& instantiations)
{
    // Lookups go explicit, then partial, then primary, so an object matching several entries is
    // found through the most specialised one. The explicit and partial indexes answer with their
    // primary, so every object is mapped to a primary template.
    TemplateNameIndex const explicitIndex = TemplateNameIndex::byKey(explicits);
    TemplateNameIndex const partialIndex = TemplateNameIndex::byKey(partials);
    TemplateNameIndex const classIndex = TemplateNameIndex::ofSet(classes);
    forEachDefineOfTheModel([&](P_Define* define) {
        // Only declared variables count as objects; function parameters are left out, so a
        // template used as a parameter type is not counted as an instantiation.
        if (!PI_isDefineVariable(define) || !PI_isDefineDeclaration(define) ||
            PI_isDefineFunctionParameter(define))
            return;
        U_String const type = Util::type(define);
        if (!holdsClassMarker(type))
            return;
        // Example: the type "{cStack<int>}" is looked up as norm("Stack<int>").
        U_String const name = norm(className(type));
        P_Define* found = explicitIndex.first(name);
        if (found == nullptr)
            found = partialIndex.first(name);
        if (found == nullptr)
            found = classIndex.first(name);
        if (found != nullptr)
            instantiations.insert_or_assign(define, found);
    });
}

void Template_Usage_Generate::get_primary_templates_members(
    HanSet const& classes, DefineMap const& partials, DefineMap const& explicits,
    DefineMap& primaryMembers, DefineMap& partialMembers, DefineMap& explicitMembers)
{
    // An explicit specialisation is found by its name as written, the first in map order.
    std::unordered_map<U_String, P_Define*> explicitByName;
    for (auto const& [key, value] : explicits)
        explicitByName.emplace(Util::qual_name(key), value);
    TemplateNameIndex const partialIndex = TemplateNameIndex::byKey(partials);
    TemplateNameIndex const classIndex = TemplateNameIndex::ofSet(classes);
    forEachDefineOfTheModel([&](P_Define* define) {
        // Only function definitions can be members. One whose scope is empty has nothing to be a
        // member of and is skipped.
        if (!PI_isDefineFunction(define) || !PI_isDefineDefinition(define))
            return;
        U_String last;
        U_String scope;
        Util::get_last_term(Util::qual_name(define), last, scope);
        if (scope.empty())
            return;
        // An exact explicit match is taken before any normalised one, so each member goes into
        // only one of the three maps.
        if (auto const exact = explicitByName.find(scope); exact != explicitByName.end()) {
            explicitMembers.emplace(define, exact->second);
            return;
        }
        U_String const normalised = norm(scope);
        if (P_Define* found = partialIndex.first(normalised)) {
            partialMembers.emplace(define, found);
            return;
        }
        // A member that matches no class template goes into none of the maps.
        if (P_Define* found = classIndex.first(normalised))
            primaryMembers.emplace(define, found);
    });
}

}  // namespace tessamor
