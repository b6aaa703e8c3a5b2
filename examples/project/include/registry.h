/*
 * Declares a fixed map of at most 32 key-value pairs kept in insertion order. It also declares a
 * const char* specialization that declares only add, and the makeShape factory defined in
 * shape.cpp.
 */
#ifndef REGISTRY_H
#define REGISTRY_H

#include "shape.h"

template <class Key, class Value>
class Registry {
public:
    Registry() : m_count(0) {}
    bool add(Key key, Value value);
    Value find(Key key) const;

private:
    Key m_keys[32];
    Value m_values[32];
    int m_count;
};

template <class Key, class Value>
bool Registry<Key, Value>::add(Key key, Value value)
{
    /* A full registry refuses the pair and reports false; duplicate keys are not checked. */
    if (m_count == 32)
        return false;
    m_keys[m_count] = key;
    m_values[m_count] = value;
    ++m_count;
    return true;
}

template <class Key, class Value>
Value Registry<Key, Value>::find(Key key) const
{
    /* find scans linearly and returns the first match, so a duplicate added later is never found.
       A miss gives a value-initialized Value, e.g. a null pointer. */
    for (int i = 0; i < m_count; ++i)
        if (m_keys[i] == key)
            return m_values[i];
    return Value();
}

template <class Value>
class Registry<const char*, Value> {
public:
    bool add(const char* key, Value value);
};

geo::Shape* makeShape(const char* kind, int id);

#endif
