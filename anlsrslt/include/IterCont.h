#pragma once

#include "foundation/U_BPtr.h"
#include "foundation/U_DoAssert.h"
#include "foundation/U_XPtr.h"

#include <utility>
#include <vector>

// The state of one iteration: its id and the range still to walk. A new record has id 1 and no
// range; the store gives it both.
template <class Position>
struct P_IterRecord {
    int m_id = 1;
    Position m_current{};
    Position m_end{};
};

// The element an iteration hands out for one entry of its container.
template <class T>
T* P_iterElement(U_BPtr<T> const& entry)
{
    return entry.pointer();
}
template <class T, class D>
T* P_iterElement(U_XPtr<T, D> const& entry)
{
    return entry.pointer();
}
inline int P_iterElement(int entry)
{
    return entry;
}
inline char const* P_iterElement(char const* entry)
{
    return entry;
}
template <class K, class V>
auto P_iterElement(std::pair<K const, V> const& entry)
{
    return P_iterElement(entry.second);
}

// Stores whose entries are counted pointers check each before handing it out, under the name
// given here.
template <class Iter>
struct P_IterCheckedAs {
    static constexpr char const* name = nullptr;
};

// The iterations of one kind of container, named by int ids for the flat interface. An id is
// released by the step that reaches the end of its range and given to the next iteration
// started here, the id released last first; abandoned iterations keep theirs.
template <class Cont, class Iter, class Elem>
class IterCont {
public:
    using Position = typename Cont::const_iterator;

    IterCont() = default;

    Iter& add(Position first, Position last)
    {
        if (!(nextId >= static_cast<int>(itStore.size()))) {
            U_DoAssert(
                "IterCont", 51,
                "nextId >= itStore.size () && \"STL container out of sink with Id numbers.\"",
                true);
        }
        if (!released.empty()) {
            Iter& record = itStore[static_cast<std::size_t>(released.back())];
            released.pop_back();
            record.m_current = first;
            record.m_end = last;
            return record;
        }
        Iter& record = itStore.emplace_back();
        record.m_id = nextId++;
        record.m_current = first;
        record.m_end = last;
        return record;
    }

    bool isEnd(int key) { return at(key, 98).m_current == at(key, 98).m_end; }

    Elem getData(int key)
    {
        Iter const& record = at(key, 85);
        if (record.m_current == record.m_end) {
            return Elem();
        }
        if constexpr (P_IterCheckedAs<Iter>::name != nullptr) {
            checkEntry(*record.m_current);
        }
        return P_iterElement(*record.m_current);
    }

    // True when this step reached the end. A step at the end stays there and releases
    // nothing a second time.
    bool next(int key)
    {
        Iter& record = at(key, 72);
        if (record.m_current == record.m_end) {
            return true;
        }
        ++record.m_current;
        if (record.m_current == record.m_end) {
            released.push_back(key);
            return true;
        }
        return false;
    }

    int getNextId() const { return nextId; }

private:
    // Negative ids, which no store hands out, fail the same check.
    Iter& at(int key, int line)
    {
        if (key < 0 || !(key < nextId)) {
            U_DoAssert("IterCont", line, "key < nextId && \"Iterator Id is out of range.\"", true);
        }
        return itStore[static_cast<std::size_t>(key)];
    }

    template <class T>
    static void checkEntry(U_BPtr<T> const& entry)
    {
        if (!(0 != entry.pointer())) {
            U_DoAssert(P_IterCheckedAs<Iter>::name, 29,
                       "0 != pos->pointer () && \"DefinePtr is Null pointer in container.\"", true);
        }
        if (!entry.isSet()) {
            U_DoAssert(P_IterCheckedAs<Iter>::name, 30,
                       "pos->isSet () && \"Unset DefinePtr in container.\"", true);
        }
    }

    int nextId = 0;
    std::vector<Iter> itStore;
    std::vector<int> released;
};
