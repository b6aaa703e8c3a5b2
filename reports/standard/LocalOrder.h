#pragma once

#include "foundation/U_String.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// Names are listed in the order of the bytes of their local form, as LC_COLLATE=C lists local
// names: a run keeps them inside in another form in some locales (EUC-JP under a Japanese UTF-8
// locale), and a list must not change with that form.

// The local form of a name held in the internal encoding; the name itself, not copied, where both
// forms are the same bytes.
U_String localOrderForm(U_String internalName);

class LocalOrder {
public:
    // The local form of a name held in the internal encoding; the name itself where both forms
    // are the same bytes. A converted form lives as long as this object.
    std::string_view of(char const* internalName);

private:
    std::deque<U_String> m_converted;
};

// Sorts the items stably by the local forms of their names (nameOf gives an item's name in the
// internal encoding), compared by less.
template <typename T, typename NameOf, typename Less>
void sortByLocalName(std::vector<T>& items, NameOf nameOf, Less less)
{
    LocalOrder order;
    std::vector<std::pair<std::string_view, T>> keyed;
    keyed.reserve(items.size());
    for (T const& item : items)
        keyed.emplace_back(order.of(nameOf(item)), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](auto const& a, auto const& b) { return less(a.first, b.first); });
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = keyed[i].second;
}
