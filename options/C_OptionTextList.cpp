/*
 * Implements the shared list option. m_values holds the elements, and m_retList caches a C string
 * array made from them on demand. Every function that changes m_values also drops that cache, so
 * ppc_str() never hands out the texts of an earlier list.
 */
#include "options/C_OptionTextList.h"

#include <utility>

#include "frame/C_ExpectArg.h"
#include "options/C_OptionFilenameList.h"

template <class Element, class Traits>
char** C_OptionTextList<Element, Traits>::ppc_str()
{
    // A cached array is returned as it is, and an empty list builds none and yields null. For
    // example, the values a and b give {"a", "b", null}.
    if (m_retList.get() != nullptr || m_values.empty()) {
        return m_retList.get();
    }
    std::vector<U_String> texts;
    texts.reserve(m_values.size());
    for (Element const& value : m_values) {
        texts.push_back(Traits::arrayText(value));
    }
    return m_retList.build(texts);
}

template <class Element, class Traits>
void C_OptionTextList<Element, Traits>::setValue(const_iterator position, U_String const& text)
{
    m_retList.reset();
    // The position becomes an index because a const_iterator cannot write; it must point into this
    // list.
    m_values[position - m_values.begin()] = Traits::make(text);
}

template <class Element, class Traits>
C_OptionTextList<Element, Traits>& C_OptionTextList<Element, Traits>::operator=(
    std::vector<Element> values)
{
    m_retList.reset();
    m_values = std::move(values);
    return *this;
}

template <class Element, class Traits>
C_OptionTextList<Element, Traits>& C_OptionTextList<Element, Traits>::operator=(
    char const* const* texts)
{
    m_retList.reset();
    m_values.clear();
    for (; texts != nullptr && *texts != nullptr; ++texts) {
        m_values.push_back(Traits::make(*texts));
    }
    return *this;
}

template <class Element, class Traits>
void C_OptionTextList<Element, Traits>::swapValues(C_OptionTextList& other) noexcept
{
    // Only the values and the cached arrays change places; each object keeps its own name and set
    // flag.
    std::swap(m_values, other.m_values);
    m_retList.swap(other.m_retList);
}

template <class Element, class Traits>
void C_OptionTextList<Element, Traits>::doResetOption()
{
    m_values.clear();
    m_retList.reset();
}

// The array goes first: it no longer matches the list even when no value word follows.
template <class Element, class Traits>
bool C_OptionTextList<Element, Traits>::doHandleArgument(std::istream& in,
                                                         U_StrongType<bool, HAS_SUFFIX> const&)
{
    m_retList.reset();
    m_values.push_back(Traits::make(expectArg(getName(), in)));
    return true;
}

// The member definitions exist only here, so the string list and the filename list are
// instantiated explicitly.
template class C_OptionTextList<U_String, C_StringListTraits>;
template class C_OptionTextList<KX_Filename, C_FilenameListTraits>;
