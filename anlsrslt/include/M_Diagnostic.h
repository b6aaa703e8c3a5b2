#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "M_ParamType.h"
#include "foundation/U_Identifier.h"
#include "foundation/U_Location.h"
#include "foundation/U_StrongType.h"

class KX_Filename;
class KX_String;

// The parameters of a diagnostic, in the order given. Nearly every diagnostic has two or fewer:
// those are held in place, and only a longer list takes a block of its own, as the model keeps
// every diagnostic of a run.
class M_ParamList {
public:
    using value_type = U_BPtr<M_ParamType>;
    using size_type = std::size_t;
    using iterator = value_type*;
    using const_iterator = value_type const*;

    M_ParamList() noexcept {}
    M_ParamList(M_ParamList const& other);
    M_ParamList& operator=(M_ParamList const& other);
    ~M_ParamList();

    size_type size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    value_type const& operator[](size_type index) const noexcept { return data()[index]; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + m_size; }

    void reserve(size_type count);
    void push_back(value_type const& parameter);

private:
    static constexpr std::uint32_t IN_PLACE = 2;

    bool inPlace() const noexcept { return m_capacity == IN_PLACE; }
    value_type* data() noexcept
    {
        return inPlace() ? std::launder(reinterpret_cast<value_type*>(m_inPlace)) : m_block;
    }
    value_type const* data() const noexcept
    {
        return inPlace() ? std::launder(reinterpret_cast<value_type const*>(m_inPlace)) : m_block;
    }
    void release() noexcept;

    union {
        alignas(value_type) unsigned char m_inPlace[IN_PLACE * sizeof(value_type)];
        value_type* m_block;
    };
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = IN_PLACE;
};

// One message of the analyser about one place. Fields are public: the diagnostic-file readers
// set the location and the flags after construction, and every user reads them directly.
class M_Diagnostic : public U_Ref {
public:
    struct QUALIFIED_STRONG_TYPE {};
    using Qualified = U_StrongType<bool, QUALIFIED_STRONG_TYPE>;

    M_Diagnostic();
    explicit M_Diagnostic(int msgNumber);
    M_Diagnostic(int msgNumber, U_Location const& location);
    M_Diagnostic(M_Diagnostic const& other);
    M_Diagnostic& operator=(M_Diagnostic const& other);
    ~M_Diagnostic() override;

    int parameters() const { return static_cast<int>(m_parameters.size()); }
    // An index outside the list gives an empty string parameter rather than reading past it.
    M_ParamType const& parameter(int index) const;
    bool hasSubMessages() const;
    bool isSameAs(M_Diagnostic const& other) const;
    U_String getRepresentation() const;

    void addParameter(int value);
    void addParameter(U_String const& text);
    // The readers' forms: the text or texts move into the parameter.
    void addParameter(U_String&& text);
    void addParameter(std::vector<U_String>&& texts);
    void addParameter(U_Identifier const& identifier);
    void addParameter(KX_Filename const& file);
    void addParameter(KX_String const& text);
    void addParameter(std::vector<U_String> const& texts);
    void addParameter(U_BPtr<U_EntityDisplayName> const& name, Qualified const& qualified);
    void addParameter(U_BPtr<M_Diagnostic> const& subMessage);
    void addParameter(M_DiagnosticMsgList list);

    // The flags share the word of the number: the model keeps every diagnostic of a run.
    int m_msgNumber;
    bool m_hiddenByPragma;
    bool m_hiddenByUser;
    bool m_hidden;
    bool m_hardError;
    U_Location m_location;
    M_ParamList m_parameters;

private:
    void appendParameter(M_ParamType* parameter);
};

// A list holding just the given diagnostic.
M_DiagnosticMsgList M_getMsgList(U_BPtr<M_Diagnostic> const& diagnostic);
