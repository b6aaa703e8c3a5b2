#pragma once

#include <vector>

#include "options/C_OptionBase.h"
#include "options/C_TextArray.h"

// The common part of the list kinds whose elements are made from text words: every value word
// appends one element, nothing but a reset or an assignment removes any. Traits says how an
// element is made from a word and which text stands for it in the array of ppc_str().
template <class Element, class Traits>
class C_OptionTextList : public C_OptionBase {
public:
    using const_iterator = typename std::vector<Element>::const_iterator;
    using const_reverse_iterator = typename std::vector<Element>::const_reverse_iterator;

    explicit C_OptionTextList(U_String const& name) : C_OptionBase(name) {}

    operator std::vector<Element> const&() const { return m_values; }
    const_iterator begin() const { return m_values.begin(); }
    const_iterator end() const { return m_values.end(); }
    const_reverse_iterator rbegin() const { return m_values.rbegin(); }
    const_reverse_iterator rend() const { return m_values.rend(); }
    bool empty() const { return m_values.empty(); }

    // The elements as a null-terminated array of texts, null for an empty list. The option owns
    // it; it stays valid until the list next changes.
    char** ppc_str();
    void reset_retList() { m_retList.reset(); }
    void setValue(const_iterator position, U_String const& text);

    // The assignments take the values only; the option keeps its name and set flag. The array
    // form stops at its first null entry; a null array empties the list.
    C_OptionTextList& operator=(std::vector<Element> values);
    C_OptionTextList& operator=(char const* const* texts);

protected:
    // Lists and text arrays change places, so no array outlives the list it was made from.
    void swapValues(C_OptionTextList& other) noexcept;
    std::vector<Element> const& values() const { return m_values; }

private:
    void doResetOption() override;
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;

    std::vector<Element> m_values;
    C_TextArray m_retList;
};

struct C_StringListTraits {
    static U_String make(U_String const& word) { return word; }
    static U_String arrayText(U_String const& value) { return value; }
};

// Texts, kept as given: a word holding blanks or commas is one element.
class C_OptionStringList : public C_OptionTextList<U_String, C_StringListTraits> {
public:
    explicit C_OptionStringList(U_String const& name) : C_OptionTextList(name) {}
    // Name, set flag and values; the copy builds a text array of its own when asked.
    C_OptionStringList(C_OptionStringList const& other) = default;

    using C_OptionTextList::operator=;
    C_OptionStringList& operator=(C_OptionStringList other)
    {
        swapValues(other);
        return *this;
    }

    static void swap(C_OptionStringList& a, C_OptionStringList& b) { a.swapValues(b); }

    // Each text followed by ", ", the last one too.
    U_String getValueRepresentation() const override;
};
