#include "M_formatMessage.h"

#include <iostream>

#include "FM_Evaluator.h"
#include "foundation/U_Conversions.h"
#include "frame/C_hasDebug.h"
#include "options/C_Options.h"

namespace {

U_Location& M_getFormatterLocation() {
    static U_Location previous;
    return previous;
}

// Read at the first tab the wrapper meets, then kept for the run.
int tabStopWidth() {
    static int const width = [] {
        int const option = C_getArgTabStop();
        return option <= 0 ? 1 : option;
    }();
    return width;
}

bool wraps(FM_ParseInfo::WrapKind kind) { return kind == FM_ParseInfo::wkHard || kind == FM_ParseInfo::wkWord; }

U_String M_wrapFormattedText(U_String text, FM_ParseInfo const& info) {
    bool const needsTabStop = wraps(info.getWrapKind()) && text.find('\t') != U_String::npos;
    return M_wrapText(std::move(text), info.getWrapKind(), info.getWrapSize(), info.getWrapText(),
                      needsTabStop ? tabStopWidth() : 1);
}

// The blank at which a word wrap breaks the line before position i, or npos. Only blanks of the
// current line after its continuation count, so every break starts a line further on.
size_t blankBefore(U_String const& text, size_t i, long long column, long long continuation, size_t lineStart) {
    long long const bound = static_cast<long long>(i) + continuation - column;
    if (bound < 0) return U_String::npos;
    for (size_t p = i; static_cast<long long>(p) > bound && p >= lineStart; --p) {
        if (text[p] == ' ') return p;
        if (p == 0) break;
    }
    return U_String::npos;
}

}  // namespace

// A continuation as long as the width would be broken again at once; such a line is left
// unbroken after its first break.
U_String M_wrapText(U_String text, FM_ParseInfo::WrapKind kind, int width, U_String const& continuation, int tabStop) {
    if (kind == FM_ParseInfo::wkCut) return width <= 0 ? U_String() : text.substr(0, static_cast<size_t>(width));
    if (!wraps(kind)) return text;
    long long const length = static_cast<long long>(continuation.size());
    long long const tab = tabStop <= 0 ? 1 : tabStop;
    long long column = 0;
    size_t lineStart = 0;
    bool breaksStopped = false;
    size_t i = 0;
    while (i < text.size()) {
        char const c = text[i];
        if (c == '\n') {
            column = 0;
            lineStart = i + 1;
            breaksStopped = false;
        } else if (c == '\t') {
            column += tab - column % tab;
        } else if (width >= 1 && column >= 1 && column >= width && !breaksStopped) {
            size_t const blank = kind == FM_ParseInfo::wkWord ? blankBefore(text, i, column, length, lineStart)
                                                              : U_String::npos;
            if (blank != U_String::npos) {
                text[blank] = '\n';
                text.insert(blank + 1, continuation);
                i = blank + 1 + continuation.size();
            } else {
                text.insert(i, "\n" + continuation);
                i += 1 + continuation.size();
            }
            lineStart = i;
            column = length;
            breaksStopped = length >= width;
            continue;
        } else {
            ++column;
        }
        ++i;
    }
    return text;
}

U_String M_formatMessage(U_String const& format, U_BPtr<M_Diagnostic> const& diagnostic, int subLevel) {
    try {
        U_String const translated = U_translateMsgEscapes(format);
        FM_TokenVector tokens;
        U_String::const_iterator position = translated.cbegin();
        FM_tokenizeFormatStr(position, translated.cend(), tokens);
        FM_ParseInfo info(subLevel, diagnostic, M_getFormatterLocation());
        FM_TokenCursor cursor = tokens.cbegin();
        U_String const text = M_wrapFormattedText(FM_parseTokens(cursor, tokens.cend(), info), info);
        if (C_hasDebug("show-format")) std::cout << text << std::endl;
        if (info.getResetLocation())
            M_getFormatterLocation() = U_Location();
        else if (info.getUpdateLocation())
            M_getFormatterLocation() = diagnostic->m_location;
        return text;
    } catch (FM_ParseException const& error) {
        return error.what();
    }
}

void M_resetMessageFormatter() { M_getFormatterLocation() = U_Location(); }
