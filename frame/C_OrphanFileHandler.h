#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <vector>

#include "frame/C_OrphanHandler.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"

// Takes every non-option word but the empty one as an analysed source file and keeps, per file,
// the output directory of its result files as it stood when the file was first named.
class C_OrphanFileHandler final : public C_OrphanHandler {
    using Files = std::map<KX_Filename, KX_String>;
    using Order = std::vector<Files::const_iterator>;

public:
    // Walks the files in the order in which they were first named.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Files::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = value_type const*;
        using reference = value_type const&;

        const_iterator() = default;
        explicit const_iterator(Order::const_iterator at) : m_at(at) {}

        reference operator*() const { return **m_at; }
        pointer operator->() const { return &**m_at; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const_iterator const& other) const = default;

    private:
        Order::const_iterator m_at;
    };

    C_OrphanFileHandler() = default;
    // The order holds iterators into this handler's own map: a copy would walk the other's
    // entries, while a move takes the entries along with their order.
    C_OrphanFileHandler(C_OrphanFileHandler const&) = delete;
    C_OrphanFileHandler& operator=(C_OrphanFileHandler const&) = delete;
    C_OrphanFileHandler(C_OrphanFileHandler&&) = default;
    C_OrphanFileHandler& operator=(C_OrphanFileHandler&&) = default;

    void handleArg(C_CmdArgs& args, U_String const& word) override;
    bool empty() const override;

    int size() const;
    const_iterator begin() const;
    const_iterator end() const;

private:
    Files m_files;
    Order m_order;
};
