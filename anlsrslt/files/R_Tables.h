#pragma once

#include <deque>
#include <unordered_map>
#include <utility>

#include "foundation/U_Filename.h"
#include "foundation/U_Identifier.h"
#include "foundation/U_Location.h"
#include "foundation/U_XPtr.h"

// The index tables of one run of numbering. Identifiers, file names and locations are written in
// full the first time a writer meets them and by index afterwards; both sides number them 0, 1,
// 2, ... in file order.

// Keyed by identity only (the interned text, the real-path handle, the location record), so that
// writing compares and hashes no text.
struct R_WriterIdentData {
    std::unordered_map<char const*, int> indices;
    int next = 0;
};

struct R_WriterFilenameData {
    std::unordered_map<void const*, int> indices;
    int next = 0;
};

// Each numbered location is kept, so that its record lives as long as the writer and its address
// cannot be taken by another record.
struct R_WriterLocData {
    std::unordered_map<void const*, std::pair<U_Location, int>> indices;
    int next = 0;
};

struct R_WriterData {
    R_WriterIdentData ident;
    R_WriterFilenameData filename;
    R_WriterLocData loc;
};

class R_ReaderDataInterface {
public:
    virtual ~R_ReaderDataInterface() = default;
    virtual bool hasObject(int index) const = 0;
    virtual void clear() = 0;
};

// Objects in the order they were first read; a negative index is never known.
template <class T>
class R_ReaderSimpleData : public R_ReaderDataInterface {
public:
    bool hasObject(int index) const override
    {
        return static_cast<unsigned int>(index) < m_objects.size();
    }
    void clear() override { m_objects.clear(); }
    T const& getObject(int index) const { return m_objects[static_cast<unsigned int>(index)]; }
    void addObject(T const& object) { m_objects.push_back(object); }
    std::size_t size() const { return m_objects.size(); }

private:
    std::deque<T> m_objects;
};

// Locations are placed at the index read, since a location is complete only after the locations
// nested in it. An entry may exist but still be unset while its location is being read.
class R_ReaderLocData : public R_ReaderDataInterface {
public:
    bool hasObject(int index) const override
    {
        return static_cast<unsigned int>(index) < m_objects.size();
    }
    void clear() override { m_objects.clear(); }
    U_Location getObject(int index) const { return m_objects[static_cast<unsigned int>(index)]; }
    bool isFilled(int index) const { return hasObject(index) && getObject(index).isSet(); }
    // Grows the table to the index when needed; the callers bound the index first.
    void addObject(int index, U_Location const& location)
    {
        if (static_cast<unsigned int>(index) >= m_objects.size()) {
            m_objects.resize(static_cast<unsigned int>(index) + 1);
        }
        m_objects[static_cast<unsigned int>(index)] = location;
    }
    std::size_t size() const { return m_objects.size(); }

private:
    std::deque<U_Location> m_objects;
};

class R_ReaderUtilData {
public:
    void resetData()
    {
        ident.clear();
        filename.clear();
        loc.clear();
    }

    R_ReaderSimpleData<U_Identifier> ident;
    R_ReaderSimpleData<U_Filename> filename;
    R_ReaderLocData loc;
    // How deep the reading of nested message lists stands: every level is a level of recursion
    // here and in everything that later walks the lists, so it is bounded.
    int depth = 0;
};

using R_ReaderData = R_ReaderUtilData;

U_XPtr<R_WriterData> R_createWriterData();
U_XPtr<R_ReaderData> R_createReaderData();
