#include "reports/standard/DefineRec.h"

namespace {

// Templates, implicit defines and parameters (a type defined in a parameter list included) are
// in no kind's list.
bool plainDefinition(DefineRec::Kind const& kind)
{
    return kind.definition && !kind.parameter && !kind.implicit && !kind.templateOrSpecialisation;
}

}  // namespace

bool DefineRec::acceptAll(Kind const&)
{
    return true;
}

bool DefineRec::acceptVariable(Kind const& kind)
{
    return plainDefinition(kind) && kind.variable;
}

bool DefineRec::acceptFunction(Kind const& kind)
{
    return plainDefinition(kind) && kind.function;
}

bool DefineRec::acceptFunctionOrClass(Kind const& kind)
{
    return plainDefinition(kind) && (kind.function || kind.klass);
}

bool DefineRec::acceptClass(Kind const& kind)
{
    return plainDefinition(kind) && kind.klass;
}
