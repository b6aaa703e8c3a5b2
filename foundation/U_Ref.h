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

    int getRefCount() const noexcept { return m_words.counted.count; }

    // Deletes an object whose last pointer let it go. Objects let go while another is being
    // deleted are deleted after it, one at a time, not inside it: chains of records (include
    // locations, macro histories, message lists) are as long as the file they came from, and a
    // deletion that recursed along them would overflow the stack. Waiting takes no memory: a
    // deletion must not fail for want of it.
    static void destroy(U_Ref* object) noexcept;
    int getMarker() const noexcept { return m_words.counted.marker; }

private:
    template <class T>
    friend class U_BPtr;

    struct CountAndMarker {
        int count = 0;
        int marker = 4711;
    };
    // An object waiting for its deletion is held by nothing, so nothing reads its count or marker
    // any more: their place links it to the object that waits after it.
    union Words {
        CountAndMarker counted{};
        U_Ref* nextWaiting;
    };

    Words m_words;
};

inline U_Ref::~U_Ref() = default;
