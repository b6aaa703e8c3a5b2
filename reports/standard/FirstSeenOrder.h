#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <utility>

// Orders pointers of the model (interned file names, define records, diagnostic and suppression
// handles) by the order in which the report data first met them, so that tables keyed by them
// come out the same in every run rather than in the order of addresses.
//
// A rank is given once and never changes. The containers below rank a key when it is inserted:
// a comparator alone cannot, as a map never compares the first key it is given, and would rank
// the second key before it.
std::size_t firstSeenRank(void const* pointer);

struct FirstSeenLess {
    // A key that no container has ranked yet (one only looked up) is ranked here, which keeps
    // the order total; keys already held are never reordered by it.
    bool operator()(void const* a, void const* b) const
    {
        return a != b && firstSeenRank(a) < firstSeenRank(b);
    }
};

// A map keyed by model pointers in first-seen order. Every way in ranks the key first; lookups,
// iteration and removal are the standard map's.
template <typename Key, typename Value>
class FirstSeenMap : private std::map<Key, Value, FirstSeenLess> {
    using Base = std::map<Key, Value, FirstSeenLess>;

public:
    using typename Base::const_iterator;
    using typename Base::const_reverse_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::mapped_type;
    using typename Base::reverse_iterator;
    using typename Base::size_type;
    using typename Base::value_type;

    using Base::begin;
    using Base::cbegin;
    using Base::cend;
    using Base::clear;
    using Base::contains;
    using Base::count;
    using Base::empty;
    using Base::end;
    using Base::erase;
    using Base::find;
    using Base::rbegin;
    using Base::rend;
    using Base::size;

    Value& operator[](Key const& key)
    {
        firstSeenRank(key);
        return Base::operator[](key);
    }

    template <typename... Args>
    std::pair<iterator, bool> try_emplace(Key const& key, Args&&... args)
    {
        firstSeenRank(key);
        return Base::try_emplace(key, std::forward<Args>(args)...);
    }

    std::pair<iterator, bool> insert(value_type const& entry)
    {
        firstSeenRank(entry.first);
        return Base::insert(entry);
    }

    friend bool operator==(FirstSeenMap const& a, FirstSeenMap const& b)
    {
        return static_cast<Base const&>(a) == static_cast<Base const&>(b);
    }
};

// The same for a set.
template <typename Key>
class FirstSeenSet : private std::set<Key, FirstSeenLess> {
    using Base = std::set<Key, FirstSeenLess>;

public:
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::size_type;
    using typename Base::value_type;

    using Base::begin;
    using Base::cbegin;
    using Base::cend;
    using Base::clear;
    using Base::contains;
    using Base::count;
    using Base::empty;
    using Base::end;
    using Base::erase;
    using Base::find;
    using Base::size;

    std::pair<iterator, bool> insert(Key const& key)
    {
        firstSeenRank(key);
        return Base::insert(key);
    }
};
