#pragma once

#include <bit>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

// A crit-bit (PATRICIA) trie whose key texts live back to back in blocks of characters. A key is
// built as a pending key at the end of the last block and is then either found (the pending
// characters are dropped) or inserted (they become permanent). Blocks never move, so a stored key
// keeps its address until the table goes.

// A stored key: its characters and its length, the terminating NUL included.
template <class T>
class U_Key {
public:
    U_Key(T const* data, int length) : m_data(data), m_length(length) {}

    // Bit i is bit i % 8 of byte i / 8, counted from the lowest; bytes past the key read as 0.
    bool isBitSet(int i) const
    {
        int const byte = i / 8;
        return byte < m_length && ((static_cast<unsigned char>(m_data[byte]) >> (i % 8)) & 1U);
    }

    // The first bit in which this key and the other differ.
    int getDiffBit(U_Key const& other) const
    {
        int const longer = m_length > other.m_length ? m_length : other.m_length;
        for (int byte = 0; byte < longer; ++byte) {
            unsigned const difference = byteAt(byte) ^ other.byteAt(byte);
            if (difference != 0) {
                return byte * 8 + std::countr_zero(difference);
            }
        }
        return longer * 8;
    }

    bool compare(T const* text, int length) const
    {
        return length == m_length && std::memcmp(text, m_data, sizeof(T) * length) == 0;
    }

    int getLength() const { return m_length; }
    T const* getData() const { return m_data; }

private:
    unsigned byteAt(int byte) const
    {
        return byte < m_length ? static_cast<unsigned char>(m_data[byte]) : 0U;
    }

    T const* m_data;
    int m_length;
};

template <class T>
class U_KeyBlock {
public:
    static constexpr int defaultCapacity = 30;

    U_KeyBlock() : U_KeyBlock(nullptr, 0) {}

    // A block that starts with a copy of the pending characters of a full block, with room for
    // at least fifteen more.
    U_KeyBlock(T const* text, int length)
        : m_capacity(length > defaultCapacity - 1 ? length + 15 : defaultCapacity),
          m_begin(std::make_unique<T[]>(m_capacity)),
          m_end(m_begin.get()),
          m_pending(m_begin.get())
    {
        for (int i = 0; i < length; ++i) {
            *m_end++ = text[i];
        }
    }

    bool push(T c)
    {
        if (m_end == m_begin.get() + m_capacity) {
            return false;
        }
        *m_end++ = c;
        return true;
    }

    void commit() { m_pending = m_end; }
    void discard() { m_end = m_pending; }

    T const* getBeg(int& n) const
    {
        n = static_cast<int>(m_end - m_pending);
        return m_pending;
    }

    int getCapacity() const { return m_capacity; }

private:
    int m_capacity;
    std::unique_ptr<T[]> m_begin;
    T* m_end;
    T* m_pending;
};

template <class T>
class U_KeyStorage {
public:
    U_KeyStorage() { m_blocks.push_back(std::make_unique<U_KeyBlock<T>>()); }

    void push(T c)
    {
        if (m_blocks.back()->push(c)) {
            return;
        }
        // The full block keeps a stale copy of the pending characters; nothing reads it again.
        int n = 0;
        T const* pending = m_blocks.back()->getBeg(n);
        m_blocks.push_back(std::make_unique<U_KeyBlock<T>>(pending, n));
        m_blocks.back()->push(c);
    }

    U_Key<T> getKey()
    {
        push(T());
        int n = 0;
        T const* data = m_blocks.back()->getBeg(n);
        return U_Key<T>(data, n);
    }

    void commit() { m_blocks.back()->commit(); }
    void discard() { m_blocks.back()->discard(); }

    std::vector<std::unique_ptr<U_KeyBlock<T>>> const& getBlocks() const { return m_blocks; }

private:
    std::vector<std::unique_ptr<U_KeyBlock<T>>> m_blocks;
};

// A link to a node of larger bit index is a tree link to a child; any other link is a back link
// that ends a search.
template <class T>
struct U_KeyNode {
    U_KeyNode(U_Key<T> const& key, int bit) : key(key), bit(bit), left(this), right(this) {}

    U_Key<T> key;
    int bit;
    U_KeyNode* left;
    U_KeyNode* right;
};

template <class T>
class U_KeyTable {
public:
    // The sentinel holds the empty key and tests a bit past every key; it stays in the trie.
    U_KeyTable()
    {
        U_Key<T> const empty = m_storage.getKey();
        m_storage.commit();
        m_root = new U_KeyNode<T>(empty, INT_MAX);
    }

    ~U_KeyTable() { destroy(m_root); }

    U_KeyTable(U_KeyTable const&) = delete;
    U_KeyTable& operator=(U_KeyTable const&) = delete;

    void push(T c) { m_storage.push(c); }
    void discard() { m_storage.discard(); }

    U_KeyNode<T>* getKey()
    {
        U_Key<T> const key = m_storage.getKey();
        U_KeyNode<T>* const found = search(key);
        if (found->key.compare(key.getData(), key.getLength())) {
            m_storage.discard();
            return found;
        }
        m_storage.commit();
        return insert(key, key.getDiffBit(found->key));
    }

    U_KeyNode<T>* getHandle() { return getKey(); }

    U_KeyStorage<T> const& getStorage() const { return m_storage; }

private:
    static U_KeyNode<T>* follow(U_KeyNode<T>* node, U_Key<T> const& key)
    {
        return key.isBitSet(node->bit) ? node->right : node->left;
    }

    U_KeyNode<T>* search(U_Key<T> const& key) const
    {
        U_KeyNode<T>* node = m_root;
        for (;;) {
            U_KeyNode<T>* const next = follow(node, key);
            if (next->bit <= node->bit) {
                return next;
            }
            node = next;
        }
    }

    U_KeyNode<T>* insert(U_Key<T> const& key, int bit)
    {
        U_KeyNode<T>** link = &m_root;
        U_KeyNode<T>* node = m_root;
        while (node->bit < bit) {
            link = key.isBitSet(node->bit) ? &node->right : &node->left;
            if ((*link)->bit <= node->bit) {
                break;
            }
            node = *link;
        }
        auto* const added = new U_KeyNode<T>(key, bit);
        if (key.isBitSet(bit)) {
            added->left = *link;
        } else {
            added->right = *link;
        }
        *link = added;
        return added;
    }

    // Iterative, so that a deep trie of long shared prefixes cannot exhaust the stack at exit.
    // Every node is found before any is freed: back links lead to nodes met earlier.
    static void destroy(U_KeyNode<T>* root)
    {
        std::vector<U_KeyNode<T>*> nodes{root};
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            U_KeyNode<T>* const node = nodes[i];
            for (U_KeyNode<T>* child : {node->left, node->right}) {
                if (child->bit > node->bit) {
                    nodes.push_back(child);
                }
            }
        }
        for (U_KeyNode<T>* node : nodes) {
            delete node;
        }
    }

    U_KeyStorage<T> m_storage;
    U_KeyNode<T>* m_root = nullptr;
};
