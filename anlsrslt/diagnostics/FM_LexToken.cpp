/*
 * Splits a diagnostic format string into tokens for the evaluator. Runs of plain text become alpha
 * tokens; each '%' starts a directive whose letter picks a token kind, a conditional marker (%?
 * condition, %( branch, %: else, %) end), or a repetition %R(count,text). The position iterator is
 * passed by reference, and each lexing function advances it past what it reads. A malformed spot
 * raises FM_ParseException, mostly with the rest of the string from that spot, and one letter can
 * yield a different kind inside a condition than in text. FM_getTokensAsStr renders tokens back
 * for error messages and the "show-format" debug output.
 */
#include "FM_LexToken.h"

#include <iostream>
#include <string_view>

#include "foundation/U_Conversions.h"
#include "frame/C_hasDebug.h"

namespace {

using Iter = U_String::const_iterator;

// One entry per token definition, in file order. FM_getTokenStr indexes this array by kind, so the
// definitions must be listed in kind order without gaps.
char const* const tokenNames[] = {
#define FM_TOKEN(number, name, text) text,
#include "FM_LexToken.def"
};

char const* const unexpectedEnd = "Unexpected end";

[[noreturn]] void fail(U_String const& text)
{
    throw FM_ParseException(text);
}
[[noreturn]] void failFrom(Iter from, Iter const& end)
{
    fail(U_String(from, end));
}

void appendKind(FM_TokenVector& tokens, int kind)
{
    tokens.push_back(U_BPtr<FM_LexToken>(new FM_LexToken(kind)));
}

void appendText(FM_TokenVector& tokens, U_String const& text)
{
    tokens.push_back(U_BPtr<FM_LexToken>(new FM_LexAlphaToken(text)));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

Iter findChar(Iter from, Iter const& end, char wanted)
{
    while (from != end && *from != wanted)
        ++from;
    return from;
}

void FM_lexPercent(Iter& pos, Iter const& end, FM_TokenVector& tokens);

void FM_skipBlanks(Iter& pos, Iter const& end)
{
    Iter const start = pos;
    while (pos != end && *pos == ' ')
        ++pos;
    // Blanks are allowed before a directive letter, but blanks that run to the end of the string
    // raise with those blanks as the text.
    if (pos == end && start != end)
        failFrom(start, end);
}

void FM_lexText(Iter& pos, Iter const& end, FM_TokenVector& tokens, bool inCondition)
{
    Iter stop = pos;
    // Inside a condition an operand literal, such as the "3" of "%?n>3%", runs up to the next
    // operator character or '%'; an empty one raises.
    if (inCondition) {
        std::string_view const operators = "<>=!%";
        while (stop != end && operators.find(*stop) == std::string_view::npos)
            ++stop;
        if (stop == pos)
            failFrom(pos, end);
    } else {
        // The search starts one past pos, so the first character is always taken, even when it is
        // the '%' of an undefined directive. For example, "%z rest" yields the single text "%z
        // rest", up to the next '%'.
        stop = findChar(pos + 1, end, '%');
    }
    appendText(tokens, U_String(pos, stop));
    pos = stop;
}

// The text from an opening character up to the next ')', which is consumed.
U_String bracketedText(Iter& pos, Iter const& end, Iter const& failFromHere)
{
    // There is no nesting: the first ')' after pos ends the text, so "(12)x" gives "12" and leaves
    // pos on 'x'. Without any ')' the text from failFromHere on is raised.
    Iter const close = findChar(pos + 1, end, ')');
    if (close == end)
        failFrom(failFromHere, end);
    U_String text(pos + 1, close);
    pos = close + 1;
    return text;
}

void FM_lexNumber(Iter& pos, Iter const& end, FM_TokenVector& tokens)
{
    // A number is either plain digits, as in "%w72", or bracketed, as in "%w(72)", where the
    // bracketed text must start with a digit.
    FM_skipBlanks(pos, end);
    if (pos == end)
        fail(unexpectedEnd);
    U_String text;
    if (*pos == '(') {
        text = bracketedText(pos, end, pos);
    } else if (isDigit(*pos)) {
        Iter const start = pos;
        while (pos != end && isDigit(*pos))
            ++pos;
        text = U_String(start, pos);
    } else {
        failFrom(pos, end);
    }
    if (text.empty() || !isDigit(text[0]))
        failFrom(pos, end);
    tokens.push_back(
        U_BPtr<FM_LexToken>(new FM_LexNumToken(_LC_cast_class<int, U_String>::lexical_cast(text))));
}

// "%i": the text in brackets, or the one character after the letter.
void lexWrapText(Iter& pos, Iter const& end, FM_TokenVector& tokens)
{
    if (pos == end)
        fail(unexpectedEnd);
    // "%i(ab)" gives "ab", and "%i-" gives "-".
    if (*pos == '(') {
        appendText(tokens, bracketedText(pos, end, pos));
        return;
    }
    appendText(tokens, U_String(1, *pos));
    ++pos;
}

// A repetition whose count is itself a repetition is lexed one call deeper; the nesting is
// bounded so that no format string can exhaust the stack.
class RepeatNesting {
public:
    RepeatNesting()
    {
        // The counter is a function-local static shared by every lexing call. The destructor
        // lowers it again even when lexing raises, so a failed format string does not leave it
        // raised.
        if (depth() == FM_MAX_REPEAT_DEPTH)
            fail("Repetitions nested deeper than " + std::to_string(FM_MAX_REPEAT_DEPTH));
        ++depth();
    }
    ~RepeatNesting() { --depth(); }
    RepeatNesting(RepeatNesting const&) = delete;
    RepeatNesting& operator=(RepeatNesting const&) = delete;

private:
    static int& depth()
    {
        static int nesting = 0;
        return nesting;
    }
};

// "%R(count,text)": the count is a number or one directive.
void lexRepeat(Iter& pos, Iter const& end, FM_TokenVector& tokens)
{
    if (pos == end)
        fail(unexpectedEnd);
    if (*pos != '(')
        failFrom(pos, end);
    ++pos;
    if (pos == end)
        fail(unexpectedEnd);
    // A count written as a directive, as in "%R(%n,-)", is lexed as if it followed '%' and becomes
    // one token such as fmMsgNo; "%R(3,-)" gives a number token instead.
    if (*pos == '%') {
        ++pos;
        RepeatNesting const nesting;
        FM_lexPercent(pos, end, tokens);
    } else {
        FM_lexNumber(pos, end, tokens);
    }
    if (pos == end)
        fail(unexpectedEnd);
    if (*pos != ',')
        failFrom(pos, end);
    // The text runs from after the ',' to the first ')', so it cannot contain ')'. The tokens come
    // out as fmRepeat, the count token and the alpha text.
    appendText(tokens, bracketedText(pos, end, pos));
}

void FM_lexDirective(Iter& pos, Iter const& end, FM_TokenVector& tokens, bool inCondition,
                     bool afterPercent)
{
    // Remembers the '%' so an undefined directive can be emitted literally from it; inside a
    // condition no '%' precedes the letter.
    Iter const percent = pos - (afterPercent ? 1 : 0);
    FM_skipBlanks(pos, end);
    if (pos == end)
        fail(U_String());
    Iter const letter = pos;
    auto simple = [&](int kind) {
        appendKind(tokens, kind);
        ++pos;
    };
    switch (*pos) {
        case 'g':
            return simple(fmLevel);
        case 'n':
            return simple(fmMsgNo);
        case 'N':
            return simple(fmMsgNoZeroFilled);
        case 'f':
            return simple(fmRelFile);
        case 'B':
            return simple(fmBasename);
        case 'l':
            return simple(fmLine);
        case 'c':
            return simple(fmColumn);
        case '^':
            return simple(fmCaret);
        case 't':
            return simple(fmText);
        case 'h':
            return simple(fmHardError);
        case 'u':
            return simple(fmSubLevel);
        case 'F':
            // Inside a condition F and C ask whether the file or the location differs, while in
            // text they print the absolute file and the zero-based column. Likewise v tests for
            // verbose text unless it directly follows '%'.
            return simple(inCondition ? fmFileDiffers : fmAbsFile);
        case 'C':
            return simple(inCondition ? fmLocationDiffers : fmZeroColumn);
        case 'v':
            return simple(afterPercent ? fmVerbose : fmHasVerbose);
        case 'L':
            // L is accepted only inside a condition, while q, Q and R are accepted only outside
            // one.
            if (!inCondition)
                failFrom(letter, end);
            return simple(fmLineDiffers);
        case 'q':
        case 'Q':
            if (inCondition)
                failFrom(letter, end);
            return simple(*pos == 'q' ? fmUpdateLocation : fmResetLocation);
        case 'w':
        case 'W':
        case 's':
            simple(*pos == 'w' ? fmWrapHard : (*pos == 'W' ? fmWrapWord : fmWrapCut));
            // Wrap letters take a size only directly after '%'. Inside a condition they stand
            // alone and test the current wrap kind.
            if (afterPercent)
                FM_lexNumber(pos, end, tokens);
            return;
        case 'i':
            simple(fmWrapText);
            if (afterPercent)
                lexWrapText(pos, end, tokens);
            return;
        case 'R':
            if (inCondition)
                failFrom(letter, end);
            simple(fmRepeat);
            return lexRepeat(pos, end, tokens);
        case '%':
            // '%' gets here only after blanks, as in "% %", or at the start of a condition, since
            // a '%' directly after '%' is taken earlier as a literal percent.
            failFrom(letter, end);
        default:
            // An undefined directive comes out literally, from its '%' on.
            if (!inCondition)
                pos = percent;
            // Inside a condition the character starts an operand literal instead.
            return FM_lexText(pos, end, tokens, inCondition);
    }
}

void FM_lexCondition(Iter& pos, Iter const& end, FM_TokenVector& tokens)
{
    if (pos == end)
        fail(unexpectedEnd);
    FM_lexDirective(pos, end, tokens, true, false);
    if (pos == end)
        fail(unexpectedEnd);
    FM_skipBlanks(pos, end);
    char const op = *pos;
    // A '%' right after the operand ends a one-operand condition. It is left for the main loop,
    // which turns "%(" into fmOpen.
    if (op == '%') {
        appendKind(tokens, fmEndCondition);
        return;
    }
    ++pos;
    // "=" and "!" are valid only as "==" and "!=", and a lone one raises from the following
    // character. "<" and ">" may stand alone or take "=".
    bool const withEqual = pos != end && *pos == '=';
    switch (op) {
        case '<':
            appendKind(tokens, withEqual ? fmLessEqual : fmLess);
            break;
        case '>':
            appendKind(tokens, withEqual ? fmGreaterEqual : fmGreater);
            break;
        case '=':
        case '!':
            if (!withEqual)
                failFrom(pos, end);
            appendKind(tokens, op == '=' ? fmEqual : fmNotEqual);
            break;
        default:
            failFrom(pos - 1, end);
    }
    if (withEqual)
        ++pos;
    FM_lexDirective(pos, end, tokens, true, false);
}

void FM_lexPercent(Iter& pos, Iter const& end, FM_TokenVector& tokens)
{
    // A '%' at the very end of the string is kept as a literal "%".
    if (pos == end)
        return appendText(tokens, "%");
    switch (*pos) {
        case '%':
            ++pos;
            return appendText(tokens, "%");
        case '(':
            ++pos;
            return appendKind(tokens, fmOpen);
        case ')':
            ++pos;
            return appendKind(tokens, fmClose);
        case ':':
            ++pos;
            return appendKind(tokens, fmElse);
        case '?':
            ++pos;
            appendKind(tokens, fmCondition);
            return FM_lexCondition(pos, end, tokens);
        default:
            return FM_lexDirective(pos, end, tokens, false, true);
    }
}

}  // namespace

FM_ParseException::FM_ParseException(U_String const& text)
    : m_errorText(text), m_what("Error in format string '" + text + "'")
{
}

FM_ParseException::~FM_ParseException() = default;

char const* FM_ParseException::what() const noexcept
{
    return m_what.c_str();
}

void FM_ParseException::print(std::ostream& out) const
{
    out << "Error in format string at :" << m_errorText;
}

void FM_tokenizeFormatStr(U_String::const_iterator& position, U_String::const_iterator const& end,
                          FM_TokenVector& tokens)
{
    // Text runs and directives alternate until the end; every lexing call advances position or
    // raises, so the loop ends.
    while (position != end) {
        if (*position != '%') {
            FM_lexText(position, end, tokens, false);
        } else {
            ++position;
            FM_lexPercent(position, end, tokens);
        }
    }
    if (C_hasDebug("show-format"))
        std::cout << FM_getTokensAsStr(tokens.begin(), tokens.end()) << std::endl;
}

U_String FM_getTokenStr(U_BPtr<FM_LexToken> const& token)
{
    switch (token->getKind()) {
        case fmAlpha: {
            U_String const text = static_cast<FM_LexAlphaToken const&>(*token).getValue();
            // A literal percent is shown doubled, as it would be written in a format string.
            return text == "%" ? U_String("%%") : text;
        }
        case fmNumber:
            return std::to_string(static_cast<FM_LexNumToken const&>(*token).getValue());
        default:
            return tokenNames[token->getKind()];
    }
}

U_String FM_getTokensAsStr(FM_TokenVector::const_iterator first,
                           FM_TokenVector::const_iterator const& end)
{
    U_String text;
    for (auto it = first; it != end; ++it) {
        if (it != first)
            text += " ";
        text += FM_getTokenStr(*it);
    }
    return text;
}
