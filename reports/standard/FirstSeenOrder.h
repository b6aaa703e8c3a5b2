#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>

// Orders pointers of the model (interned file names, define records, diagnostic and suppression
// handles) by the order in which the report data first met them, so that tables keyed by them
// come out the same in every run rather than in the order of addresses.
//
// A rank is given once and never changes; ranks are shared by every table, so a key met first
// in one table comes before a later one in all of them.
std::size_t firstSeenRank(void const* pointer);

struct FirstSeenLess {
    // A key that no container has ranked yet (one only looked up) is ranked here, which keeps
    // the order total; keys already held are never reordered by it.
    bool operator()(void const* a, void const* b) const
    {
        return a != b && firstSeenRank(a) < firstSeenRank(b);
    }
};

namespace firstseen {

// An iterator over the entries of a table held by rank: it shows the entry and hides the rank.
template <typename Inner, typename Entry>
class Iterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = std::remove_const_t<Entry>;
    using difference_type = std::ptrdiff_t;
    using pointer = Entry*;
    using reference = Entry&;

    Iterator() = default;
    explicit Iterator(Inner inner) : m_inner(inner) {}
    // The mutable iterator turns into the constant one.
    template <typename OtherInner, typename OtherEntry,
              typename = std::enable_if_t<std::is_convertible_v<OtherInner, Inner> &&
                                          !std::is_same_v<OtherInner, Inner>>>
    Iterator(Iterator<OtherInner, OtherEntry> const& other) : m_inner(other.inner())
    {
    }

    reference operator*() const { return m_inner->second; }
    pointer operator->() const { return &m_inner->second; }
    Iterator& operator++()
    {
        ++m_inner;
        return *this;
    }
    Iterator operator++(int)
    {
        Iterator const before = *this;
        ++m_inner;
        return before;
    }
    Iterator& operator--()
    {
        --m_inner;
        return *this;
    }
    Iterator operator--(int)
    {
        Iterator const before = *this;
        --m_inner;
        return before;
    }
    friend bool operator==(Iterator const& a, Iterator const& b) { return a.m_inner == b.m_inner; }

    Inner const& inner() const { return m_inner; }

private:
    Inner m_inner{};
};

// Where a key of the given rank stands or would stand in a table held by rank. Most keys are
// new ones met last: their place is at the end, found without a search.
template <typename Store>
typename Store::iterator placeOf(Store& store, std::size_t rank)
{
    auto const last = store.end();
    if (!store.empty() && std::prev(last)->first >= rank)
        return store.lower_bound(rank);
    return last;
}

}  // namespace firstseen

// A map keyed by model pointers in first-seen order. Entries are held by the rank of their key,
// so that a lookup ranks its key once rather than at every comparison of a search. As with an
// ordered map compared through ranks, a lookup of a key not yet met ranks it unless the table
// is empty.
template <typename Key, typename Value>
class FirstSeenMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key const, Value>;
    using size_type = std::size_t;

private:
    using Store = std::map<std::size_t, value_type>;

public:
    using iterator = firstseen::Iterator<typename Store::iterator, value_type>;
    using const_iterator = firstseen::Iterator<typename Store::const_iterator, value_type const>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    iterator begin() { return iterator(m_store.begin()); }
    iterator end() { return iterator(m_store.end()); }
    const_iterator begin() const { return const_iterator(m_store.begin()); }
    const_iterator end() const { return const_iterator(m_store.end()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    bool empty() const { return m_store.empty(); }
    size_type size() const { return m_store.size(); }
    void clear() { m_store.clear(); }

    iterator find(Key const& key)
    {
        return m_store.empty() ? end() : iterator(m_store.find(firstSeenRank(key)));
    }
    const_iterator find(Key const& key) const
    {
        return m_store.empty() ? end() : const_iterator(m_store.find(firstSeenRank(key)));
    }
    size_type count(Key const& key) const { return find(key) == end() ? 0 : 1; }
    bool contains(Key const& key) const { return find(key) != end(); }

    iterator erase(const_iterator position) { return iterator(m_store.erase(position.inner())); }
    iterator erase(iterator position) { return iterator(m_store.erase(position.inner())); }
    size_type erase(Key const& key)
    {
        return m_store.empty() ? 0 : m_store.erase(firstSeenRank(key));
    }

    Value& operator[](Key const& key) { return try_emplace(key).first->second; }

    template <typename... Args>
    std::pair<iterator, bool> try_emplace(Key const& key, Args&&... args)
    {
        std::size_t const rank = firstSeenRank(key);
        auto const hint = firstseen::placeOf(m_store, rank);
        if (hint != m_store.end() && hint->first == rank)
            return {iterator(hint), false};
        auto const added = m_store.emplace_hint(
            hint, std::piecewise_construct, std::forward_as_tuple(rank),
            std::forward_as_tuple(std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<Args>(args)...)));
        return {iterator(added), true};
    }

    std::pair<iterator, bool> insert(value_type const& entry)
    {
        return try_emplace(entry.first, entry.second);
    }

    friend bool operator==(FirstSeenMap const& a, FirstSeenMap const& b)
    {
        return a.m_store == b.m_store;
    }

private:
    Store m_store;
};

// The same for a set.
template <typename Key>
class FirstSeenSet {
    using Store = std::map<std::size_t, Key>;

public:
    using key_type = Key;
    using value_type = Key;
    using size_type = std::size_t;
    using const_iterator = firstseen::Iterator<typename Store::const_iterator, Key const>;
    using iterator = const_iterator;

    const_iterator begin() const { return const_iterator(m_store.begin()); }
    const_iterator end() const { return const_iterator(m_store.end()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    bool empty() const { return m_store.empty(); }
    size_type size() const { return m_store.size(); }
    void clear() { m_store.clear(); }

    const_iterator find(Key const& key) const
    {
        return m_store.empty() ? end() : const_iterator(m_store.find(firstSeenRank(key)));
    }
    size_type count(Key const& key) const { return find(key) == end() ? 0 : 1; }
    bool contains(Key const& key) const { return find(key) != end(); }

    iterator erase(const_iterator position) { return iterator(m_store.erase(position.inner())); }
    size_type erase(Key const& key)
    {
        return m_store.empty() ? 0 : m_store.erase(firstSeenRank(key));
    }

    std::pair<iterator, bool> insert(Key const& key)
    {
        std::size_t const rank = firstSeenRank(key);
        auto const hint = firstseen::placeOf(m_store, rank);
        if (hint != m_store.end() && hint->first == rank)
            return {iterator(hint), false};
        return {iterator(m_store.emplace_hint(hint, rank, key)), true};
    }

private:
    Store m_store;
};
