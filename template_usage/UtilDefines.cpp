/*
 * Reads a define's qualified name, file, type and line through the PI_ accessors and turns them
 * into the keys the three define orderings compare. The rendered and object names come from the
 * qualified name's display text through Util's name functions. Each comparator call rebuilds both
 * keys; only normalised_name caches, keyed by the address of the interned name.
 */
#include "postanalysis.h"
#include "reports/standard/LocalOrder.h"
#include "template_usage/Template_Usage_Generate.h"
#include "template_usage/Util.h"

#include <unordered_map>
#include <utility>

namespace tessamor {

U_String Util::qual_name(P_Define* define)
{
    return PI_getOutputString(PI_getDefineQualName(define));
}

U_String Util::file(P_Define* define)
{
    return PI_getDefineFilename(define);
}

U_String Util::type(P_Define* define)
{
    return PI_getOutputString(PI_getDefineType(define));
}

int Util::line(P_Define* define)
{
    return PI_getDefineLine(define);
}

U_String Util::os_file(P_Define* define)
{
    return os_norm(file(define));
}

U_String Util::rendered_name(P_Define* define)
{
    return rendered_name_of(qual_name(define));
}

U_String Util::object_name(P_Define* define)
{
    return object_name_of(qual_name(define));
}

DefineSortKeys Template_Usage_Generate::sort_keys(P_Define* define, bool withRenderedName)
{
    // Listed by the local forms of the names, as the other reports list them.
    DefineSortKeys keys;
    // The raw display text is read once, because the rendered name is derived from it before it is
    // moved into its local order form.
    keys.qualified = Util::qual_name(define);
    if (withRenderedName)
        keys.rendered = localOrderForm(Util::rendered_name_of(keys.qualified));
    keys.qualified = localOrderForm(std::move(keys.qualified));
    keys.file = localOrderForm(Util::file(define));
    keys.line = Util::line(define);
    return keys;
}

bool Template_Usage_Generate::Compare_Less_Define_Han::operator()(P_Define* const& a,
                                                                  P_Define* const& b) const
{
    // Only this order computes rendered names; the other two pass false and leave that key empty.
    return less(sort_keys(a, true), sort_keys(b, true));
}

bool Template_Usage_Generate::Compare_Less_Define_Han_Func::operator()(P_Define* const& a,
                                                                       P_Define* const& b) const
{
    return less(sort_keys(a, false), sort_keys(b, false));
}

bool Template_Usage_Generate::Compare_Less_Define_Han_Func_2::operator()(P_Define* const& a,
                                                                         P_Define* const& b) const
{
    return less(sort_keys(a, false), sort_keys(b, false));
}

U_String const& Template_Usage_Generate::normalised_name(P_Define* define)
{
    // The model interns its names for the whole run, so the text's address stands for the text.
    static std::unordered_map<char const*, U_String> normalised;
    char const* const name = PI_getDefineQualName(define);
    auto found = normalised.find(name);
    // A name met for the first time is normalised once and stored; the returned reference stays
    // valid, since unordered_map elements do not move when the map rehashes.
    if (found == normalised.end())
        found = normalised.emplace(name, norm(PI_getOutputString(name))).first;
    return found->second;
}

}  // namespace tessamor
