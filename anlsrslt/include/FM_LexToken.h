#pragma once

#include <ostream>
#include <vector>

#include "foundation/U_BPtr.h"
#include "foundation/U_Exception.h"
#include "foundation/U_String.h"

enum FM_TokenKind : int {
#define FM_TOKEN(number, name, text) name = number,
#include "FM_LexToken.def"
};

// One token of a message format string.
class FM_LexToken : public U_Ref {
public:
    explicit FM_LexToken(int kind) : m_tokenKind(kind) {}
    int getKind() const { return m_tokenKind; }

protected:
    int m_tokenKind;
};

class FM_LexNumToken : public FM_LexToken {
public:
    explicit FM_LexNumToken(int value) : FM_LexToken(fmNumber), m_number(value) {}
    int getValue() const { return m_number; }

private:
    int m_number;
};

class FM_LexAlphaToken : public FM_LexToken {
public:
    explicit FM_LexAlphaToken(U_String const& text) : FM_LexToken(fmAlpha), m_tokenText(text) {}
    U_String getValue() const { return m_tokenText; }

private:
    U_String m_tokenText;
};

using FM_TokenVector = std::vector<U_BPtr<FM_LexToken>>;

// The one failure of the format language; its text is the rest of the format, a stretch of
// tokens or "Unexpected end".
class FM_ParseException : public U_Exception {
public:
    explicit FM_ParseException(U_String const& text);
    ~FM_ParseException() override;
    char const* what() const noexcept override;
    virtual void print(std::ostream& out) const;

private:
    U_String m_errorText;
    U_String m_what;
};

// Repetitions whose counts are repetitions, nested deeper than this, are a format error.
constexpr int FM_MAX_REPEAT_DEPTH = 64;

// Appends the tokens of the text from position to end; position ends at end.
void FM_tokenizeFormatStr(U_String::const_iterator& position, U_String::const_iterator const& end,
                          FM_TokenVector& tokens);

U_String FM_getTokenStr(U_BPtr<FM_LexToken> const& token);
U_String FM_getTokensAsStr(FM_TokenVector::const_iterator first,
                           FM_TokenVector::const_iterator const& end);
