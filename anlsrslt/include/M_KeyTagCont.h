#pragma once

#include <map>
#include <set>
#include <utility>

#include "foundation/U_Location.h"
#include "foundation/U_String.h"
#include "frame/KX_Filename.h"

// Tags by key: every key holds at least one tag.
template <class Key, class Compare>
class M_KeyTagCont {
public:
    using Tags = std::set<U_String>;
    using Map = std::map<Key, Tags, Compare>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    M_KeyTagCont() = default;
    M_KeyTagCont(M_KeyTagCont const&) = default;
    M_KeyTagCont& operator=(M_KeyTagCont const&) = default;
    virtual ~M_KeyTagCont() = default;

    // The tag first, the key second; the flag tells whether the key did not have the tag yet.
    std::pair<iterator, bool> insert(U_String const& tag, Key const& key)
    {
        iterator entry = m_map.try_emplace(key).first;
        bool const added = entry->second.insert(tag).second;
        return {entry, added};
    }

    const_iterator find(Key const& key) const { return m_map.find(key); }
    const_iterator lower_bound(Key const& key) const { return m_map.lower_bound(key); }
    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }
    size_t size() const { return m_map.size(); }

private:
    Map m_map;
};

// Locations by file, line and column, whatever their context; an unset location comes first.
struct M_IsLocationLess {
    bool operator()(U_Location const& a, U_Location const& b) const;
};

// Ranges by start, then by end.
struct M_IsLocationRangeLess {
    bool operator()(std::pair<U_Location, U_Location> const& a,
                    std::pair<U_Location, U_Location> const& b) const;
};

class M_MessageTagCont : public M_KeyTagCont<int, std::less<int>> {};
class M_FilenameTagCont : public M_KeyTagCont<KX_Filename, std::less<KX_Filename>> {};
class M_LocationTagCont : public M_KeyTagCont<U_Location, M_IsLocationLess> {};
class M_LocationRangeTagCont
    : public M_KeyTagCont<std::pair<U_Location, U_Location>, M_IsLocationRangeLess> {};
