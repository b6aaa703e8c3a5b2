#pragma once

#include "foundation/U_Heap.h"

#include <cstddef>

template <class T>
class U_BPtr;

// Base of every object shared through U_BPtr: the object carries its own count of the pointers
// that hold it. A copy starts unshared, and assignment leaves both counts alone, because the count
// belongs to the object's place in memory, not to its value.
class U_Ref {
public:
    U_Ref() noexcept = default;
    U_Ref(U_Ref const&) noexcept {}
    U_Ref& operator=(U_Ref const&) noexcept { return *this; }
    virtual ~U_Ref() = 0;

    // Records are made by the million and mostly kept to the end of the run: they come from the
    // record pool rather than one heap block each. The size given back is that of the record's
    // own type, which the virtual destructor hands to the sized form.
    static void* operator new(std::size_t size) { return U_allocateRecord(size); }
    static void operator delete(void* record, std::size_t size) noexcept
    {
        U_releaseRecord(record, size);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    int getRefCount() const noexcept { return m_count; }
    int getMarker() const noexcept { return m_marker; }

private:
    template <class T>
    friend class U_BPtr;

    int m_count = 0;
    int m_marker = 4711;
};

inline U_Ref::~U_Ref() = default;
