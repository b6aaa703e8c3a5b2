#pragma once

#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"
#include "foundation/U_String.h"

// The codes with which the metric writer describes a literal. Plain numbers: a caller may hand
// over any value, and the writer has a letter for values outside the tables too.
struct MI_MetricInfo {
    enum LiteralType : int {
        noLiteralType = 0,
        decimalLiteral = 1,
        hexLiteral = 2,
        octalLiteral = 3,
        floatingLiteral = 4,
        characterLiteral = 6,
        stringLiteral = 7,
        escapedCharacterLiteral = 8,
        escapedHexLiteral = 9,
        escapedOctalLiteral = 10,
        wideCharacterLiteral = 11,
        wideStringLiteral = 12,
        booleanLiteral = 13
    };

    enum ScopeType : int {
        fileScope = 0,
        blockScope = 1,
        classScope = 2,
        prototypeScope = 3,
        templateScope = 4,
        templateParameterScope = 5,
        namespaceScope = 6
    };

    enum ContextType : int {
        templateArgumentContext = 0,
        arrayDimensionContext = 1,
        enumeratorContext = 2,
        bitfieldContext = 3,
        scalarInitialiserContext = 4,
        arrayInitialiserContext = 5,
        structInitialiserContext = 6,
        caseLabelContext = 7,
        unionInitialiserContext = 8,
        defaultArgumentContext = 9,
        otherContext = 10,
        macroContext = 11,
        preprocessorExpressionContext = 12
    };
};

// The suffix text of a literal; "-" when the literal has none, so the field is never empty.
class MI_Suffix {
public:
    MI_Suffix() : m_text("-") {}
    explicit MI_Suffix(U_String const& text) : m_text(text.empty() ? U_String("-") : text) {}

    U_String get() const { return m_text; }

private:
    U_String m_text;
};

// A literal handed to the metric writer: where it stands, in which scope and context, and of
// which type; the concrete class gives its text, suffix and sign.
class MI_LiteralBase {
public:
    MI_LiteralBase(U_Location const& location, MI_MetricInfo::ScopeType scope,
                   MI_MetricInfo::ContextType context)
        : m_location(location), m_scope(scope), m_context(context)
    {
    }
    MI_LiteralBase(MI_LiteralBase const&) = default;
    MI_LiteralBase& operator=(MI_LiteralBase const&) = default;

    virtual U_String getLiteral() const = 0;
    virtual MI_Suffix getSuffix() const = 0;
    // 0 positive, 1 negative, 2 no sign.
    virtual int getSign() const = 0;
    virtual ~MI_LiteralBase() = 0;

    void setLiteralType(MI_MetricInfo::LiteralType type) { m_literalType = type; }
    MI_MetricInfo::LiteralType getLiteralType() const { return m_literalType; }
    MI_MetricInfo::ScopeType getScope() const { return m_scope; }
    MI_MetricInfo::ContextType getContext() const { return m_context; }

    // The location is always set.
    U_Filename getFilename() const { return m_location.getFilename(); }
    int getLine() const { return m_location.getLine(); }
    int getColumn() const { return m_location.getColumn(); }
    // "I" when the literal lies in a file reached through an include, else "N".
    U_String getIncludedFile() const { return m_location.hasInclLocation() ? "I" : "N"; }

private:
    U_Location m_location;
    MI_MetricInfo::LiteralType m_literalType = MI_MetricInfo::noLiteralType;
    MI_MetricInfo::ScopeType m_scope;
    MI_MetricInfo::ContextType m_context;
};

inline MI_LiteralBase::~MI_LiteralBase() = default;
