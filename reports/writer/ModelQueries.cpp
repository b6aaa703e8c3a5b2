/*
 * Holds the one process-wide query table, built on first use with pass-through defaults that
 * callers replace through the returned reference.
 */
#include "reports/writer/ModelQueries.h"

namespace {

char const* nameAsHeld(char const* name)
{
    return name;
}

char const* noCrossModuleFile()
{
    return nullptr;
}

char const* noMetric(char const*, char const*)
{
    return nullptr;
}

}  // namespace

ModelQueries& modelQueries()
{
    static ModelQueries queries{nameAsHeld, noCrossModuleFile, noMetric};
    return queries;
}
