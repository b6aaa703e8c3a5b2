/*
 * Holds one diagnostic: its message number, location, hiding and hard-error flags, and its
 * parameters as shared handles to parameter objects of several kinds, including lists of
 * sub-messages. M_ParamList keeps its items in data(). That is either storage that needs no
 * freeing, which release marks by setting m_capacity to IN_PLACE, or a block from std::allocator.
 * release, reserve and push_back keep m_size, m_capacity and the items in step. isSameAs compares
 * two diagnostics field by field, comparing parameters by their text representation.
 */
#include "M_Diagnostic.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "M_DiagnosticOrder.h"
#include "foundation/U_Conversions.h"
#include "foundation/U_LocationOrder.h"

M_ParamList::M_ParamList(M_ParamList const& other) : M_ParamList()
{
    // Reserving first means the copied items need at most one allocation.
    reserve(other.m_size);
    for (value_type const& parameter : other)
        push_back(parameter);
}

M_ParamList& M_ParamList::operator=(M_ParamList const& other)
{
    if (this == &other)
        return *this;
    // The copy is made before anything is released, so if copying raises, this list is left as it
    // was.
    M_ParamList copy(other);
    release();
    if (copy.inPlace()) {
        // Items held in the copy's own storage cannot change hands, so they are copied one by one
        // into this list's storage.
        for (std::uint32_t i = 0; i < copy.m_size; ++i)
            new (data() + i) value_type(copy.data()[i]);
        m_size = copy.m_size;
    } else {
        // The copy's block changes hands; the copy is left empty.
        m_block = copy.m_block;
        m_capacity = copy.m_capacity;
        m_size = copy.m_size;
        // Leaving the copy empty with no block means its destructor frees nothing that this list
        // now owns.
        copy.m_capacity = IN_PLACE;
        copy.m_size = 0;
    }
    return *this;
}

M_ParamList::~M_ParamList()
{
    release();
}

void M_ParamList::release() noexcept
{
    // Resetting size and capacity at the end means a second call finds nothing to destroy or free.
    value_type* const items = data();
    for (std::uint32_t i = 0; i < m_size; ++i)
        items[i].~value_type();
    if (!inPlace())
        std::allocator<value_type>().deallocate(m_block, m_capacity);
    m_size = 0;
    m_capacity = IN_PLACE;
}

void M_ParamList::reserve(size_type count)
{
    if (count <= m_capacity)
        return;
    // Sizes and capacities are held as 32-bit counts.
    if (count > UINT32_MAX)
        throw std::length_error("parameter list too long");
    // Items are copied into the new block and the old ones destroyed; the capacity becomes exactly
    // count.
    value_type* const block = std::allocator<value_type>().allocate(count);
    value_type* const items = data();
    for (std::uint32_t i = 0; i < m_size; ++i) {
        new (block + i) value_type(items[i]);
        items[i].~value_type();
    }
    if (!inPlace())
        std::allocator<value_type>().deallocate(m_block, m_capacity);
    m_block = block;
    m_capacity = static_cast<std::uint32_t>(count);
}

void M_ParamList::push_back(value_type const& parameter)
{
    if (m_size == m_capacity)
        reserve(size_type(m_capacity) * 2);
    new (data() + m_size) value_type(parameter);
    ++m_size;
}

M_Diagnostic::M_Diagnostic() : M_Diagnostic(0) {}

M_Diagnostic::M_Diagnostic(int msgNumber) : M_Diagnostic(msgNumber, U_Location()) {}

M_Diagnostic::M_Diagnostic(int msgNumber, U_Location const& location)
    : m_msgNumber(msgNumber),
      m_hiddenByPragma(false),
      m_hiddenByUser(false),
      m_hidden(false),
      m_hardError(false),
      m_location(location)
{
}

// A copy is a new shared object: it starts with its own count, and shares the parameters.
M_Diagnostic::M_Diagnostic(M_Diagnostic const&) = default;

M_Diagnostic& M_Diagnostic::operator=(M_Diagnostic const&) = default;

M_Diagnostic::~M_Diagnostic() = default;

M_ParamType const& M_Diagnostic::parameter(int index) const
{
    // An index out of range, such as -1 or parameters(), yields a shared empty string parameter
    // instead of raising.
    static M_ParamStringType const missing{U_String()};
    if (index < 0 || index >= parameters())
        return missing;
    return *m_parameters[static_cast<size_t>(index)];
}

bool M_Diagnostic::hasSubMessages() const
{
    for (auto const& parameter : m_parameters) {
        // Only a message list with at least one message counts; other parameter kinds and empty
        // lists are skipped.
        auto const* list = dynamic_cast<M_ParamMsgListType const*>(parameter.pointer());
        if (list && !list->getMessages().empty())
            return true;
    }
    return false;
}

// Locations are equal when both are unset or both name the same place; one set and one
// unset location are different places.
static bool sameLocation(U_Location const& a, U_Location const& b)
{
    if (a.isSet() != b.isSet())
        return false;
    return U_isLocationEqual(a, b);
}

bool M_Diagnostic::isSameAs(M_Diagnostic const& other) const
{
    if (!sameLocation(m_location, other.m_location))
        return false;
    if (m_msgNumber != other.m_msgNumber)
        return false;
    if (m_hiddenByPragma != other.m_hiddenByPragma || m_hiddenByUser != other.m_hiddenByUser ||
        m_hidden != other.m_hidden || m_hardError != other.m_hardError)
        return false;
    if (m_parameters.size() != other.m_parameters.size())
        return false;
    // Parameters are compared position by position, so the same texts in a different order make
    // the diagnostics differ.
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i]->getRepresentation() != other.m_parameters[i]->getRepresentation())
            return false;
    }
    return true;
}

// The new parameter is owned by the handle before the vector grows, so a failed append
// releases it and leaves the earlier parameters as they were.
void M_Diagnostic::appendParameter(M_ParamType* parameter)
{
    U_BPtr<M_ParamType> handle(parameter);
    m_parameters.push_back(handle);
}

void M_Diagnostic::addParameter(int value)
{
    appendParameter(new M_ParamStringType(U_IntToString(value)));
}

void M_Diagnostic::addParameter(U_String const& text)
{
    appendParameter(new M_ParamStringType(text));
}

void M_Diagnostic::addParameter(U_String&& text)
{
    appendParameter(new M_ParamStringType(std::move(text)));
}

void M_Diagnostic::addParameter(std::vector<U_String>&& texts)
{
    appendParameter(new M_ParamListType(std::move(texts)));
}

void M_Diagnostic::addParameter(U_Identifier const& identifier)
{
    // A null identifier text becomes an empty parameter.
    appendParameter(new M_ParamStringType(U_String(identifier.c_str() ? identifier.c_str() : "")));
}

void M_Diagnostic::addParameter(std::vector<U_String> const& texts)
{
    appendParameter(new M_ParamListType(texts));
}

void M_Diagnostic::addParameter(U_BPtr<U_EntityDisplayName> const& name, Qualified const& qualified)
{
    appendParameter(new M_ParamEntityType(name, static_cast<bool>(qualified)));
}

void M_Diagnostic::addParameter(U_BPtr<M_Diagnostic> const& subMessage)
{
    // A single sub-message is wrapped in a one-element list.
    appendParameter(new M_ParamMsgListType(M_getMsgList(subMessage)));
}

void M_Diagnostic::addParameter(M_DiagnosticMsgList list)
{
    // The list is taken by value, so sorting here never reorders the caller's list.
    M_sortSubMessagesWhenAsked(list);
    appendParameter(new M_ParamMsgListType(list));
}

M_DiagnosticMsgList M_getMsgList(U_BPtr<M_Diagnostic> const& diagnostic)
{
    return M_DiagnosticMsgList{diagnostic};
}
