#pragma once

#include <vector>

#include "foundation/U_BPtr.h"
#include "foundation/U_EntityDisplayName.h"
#include "foundation/U_String.h"

class M_Diagnostic;
class M_ParamTypeNav;

// Sub-messages of a diagnostic, shared by every list that holds them.
using M_DiagnosticMsgList = std::vector<U_BPtr<M_Diagnostic>>;

// One parameter of a diagnostic. Its text form is what message texts show and what
// diagnostics are compared by, so every kind must render it exactly.
class M_ParamType : public U_Ref {
public:
    M_ParamType() = default;
    M_ParamType(M_ParamType const&) = default;
    M_ParamType& operator=(M_ParamType const&) = default;
    ~M_ParamType() override = 0;

    virtual U_String getRepresentation() const;
    virtual void navigate(M_ParamTypeNav const& visitor) const = 0;
};

class M_ParamStringType : public M_ParamType {
public:
    explicit M_ParamStringType(U_String const& text);
    explicit M_ParamStringType(U_String&& text);
    M_ParamStringType(M_ParamStringType const& other);
    M_ParamStringType& operator=(M_ParamStringType const& other);
    ~M_ParamStringType() override;

    U_String getRepresentation() const override;
    void navigate(M_ParamTypeNav const& visitor) const override;
    U_String const& getText() const { return m_text; }

private:
    U_String m_text;
};

class M_ParamEntityType : public M_ParamType {
public:
    M_ParamEntityType(U_BPtr<U_EntityDisplayName> const& name, bool qualified);
    M_ParamEntityType(M_ParamEntityType const& other);
    M_ParamEntityType& operator=(M_ParamEntityType const& other);
    ~M_ParamEntityType() override;

    U_String getRepresentation() const override;
    void navigate(M_ParamTypeNav const& visitor) const override;
    bool isQualified() const { return m_qualified; }
    U_BPtr<U_EntityDisplayName> const& getDisplayName() const { return m_name; }

private:
    U_BPtr<U_EntityDisplayName> m_name;
    bool m_qualified;
};

class M_ParamListType : public M_ParamType {
public:
    explicit M_ParamListType(std::vector<U_String> const& texts);
    explicit M_ParamListType(std::vector<U_String>&& texts);
    M_ParamListType(M_ParamListType const& other);
    M_ParamListType& operator=(M_ParamListType const& other);
    ~M_ParamListType() override;

    U_String getRepresentation() const override;
    void navigate(M_ParamTypeNav const& visitor) const override;
    std::vector<U_String> const& getTexts() const { return m_texts; }

private:
    std::vector<U_String> m_texts;
};

class M_ParamMsgListType : public M_ParamType {
public:
    explicit M_ParamMsgListType(M_DiagnosticMsgList const& list);
    M_ParamMsgListType(M_ParamMsgListType const& other);
    M_ParamMsgListType& operator=(M_ParamMsgListType const& other);
    ~M_ParamMsgListType() override;

    U_String getRepresentation() const override;
    void navigate(M_ParamTypeNav const& visitor) const override;
    M_DiagnosticMsgList const& getMessages() const { return m_messages; }

private:
    M_DiagnosticMsgList m_messages;
};

// Visitor over the parameter kinds. Each kind overload falls back to the base overload, so a
// visitor that only wants "any parameter" overrides that one alone. Made on the stack by its
// user and never deleted through this class.
class M_ParamTypeNav {
public:
    virtual void onNode(M_ParamType const&) const {}
    virtual void onNode(M_ParamStringType const& p) const;
    virtual void onNode(M_ParamEntityType const& p) const;
    virtual void onNode(M_ParamListType const& p) const;
    virtual void onNode(M_ParamMsgListType const& p) const;

protected:
    ~M_ParamTypeNav() = default;
};
