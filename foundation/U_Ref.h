#pragma once

#include "foundation/U_Heap.h"

#include <cstddef>

template <class T>
class U_BPtr;

// Base of every object shared through U_BPtr: the object carries its own count of the pointers
// that hold it. A copy starts unshared, and assignment leaves both counts alone, because the count
// belongs to the object's place in memory, not to its value. Records come from the record pool;
// the virtual destructor hands the size of the record's own type back to it.
class U_Ref : public U_Pooled {
public:
    U_Ref() noexcept = default;
    U_Ref(U_Ref const&) noexcept : U_Pooled() {}
    U_Ref& operator=(U_Ref const&) noexcept { return *this; }
    virtual ~U_Ref() = 0;

    int getRefCount() const noexcept { return m_count; }

    // Deletes an object whose last pointer let it go. Objects let go while another is being
    // deleted are deleted after it, one at a time, not inside it: chains of records (include
    // locations, macro histories, message lists) are as long as the file they came from, and a
    // deletion that recursed along them would overflow the stack.
    static void destroy(U_Ref* object) noexcept;
    int getMarker() const noexcept { return m_marker; }

private:
    template <class T>
    friend class U_BPtr;

    int m_count = 0;
    int m_marker = 4711;
};

inline U_Ref::~U_Ref() = default;
