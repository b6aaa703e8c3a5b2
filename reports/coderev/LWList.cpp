/*
 * Implements an intrusive doubly linked list: each item carries its own links and a pointer to the
 * list holding it, which Delete checks. Each list has one cursor that Append moves to the new
 * item, Next and Prev step along, and Unlink pulls back when its item goes. A list that refuses
 * duplicates tests each new item through the virtual IsDuplicate, by identity in the base and by
 * value for integer items. IntList adds bulk add and delete and array copies.
 */
#include "reports/coderev/LWList.h"

#include <unordered_set>

LWListItem::~LWListItem() = default;

// By default an item is a duplicate only of itself.
bool LWListItem::IsDuplicate(LWListItem* other)
{
    return other == this;
}

bool LWListItem::RemoveSelf()
{
    // An item in no list has nothing to unlink from; the item itself is not deleted.
    if (m_list == nullptr)
        return false;
    m_list->m_sorted = false;
    m_list->Unlink(this);
    return true;
}

LWList::LWList(bool allowDuplicates) : m_allowDuplicates(allowDuplicates) {}

LWList::~LWList() = default;

bool LWList::Add(LWListItem* item)
{
    // The flag is cleared even when the item is refused.
    m_sorted = false;
    if (item == nullptr)
        return false;
    // The test is linear: each Add into a list without duplicates makes one IsDuplicate call per
    // item held.
    if (!m_allowDuplicates)
        for (LWListItem* held = m_first; held != nullptr; held = held->m_next)
            if (held->IsDuplicate(item))
                return false;
    Append(item);
    return true;
}

void LWList::Append(LWListItem* item)
{
    m_sorted = false;
    item->m_prev = m_last;
    item->m_next = nullptr;
    item->m_list = this;
    if (m_last != nullptr)
        m_last->m_next = item;
    else
        m_first = item;
    m_last = item;
    m_cursor = item;
    ++m_count;
}

void LWList::Unlink(LWListItem* item)
{
    if (item == m_first)
        m_first = item->m_next;
    if (item == m_last)
        m_last = item->m_prev;
    // The cursor steps back to the previous item, or becomes null when the first item is removed.
    if (item == m_cursor)
        m_cursor = item->m_prev;
    if (item->m_prev != nullptr)
        item->m_prev->m_next = item->m_next;
    if (item->m_next != nullptr)
        item->m_next->m_prev = item->m_prev;
    --m_count;
    item->m_prev = nullptr;
    item->m_next = nullptr;
    item->m_list = nullptr;
}

bool LWList::Delete(LWListItem* item)
{
    m_sorted = false;
    // An item of another list is refused, and the base Delete only unlinks, so the caller still
    // owns the item.
    if (item == nullptr || item->m_list != this)
        return false;
    Unlink(item);
    return true;
}

void LWList::DeleteAll(bool destroy)
{
    m_sorted = false;
    LWListItem* item = m_first;
    while (item != nullptr) {
        LWListItem* next = item->m_next;
        item->m_prev = nullptr;
        item->m_next = nullptr;
        item->m_list = nullptr;
        if (destroy)
            delete item;
        item = next;
    }
    m_count = 0;
    m_first = nullptr;
    m_last = nullptr;
    m_cursor = nullptr;
}

bool LWList::InList(LWListItem* item)
{
    for (LWListItem* held = m_first; held != nullptr; held = held->m_next)
        if (held->IsDuplicate(item))
            return true;
    return false;
}

LWListItem* LWList::Next()
{
    // At the end the cursor stays on the last item reached and null is returned.
    if (m_cursor == nullptr || m_cursor->m_next == nullptr)
        return nullptr;
    m_cursor = m_cursor->m_next;
    return m_cursor;
}

LWListItem* LWList::Prev()
{
    if (m_cursor == nullptr || m_cursor->m_prev == nullptr)
        return nullptr;
    m_cursor = m_cursor->m_prev;
    return m_cursor;
}

void LWList::OrderList(LWListItem** order)
{
    // An empty list has no entry to read: nothing to relink, and nothing was sorted.
    if (m_count == 0 || order == nullptr)
        return;
    // order must hold count items that already belong to this list; their list pointers are not
    // touched, and the cursor ends on the last item.
    LWListItem* head = order[0];
    head->m_prev = nullptr;
    head->m_next = nullptr;
    m_first = head;
    m_last = head;
    m_cursor = head;
    for (int i = 1; i < m_count; ++i) {
        LWListItem* item = order[i];
        m_last->m_next = item;
        item->m_prev = m_last;
        item->m_next = nullptr;
        m_last = item;
        m_cursor = item;
    }
    m_sorted = true;
}

IntListItem::~IntListItem() = default;

bool IntListItem::IsDuplicate(LWListItem* other)
{
    auto* item = dynamic_cast<IntListItem*>(other);
    return item != nullptr && item->m_value == m_value;
}

IntList::~IntList()
{
    DeleteAll(true);
}

bool IntList::Add(int value)
{
    return AddMade<IntListItem>(value);
}

bool IntList::Add(int* values, int terminator)
{
    if (values == nullptr)
        return true;
    bool all = true;
    // values must end with the terminator; a refused value makes the result false, but later
    // values are still added.
    for (int* value = values; *value != terminator; ++value)
        if (!Add(*value))
            all = false;
    return all;
}

bool IntList::Add(IntList* other)
{
    // The values held, in a set: testing each value of a long list against every item before it
    // took hours for the line numbers of one function in a damaged file. Same result, order and
    // cursor as adding the values one by one.
    bool const unique = !AllowsDuplicates();
    std::unordered_set<int> held;
    if (unique) {
        LWListItem* const cursor = Current();
        Reset();
        for (LWListItem* item = Current(); item != nullptr; item = LWList::Next())
            if (auto* const number = dynamic_cast<IntListItem*>(item))
                held.insert(number->GetValue());
        Goto(cursor);
    }
    bool all = true;
    other->Reset();
    for (IntListItem* item = other->Current(); item != nullptr; item = other->Next()) {
        int const value = item->GetValue();
        // A value seen twice, whether held already or repeated in other, is skipped. With {3, 5}
        // held and other {5, 7, 7}, only one 7 is appended and the result is false.
        if (unique && !held.insert(value).second) {
            ClearSorted();
            all = false;
            continue;
        }
        // Append moves the cursor to each new item, as Add of a single value would.
        Append(new IntListItem(value));
    }
    return all;
}

bool IntList::Delete(IntListItem* item)
{
    if (item == nullptr)
        return false;
    bool const unlinked = LWList::Delete(item);
    delete item;
    return unlinked;
}

bool IntList::Delete(int value)
{
    // The search leaves the cursor past the item, where unlinking keeps it, unless the item was
    // the last, when unlinking moves it back to the new last item.
    IntListItem* item = Find(value);
    if (item == nullptr)
        return false;
    LWList::Delete(item);
    delete item;
    return true;
}

bool IntList::Delete(int* values, int terminator)
{
    if (values == nullptr)
        return true;
    bool all = true;
    for (int* value = values; *value != terminator; ++value)
        if (!Delete(*value))
            all = false;
    return all;
}

bool IntList::Delete(IntList* other)
{
    bool all = true;
    other->Reset();
    // Each occurrence in other deletes one matching item, so a value listed twice deletes two.
    for (IntListItem* item = other->Current(); item != nullptr; item = other->Next())
        if (!Delete(item->GetValue()))
            all = false;
    return all;
}

IntListItem* IntList::Find(int value)
{
    return FindFirst<IntListItem>([value](IntListItem* item) { return item->GetValue() == value; });
}

int* IntList::MakeArrayCopy(int terminator)
{
    if (Count() == 0)
        return nullptr;
    // One extra slot holds the terminator: {4, 9} with terminator -1 gives 4, 9, -1. The caller
    // owns the array and frees it with delete[]; an empty list gives null.
    int* copy = new int[Count() + 1];
    int i = 0;
    Reset();
    for (IntListItem* item = Current(); item != nullptr; item = Next())
        copy[i++] = item->GetValue();
    copy[i] = terminator;
    return copy;
}
