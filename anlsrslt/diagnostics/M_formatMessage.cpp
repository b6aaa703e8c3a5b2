#include "M_formatMessage.h"

#include <iostream>

#include "FM_Evaluator.h"
#include "foundation/U_Conversions.h"
#include "frame/C_hasDebug.h"
#include "options/C_Options.h"

namespace {

U_Location& M_getFormatterLocation()
{
    static U_Location previous;
    return previous;
}

// Read at the first tab the wrapper meets, then kept for the run.
int tabStopWidth()
{
    static int const width = [] {
        int const option = C_getArgTabStop();
        return option <= 0 ? 1 : option;
    }();
    return width;
}

bool wraps(FM_ParseInfo::WrapKind kind)
{
    return kind == FM_ParseInfo::wkHard || kind == FM_ParseInfo::wkWord;
}

U_String M_wrapFormattedText(U_String text, FM_ParseInfo const& info)
{
    bool const needsTabStop = wraps(info.getWrapKind()) && text.find('\t') != U_String::npos;
    return M_wrapText(std::move(text), info.getWrapKind(), info.getWrapSize(), info.getWrapText(),
                      needsTabStop ? tabStopWidth() : 1);
}

// The wrapped text is built in a new string rather than by inserting into the old one, so that
// a long text with a narrow width costs time in proportion to its length.
class Wrapper {
public:
    Wrapper(U_String const& text, FM_ParseInfo::WrapKind kind, int width,
            U_String const& continuation, int tabStop)
        : m_in(text),
          m_word(kind == FM_ParseInfo::wkWord),
          m_width(width),
          m_continuation(continuation),
          m_length(static_cast<long long>(continuation.size())),
          m_tab(tabStop <= 0 ? 1 : tabStop)
    {
        m_out.reserve(text.size());
    }

    U_String run()
    {
        while (m_next < m_in.size())
            step(m_in[m_next]);
        return std::move(m_out);
    }

private:
    void step(char c)
    {
        if (c == '\n') {
            take(c);
            startLine(0);
            m_stopped = false;
        } else if (c == '\t') {
            take(c);
            m_column += m_tab - m_column % m_tab;
        } else if (m_width >= 1 && m_column >= 1 && m_column >= m_width && !m_stopped) {
            breakLine();
        } else {
            take(c);
            ++m_column;
        }
    }

    void take(char c)
    {
        m_out += c;
        ++m_next;
    }

    // The text after the continuation of the current line matches the input one to one from
    // m_lineInput on, which lets a word break hand the characters after its blank back to the scan.
    void startLine(long long column)
    {
        m_lineOutput = m_out.size();
        m_lineInput = m_next;
        m_column = column;
    }

    void breakLine()
    {
        size_t const blank = m_word ? blankBefore() : U_String::npos;
        if (blank == m_out.size()) {
            ++m_next;
        } else if (blank != U_String::npos) {
            m_next = m_lineInput + (blank + 1 - m_lineOutput);
            m_out.resize(blank);
        }
        m_inserted.take(1 + m_continuation.size(), 1);
        m_out += '\n';
        m_out += m_continuation;
        startLine(m_length);
        // A continuation as long as the width would be broken again at once; such a line is left
        // unbroken after its first break.
        m_stopped = m_length >= m_width;
    }

    // The output position of the blank at which a word wrap breaks before the current character
    // (whose position is the end of the output), or npos. Only blanks of the current line after
    // its continuation count, so every break starts a line further on.
    size_t blankBefore() const
    {
        size_t const current = m_out.size();
        long long const bound = static_cast<long long>(current) + m_length - m_column;
        if (bound < 0)
            return U_String::npos;
        for (size_t p = current; static_cast<long long>(p) > bound && p >= m_lineOutput; --p) {
            char const c = p == current ? m_in[m_next] : m_out[p];
            if (c == ' ')
                return p;
            if (p == 0)
                break;
        }
        return U_String::npos;
    }

    U_String const& m_in;
    bool const m_word;
    long long const m_width;
    U_String const& m_continuation;
    long long const m_length;
    long long const m_tab;
    U_String m_out;
    FM_RepeatBudget m_inserted;
    size_t m_next = 0;
    size_t m_lineOutput = 0;
    size_t m_lineInput = 0;
    long long m_column = 0;
    bool m_stopped = false;
};

}  // namespace

U_String M_wrapText(U_String text, FM_ParseInfo::WrapKind kind, int width,
                    U_String const& continuation, int tabStop)
{
    if (kind == FM_ParseInfo::wkCut)
        return width <= 0 ? U_String() : text.substr(0, static_cast<size_t>(width));
    if (!wraps(kind))
        return text;
    return Wrapper(text, kind, width, continuation, tabStop).run();
}

U_String M_formatMessage(U_String const& format, U_BPtr<M_Diagnostic> const& diagnostic,
                         int subLevel)
{
    try {
        U_String const translated = U_translateMsgEscapes(format);
        FM_TokenVector tokens;
        U_String::const_iterator position = translated.cbegin();
        FM_tokenizeFormatStr(position, translated.cend(), tokens);
        FM_ParseInfo info(subLevel, diagnostic, M_getFormatterLocation());
        FM_TokenCursor cursor = tokens.cbegin();
        U_String const text =
            M_wrapFormattedText(FM_parseTokens(cursor, tokens.cend(), info), info);
        if (C_hasDebug("show-format"))
            std::cout << text << std::endl;
        if (info.getResetLocation())
            M_getFormatterLocation() = U_Location();
        else if (info.getUpdateLocation())
            M_getFormatterLocation() = diagnostic->m_location;
        return text;
    } catch (FM_ParseException const& error) {
        return error.what();
    }
}

void M_resetMessageFormatter()
{
    M_getFormatterLocation() = U_Location();
}
