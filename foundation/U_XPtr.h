#pragma once

#include "foundation/U_Heap.h"

namespace U_XPtrHelper {

template <class T>
struct DefaultDelete {
    void operator()(T* object) const noexcept { delete object; }
};

}  // namespace U_XPtrHelper

// Shared owner of an object that carries no count of its own: all copies of one owner share a
// separately allocated holder with the count. Further owners are made only by copying; a second
// U_XPtr made from the same raw object would delete it twice.
template <class T, class D = U_XPtrHelper::DefaultDelete<T>>
class U_XPtr {
public:
    U_XPtr() noexcept = default;

    U_XPtr(T* object)
    {
        try {
            m_holder = new Holder{{}, object, 1};
        } catch (...) {
            // The pointer was meant to own the object; without a holder nobody would free it.
            D()(object);
            throw;
        }
        m_count = &m_holder->count;
    }

    U_XPtr(U_XPtr const& other) noexcept : m_holder(other.m_holder), m_count(other.m_count)
    {
        if (m_holder && m_count) {
            ++*m_count;
        }
    }

    ~U_XPtr() { leave(); }

    // The source's holder is counted before the old one is left, so a source that lives only
    // inside the old object stays valid throughout.
    U_XPtr& operator=(U_XPtr const& other) noexcept
    {
        if (m_holder == other.m_holder) {
            return *this;
        }
        Holder* const holder = other.m_holder;
        int* const count = other.m_count;
        if (holder && count) {
            ++*count;
        }
        leave();
        m_holder = holder;
        m_count = count;
        return *this;
    }

    // Kept out of line: inlined into two copies of one owner that die in the same function,
    // it makes the compiler suspect the later copy of touching the freed holder.
    [[gnu::noinline]] void deleteIfNecessary() noexcept
    {
        if (!m_holder || m_count != &m_holder->count || *m_count > 0) {
            return;
        }
        if (m_holder->object) {
            D()(m_holder->object);
        }
        delete m_holder;
        m_holder = nullptr;
        m_count = nullptr;
    }

    // An empty pointer holds nothing: null, as a holder of a null object gives.
    T* pointer() const noexcept { return m_holder ? m_holder->object : nullptr; }
    T* operator->() const noexcept { return m_holder->object; }
    T& operator*() const noexcept { return *m_holder->object; }
    void const* getHandle() const noexcept { return m_holder; }
    bool isSet() const noexcept { return m_holder && m_holder->object; }

    bool operator==(U_XPtr const& other) const noexcept { return m_holder == other.m_holder; }
    bool operator!=(U_XPtr const& other) const noexcept { return m_holder != other.m_holder; }

private:
    // One holder for every owned record: from the record pool as the records themselves.
    struct Holder : U_Pooled {
        T* object;
        int count;
    };

    void leave() noexcept
    {
        if (m_holder && m_count) {
            --*m_count;
        }
        deleteIfNecessary();
    }

    Holder* m_holder = nullptr;
    int* m_count = nullptr;
};
