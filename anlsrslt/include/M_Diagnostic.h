#pragma once

#include <vector>

#include "M_ParamType.h"
#include "foundation/U_Identifier.h"
#include "foundation/U_Location.h"
#include "foundation/U_StrongType.h"

class KX_Filename;
class KX_String;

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
    std::vector<U_BPtr<M_ParamType>> m_parameters;

private:
    void appendParameter(M_ParamType* parameter);
};

// A list holding just the given diagnostic.
M_DiagnosticMsgList M_getMsgList(U_BPtr<M_Diagnostic> const& diagnostic);
