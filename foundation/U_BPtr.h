#pragma once

#include "foundation/U_Ref.h"

#include <cstddef>
#include <functional>
#include <type_traits>

// Intrusive shared pointer over a U_Ref object: the last pointer to let the object go deletes it.
// Counts are plain integers; objects must not be shared between threads.
template <class T>
class U_BPtr {
public:
    U_BPtr() noexcept = default;
    U_BPtr(T* object) noexcept : m_object(object) { take(object); }
    U_BPtr(U_BPtr const& other) noexcept : U_BPtr(other.m_object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    U_BPtr(U_BPtr<U> const& other) noexcept : U_BPtr(other.pointer())
    {
    }
    ~U_BPtr() { release(m_object); }

    U_BPtr& operator=(U_BPtr const& other) noexcept { return *this = other.m_object; }

    // The new object is counted before the old one is let go, so assigning the object already
    // held, or one that only the old object keeps alive, deletes nothing it should not.
    U_BPtr& operator=(T* object) noexcept
    {
        T* const old = m_object;
        take(object);
        m_object = object;
        release(old);
        return *this;
    }

    T* pointer() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    void const* getHandle() const noexcept { return m_object; }
    operator void const*() const noexcept { return m_object; }
    bool isSet() const noexcept { return m_object != nullptr; }

    bool compare_less(U_BPtr const& other) const noexcept
    {
        return std::less<T const*>()(m_object, other.m_object);
    }
    bool compare_not_equal(U_BPtr const& other) const noexcept
    {
        return m_object != other.m_object;
    }

    static void swap(U_BPtr& a, U_BPtr& b) noexcept
    {
        T* const held = a.m_object;
        a.m_object = b.m_object;
        b.m_object = held;
    }

    void checkPtrType() const noexcept {}

    friend bool operator<(U_BPtr const& a, U_BPtr const& b) noexcept { return a.compare_less(b); }
    friend bool operator==(U_BPtr const& a, U_BPtr const& b) noexcept
    {
        return !a.compare_not_equal(b);
    }
    // Exact matches for raw pointers, which would otherwise meet the two conversions halfway.
    friend bool operator==(U_BPtr const& a, T const* b) noexcept { return a.m_object == b; }
    friend bool operator==(U_BPtr const& a, std::nullptr_t) noexcept { return !a.m_object; }

private:
    static void take(T* object) noexcept
    {
        if (object) {
            ++static_cast<U_Ref*>(object)->m_words.counted.count;
        }
    }

    // A destructor that throws during a release ends the program: noexcept turns it into
    // std::terminate.
    static void release(T* object) noexcept
    {
        static_assert(std::is_base_of_v<U_Ref, T>, "U_BPtr holds only U_Ref objects");
        if (object && --static_cast<U_Ref*>(object)->m_words.counted.count == 0) {
            U_Ref::destroy(object);
        }
    }

    T* m_object = nullptr;
};
