/*
 * Implements the kinds of diagnostic parameter: plain text, an entity name, a list of texts and a
 * list of nested diagnostics. Each kind gives a debug text through getRepresentation and takes a
 * visitor through navigate, which calls the visitor's onNode overload for that exact kind. The
 * visitor's default overloads pass each kind on to the overload for the base type, so one base
 * handler can serve all of them.
 */
#include "M_ParamType.h"

#include <utility>

#include "M_Diagnostic.h"

M_ParamType::~M_ParamType() = default;

// The base kind has no text of its own and shows as empty.
U_String M_ParamType::getRepresentation() const
{
    return U_String();
}

// String parameters -------------------------------------------------------------------------

M_ParamStringType::M_ParamStringType(U_String const& text) : m_text(text) {}
// Takes over the string's storage instead of copying it.
M_ParamStringType::M_ParamStringType(U_String&& text) : m_text(std::move(text)) {}
M_ParamStringType::M_ParamStringType(M_ParamStringType const&) = default;
M_ParamStringType& M_ParamStringType::operator=(M_ParamStringType const&) = default;
M_ParamStringType::~M_ParamStringType() = default;

U_String M_ParamStringType::getRepresentation() const
{
    return m_text;
}
void M_ParamStringType::navigate(M_ParamTypeNav const& visitor) const
{
    visitor.onNode(*this);
}

// Entity parameters -------------------------------------------------------------------------

M_ParamEntityType::M_ParamEntityType(U_BPtr<U_EntityDisplayName> const& name, bool qualified)
    : m_name(name), m_qualified(qualified)
{
}
M_ParamEntityType::M_ParamEntityType(M_ParamEntityType const&) = default;
M_ParamEntityType& M_ParamEntityType::operator=(M_ParamEntityType const&) = default;
M_ParamEntityType::~M_ParamEntityType() = default;

// A parameter made without a display name still has to print: it shows empty name forms
// rather than reading through a null handle.
U_String M_ParamEntityType::getRepresentation() const
{
    // Gives "Entity={name,alias}", using the qualified forms of both when m_qualified is set.
    U_String text = "Entity={";
    if (m_name.isSet()) {
        text += m_qualified ? m_name->getQualName() : m_name->getName();
        text += ",";
        text += m_qualified ? m_name->getQualAliasName() : m_name->getAliasName();
    } else {
        // With no name set the result is "Entity={,}".
        text += ",";
    }
    text += "}";
    return text;
}
void M_ParamEntityType::navigate(M_ParamTypeNav const& visitor) const
{
    visitor.onNode(*this);
}

// List parameters ---------------------------------------------------------------------------

M_ParamListType::M_ParamListType(std::vector<U_String> const& texts) : m_texts(texts) {}
M_ParamListType::M_ParamListType(std::vector<U_String>&& texts) : m_texts(std::move(texts)) {}
M_ParamListType::M_ParamListType(M_ParamListType const&) = default;
M_ParamListType& M_ParamListType::operator=(M_ParamListType const&) = default;
M_ParamListType::~M_ParamListType() = default;

U_String M_ParamListType::getRepresentation() const
{
    // Items are joined by a bare comma, so "a" and "b" give "List={a,b}" and an empty list gives
    // "List={}".
    U_String text = "List={";
    for (size_t i = 0; i < m_texts.size(); ++i) {
        if (i > 0)
            text += ",";
        text += m_texts[i];
    }
    text += "}";
    return text;
}
void M_ParamListType::navigate(M_ParamTypeNav const& visitor) const
{
    visitor.onNode(*this);
}

// Message-list parameters -------------------------------------------------------------------

M_ParamMsgListType::M_ParamMsgListType(M_DiagnosticMsgList const& list) : m_messages(list) {}
M_ParamMsgListType::M_ParamMsgListType(M_ParamMsgListType const&) = default;
M_ParamMsgListType& M_ParamMsgListType::operator=(M_ParamMsgListType const&) = default;
M_ParamMsgListType::~M_ParamMsgListType() = default;

U_String M_ParamMsgListType::getRepresentation() const
{
    // Nested diagnostics are joined by " ; ". Their own parameters are joined by ", ", so the two
    // levels can still be told apart in the text.
    U_String text = "MsgList={";
    for (size_t i = 0; i < m_messages.size(); ++i) {
        if (i > 0)
            text += " ; ";
        text += m_messages[i]->getRepresentation();
    }
    text += "}";
    return text;
}
void M_ParamMsgListType::navigate(M_ParamTypeNav const& visitor) const
{
    visitor.onNode(*this);
}

// Visitor defaults --------------------------------------------------------------------------

void M_ParamTypeNav::onNode(M_ParamStringType const& p) const
{
    // The default treats the parameter as the base type. A visitor that handles only the base
    // overload therefore still sees every kind.
    onNode(static_cast<M_ParamType const&>(p));
}
void M_ParamTypeNav::onNode(M_ParamEntityType const& p) const
{
    onNode(static_cast<M_ParamType const&>(p));
}
void M_ParamTypeNav::onNode(M_ParamListType const& p) const
{
    onNode(static_cast<M_ParamType const&>(p));
}
void M_ParamTypeNav::onNode(M_ParamMsgListType const& p) const
{
    onNode(static_cast<M_ParamType const&>(p));
}
