/*
 * Defines add for the const char* registry, which keeps nothing and only tests for a non-null key
 * and a non-default value. It also defines a function that uses both registries.
 */
#include "registry.h"

template <class Value>
bool Registry<const char*, Value>::add(const char* key, Value value)
{
    return key != 0 && value != Value();
}

int registerNames()
{
    Registry<const char*, int> names;
    Registry<int, double> sizes;
    int added = 0;
    added += names.add("one", 1) ? 1 : 0;
    added += sizes.add(2, 2.5) ? 1 : 0;
    // Gives 4: both adds succeed, and find returns 2.5, which truncates to 2.
    return added + static_cast<int>(sizes.find(2));
}
