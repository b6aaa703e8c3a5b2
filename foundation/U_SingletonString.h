#pragma once

#include "foundation/U_FileStat.h"
#include "foundation/U_String.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <set>

// Byte order of the texts, the shorter first when one is a prefix of the other.
struct SimpleStringCompare {
    bool operator()(U_String const& a, U_String const& b) const { return a < b; }
};

struct FilenameStringCompare {
    bool operator()(U_String const& a, U_String const& b) const
    {
        return U_FileStat::isLessThan(a, b);
    }
};

struct LevelStringDomain {};
struct U_FileSingletonMgrDomain {};

// One stored text and the rank of its first interning. Handles order by rank, so that maps keyed
// by handles list their keys in the order the texts were first seen, in every run alike.
struct U_SingletonStringEntry {
    U_String text;
    std::size_t rank;
};

// Each text once per process; stored texts are never removed, so their addresses stay valid until
// the store is destroyed at exit.
template <class Compare>
class U_SingletonStringStore {
public:
    static U_SingletonStringStore& getStore()
    {
        static U_SingletonStringStore store;
        return store;
    }

    virtual ~U_SingletonStringStore() = default;

    // A null text is no text: nothing is stored.
    U_String const* getString(char const* text)
    {
        return text ? &getEntry(U_String(text))->text : nullptr;
    }

    U_SingletonStringEntry const* getEntry(U_String const& text)
    {
        auto found = m_texts.find(text);
        if (found == m_texts.end()) {
            found = m_texts.insert(U_SingletonStringEntry{text, m_texts.size()}).first;
        }
        return &*found;
    }

private:
    struct EntryCompare {
        using is_transparent = void;

        static U_String const& textOf(U_SingletonStringEntry const& entry) { return entry.text; }
        static U_String const& textOf(U_String const& text) { return text; }

        template <class A, class B>
        bool operator()(A const& a, B const& b) const
        {
            return Compare()(textOf(a), textOf(b));
        }
    };

    U_SingletonStringStore() = default;

    std::set<U_SingletonStringEntry, EntryCompare> m_texts;
};

// A handle on the one stored copy of a text: equal texts give equal handles, so handles compare
// without reading the texts. Null means unset, and an unset handle orders first.
template <class S, class D>
class U_SingletonString {
public:
    U_SingletonString() { S::getStore(); }

    // The pointer must be a text of the store S.
    explicit U_SingletonString(U_String const* stored)
        : m_entry(stored ? S::getStore().getEntry(*stored) : nullptr)
    {
    }

    static U_SingletonString getString(U_String const& text)
    {
        return fromEntry(S::getStore().getEntry(text));
    }
    // A null text gives the unset handle.
    static U_SingletonString getString(char const* text)
    {
        return text ? getString(U_String(text)) : U_SingletonString();
    }

    // Ends at the first NUL of the stored text, as a C text would.
    U_String str() const { return U_String(c_str()); }
    // An unset handle reads as the empty text: a file name never filled in must not stop a
    // report that compares or prints it.
    char const* c_str() const
    {
        S::getStore();
        return m_entry ? m_entry->text.c_str() : "";
    }
    void print(std::ostream& out) const
    {
        S::getStore();
        if (m_entry) {
            out << m_entry->text;
        }
    }
    bool isSet() const
    {
        S::getStore();
        return m_entry != nullptr;
    }

    U_String const* getHandle() const { return m_entry ? &m_entry->text : nullptr; }

    bool compare_less(U_SingletonString const& other) const { return rank() < other.rank(); }
    bool compare_not_eq(U_SingletonString const& other) const { return m_entry != other.m_entry; }

    static void swap(U_SingletonString& a, U_SingletonString& b)
    {
        U_SingletonStringEntry const* const held = a.m_entry;
        a.m_entry = b.m_entry;
        b.m_entry = held;
    }

    friend bool operator<(U_SingletonString const& a, U_SingletonString const& b)
    {
        return a.compare_less(b);
    }
    friend bool operator==(U_SingletonString const& a, U_SingletonString const& b)
    {
        return !a.compare_not_eq(b);
    }

private:
    static U_SingletonString fromEntry(U_SingletonStringEntry const* entry)
    {
        U_SingletonString handle;
        handle.m_entry = entry;
        return handle;
    }

    // Unset handles take rank 0, set ones their first-seen position plus one.
    std::size_t rank() const { return m_entry ? m_entry->rank + 1 : 0; }

    U_SingletonStringEntry const* m_entry = nullptr;
};

using U_LevelString =
    U_SingletonString<U_SingletonStringStore<SimpleStringCompare>, LevelStringDomain>;
using U_FilenameString =
    U_SingletonString<U_SingletonStringStore<FilenameStringCompare>, U_FileSingletonMgrDomain>;
