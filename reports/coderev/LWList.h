#pragma once

#include "foundation/U_Heap.h"

#include <utility>

class LWList;

// An element of a lightweight list: it carries its own links, so a list never allocates for them.
// The function section makes and drops hundreds of thousands of items for the graphs of a large
// project: they come from the record pool, whose free slots serve the next function's items.
class LWListItem : public U_Pooled {
public:
    LWListItem() = default;
    LWListItem(LWListItem const&) = delete;
    LWListItem& operator=(LWListItem const&) = delete;
    // Does not unlink: an item leaves its list before it is destroyed.
    virtual ~LWListItem();
    // Keyed items answer whether the other item has the same key; others only for themselves.
    virtual bool IsDuplicate(LWListItem* other);
    bool RemoveSelf();

private:
    friend class LWList;
    LWListItem* m_prev = nullptr;
    LWListItem* m_next = nullptr;
    LWList* m_list = nullptr;
};

// An intrusive list with one cursor. A plain list owns nothing; the typed lists own their items.
class LWList {
public:
    explicit LWList(bool allowDuplicates);
    LWList(LWList const&) = delete;
    LWList& operator=(LWList const&) = delete;
    virtual ~LWList();

    bool Add(LWListItem* item);
    bool Delete(LWListItem* item);
    virtual void DeleteAll(bool destroy);
    bool InList(LWListItem* item);
    LWListItem* Next();
    LWListItem* Prev();
    LWListItem* Current() { return m_cursor; }
    void Reset() { m_cursor = m_first; }
    int Count() const { return m_count; }
    void Goto(LWListItem* item) { m_cursor = item; }
    bool IsListSorted() const { return m_sorted; }
    void OrderList(LWListItem** order);

protected:
    void ClearSorted() { m_sorted = false; }
    bool AllowsDuplicates() const { return m_allowDuplicates; }
    // Makes an item and adds it; one the list refuses as a duplicate is destroyed again.
    template <typename Item, typename... Args>
    bool AddMade(Args&&... args)
    {
        auto* item = new Item(std::forward<Args>(args)...);
        if (Add(item))
            return true;
        delete item;
        return false;
    }
    // Appends without the duplicate test, for callers that know the item to be new.
    void Append(LWListItem* item);
    // The first item, from the first, that the test accepts, or null. The search walks with the
    // cursor and moves it once more after the match, so the cursor ends on the item after the one
    // found, on the found one when it is the last, and on the last item when none matched.
    template <typename Item, typename Test>
    Item* FindFirst(Test test)
    {
        Reset();
        for (LWListItem* item = m_cursor; item != nullptr;) {
            LWListItem* const next = Next();
            if (test(static_cast<Item*>(item)))
                return static_cast<Item*>(item);
            item = next;
        }
        return nullptr;
    }

private:
    friend class LWListItem;
    void Unlink(LWListItem* item);

    LWListItem* m_first = nullptr;
    LWListItem* m_last = nullptr;
    LWListItem* m_cursor = nullptr;
    int m_count = 0;
    bool m_allowDuplicates;
    bool m_sorted = false;
};

class IntListItem : public LWListItem {
public:
    explicit IntListItem(int value) : m_value(value) {}
    ~IntListItem() override;
    int GetValue() const { return m_value; }
    bool IsDuplicate(LWListItem* other) override;

private:
    int m_value;
};

// A list of ints that makes and destroys its own items.
class IntList : public LWList {
public:
    explicit IntList(bool allowDuplicates) : LWList(allowDuplicates) {}
    ~IntList() override;

    bool Add(int value);
    // A run of values ended by the first element equal to the terminator.
    bool Add(int* values, int terminator);
    bool Add(IntList* other);
    bool Delete(IntListItem* item);
    bool Delete(int value);
    bool Delete(int* values, int terminator);
    bool Delete(IntList* other);
    IntListItem* Find(int value);
    IntListItem* Next() { return static_cast<IntListItem*>(LWList::Next()); }
    IntListItem* Prev() { return static_cast<IntListItem*>(LWList::Prev()); }
    IntListItem* Current() { return static_cast<IntListItem*>(LWList::Current()); }
    // The values followed by the terminator, owned by the caller (delete[]); null when empty.
    int* MakeArrayCopy(int terminator);
};
