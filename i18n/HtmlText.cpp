/*
 * Turns text into simple HTML and finds where a line may be broken. GetBreakPoints runs one
 * BreakScanner over the text, which picks a rule for each byte from the encoding. Two-byte
 * characters follow the tables of LineBreakRules.def, held in EUC, 7-bit JIS and Shift_JIS byte
 * form, and single bytes follow a word rule. m_mayBreak carries from each character whether a
 * break may follow it, and escapes switch 7-bit JIS text between one- and two-byte mode.
 */
#include "i18n/HtmlText.h"

#include "i18n/JapaneseConvert.h"
#include "i18n/LosslessEucJp.h"
#include "i18n/ShiftJisBytes.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

std::unique_ptr<char[]> ConvertToHTML(char const* text, ExtendedCharEncoding)
{
    std::string html;
    for (char const* p = text; *p != '\0'; ++p) {
        if (*p == '\n')
            html += "<BR>\n";
        else if (*p == '\t')
            html += "     \n";
        else
            html += *p;
    }
    auto result = std::make_unique<char[]>(html.size() + 1);
    std::memcpy(result.get(), html.c_str(), html.size() + 1);
    return result;
}

namespace {

enum class Form { EUC, JIS, SJIS };

struct CharPair {
    int first;
    int second;
};

struct JisCode {
    int row;
    int cell;
};

// Row 1, cell 2 becomes A1 A2 in EUC-JP and 21 22 in 7-bit JIS. The Shift_JIS pair is derived from
// the JIS pair by jis2sjis.
CharPair inForm(JisCode code, Form form)
{
    switch (form) {
        case Form::EUC:
            return {code.row + 0xA0, code.cell + 0xA0};
        case Form::JIS:
            return {code.row + 0x20, code.cell + 0x20};
        case Form::SJIS:
            break;
    }
    int first = code.row + 0x20;
    int second = code.cell + 0x20;
    jis2sjis(1, first, second);
    return {first, second};
}

std::vector<CharPair> listIn(std::vector<JisCode> const& codes, Form form)
{
    std::vector<CharPair> pairs;
    for (auto code : codes)
        pairs.push_back(inForm(code, form));
    return pairs;
}

struct BreakLists {
    std::vector<CharPair> notAtStart;
    std::vector<CharPair> notAtEnd;
};

BreakLists const& breakLists(Form form)
{
    static std::vector<JisCode> const notAtStart = {
#define NOT_AT_START(row, cell) {row, cell},
#include "i18n/LineBreakRules.def"
    };
    static std::vector<JisCode> const notAtEnd = {
#define NOT_AT_END(row, cell) {row, cell},
#include "i18n/LineBreakRules.def"
    };
    // The rows must stay in the order of Form's enumerators, since the lookup indexes this array
    // by the enum's value. All three rows are built on the first call.
    static BreakLists const lists[] = {
        {listIn(notAtStart, Form::EUC), listIn(notAtEnd, Form::EUC)},
        {listIn(notAtStart, Form::JIS), listIn(notAtEnd, Form::JIS)},
        {listIn(notAtStart, Form::SJIS), listIn(notAtEnd, Form::SJIS)},
    };
    return lists[static_cast<int>(form)];
}

bool contains(std::vector<CharPair> const& list, int first, int second)
{
    for (auto const& pair : list) {
        if (pair.first == first && pair.second == second)
            return true;
    }
    return false;
}

bool between(int c, int low, int high)
{
    return c >= low && c <= high;
}

constexpr int blank = 0x20;
constexpr int ESC = 0x1B;

// Walks the text once, recording the positions before which a line may be broken.
class BreakScanner {
public:
    BreakScanner(char const* text, ExtendedCharEncoding encoding, int* breaks, int& count)
        : m_text(text),
          m_length(std::strlen(text)),
          m_encoding(encoding),
          m_breaks(breaks),
          m_count(count)
    {
    }

    void scan()
    {
        // m_skip passes over the bytes already taken by a two-byte character or an escape, so no
        // break is ever recorded inside one.
        for (m_at = 0; m_at < m_length; ++m_at) {
            if (m_skip > 0) {
                --m_skip;
                continue;
            }
            examine(byteAt(m_at), byteAt(m_at + 1));
        }
        record(m_length);
    }

private:
    int byteAt(std::size_t i) const
    {
        return i < m_length ? static_cast<unsigned char>(m_text[i]) : -1;
    }

    void record(std::size_t position) { m_breaks[m_count++] = static_cast<int>(position); }

    void examine(int c, int next)
    {
        switch (m_encoding) {
            case eceEUC:
                // 0x8E, the EUC-JP prefix of half-width kana, is taken together with its kana byte
                // as one two-byte character.
                if (c == 0x8E || isEucByte(c))
                    twoByte(c, next, Form::EUC);
                else
                    singleByte(c, next);
                break;
            case eceSJIS:
                // Half-width kana is one byte in Shift_JIS. A break before it is allowed whenever
                // the character before it allowed one.
                if (between(c, 0x81, 0x9F) || between(c, 0xE0, 0xEF))
                    twoByte(c, next, Form::SJIS);
                else if (isHalfWidthKana(c) && m_mayBreak)
                    record(m_at);
                else
                    singleByte(c, next);
                break;
            case eceOldJIS:
            case eceNewJIS:
            case eceNECJIS:
                sevenBit(c, next);
                break;
            default:
                // A blank is assumed before the first byte, so "ab cd" yields 0, 3 and the end, 5.
                wordRule(c, next, m_at == 0 ? blank : byteAt(m_at - 1));
                break;
        }
    }

    // A break between words: after a blank, unless the character is punctuation followed by a
    // blank.
    void wordRule(int c, int next, int before)
    {
        if (before == blank && c != blank && !(std::ispunct(c) && next == blank))
            record(m_at);
    }

    void singleByte(int c, int next)
    {
        // Here no break is recorded at position 0, unlike the default rule.
        wordRule(c, next, m_at == 0 ? -1 : byteAt(m_at - 1));
        m_mayBreak = true;
    }

    void twoByte(int c, int next, Form form)
    {
        BreakLists const& lists = breakLists(form);
        // A break goes before this character only when the one before allowed a break after it and
        // this one may start a line. This character's own notAtEnd entry decides what follows it.
        if (m_mayBreak && !contains(lists.notAtStart, c, next))
            record(m_at);
        m_mayBreak = !contains(lists.notAtEnd, c, next);
        m_skip = 1;
    }

    void sevenBit(int c, int next)
    {
        if (c == ESC) {
            escape(next);
        } else if (!m_singleByteText) {
            twoByte(c, next, Form::JIS);
        } else if (isHalfWidthKana(c) && m_mayBreak) {
            record(m_at);
        } else {
            // Word breaks are looked for only in text selected by ESC ( B. Other single-byte text
            // only allows a break before the next character.
            if (m_plainAscii)
                wordRule(c, next, m_at == 0 ? -1 : byteAt(m_at - 1));
            m_mayBreak = true;
        }
    }

    void escape(int next)
    {
        if (m_encoding == eceNECJIS && (next == 'K' || next == 'H')) {
            // ESC K starts two-byte text and ESC H starts single-byte text; m_skip passes over the
            // letter.
            m_singleByteText = next == 'H';
            m_plainAscii = false;
            m_skip = 1;
        } else if (m_encoding != eceNECJIS && (next == '$' || next == '(')) {
            m_singleByteText = next == '(';
            // ESC $ x and ESC ( x each take three bytes, so two are skipped. ESC ( J gives
            // single-byte text without word breaks.
            m_plainAscii = next == '(' && byteAt(m_at + 2) == 'B';
            m_skip = 2;
        } else {
            std::fputs("Invalid esc sequence\n", stderr);
            m_plainAscii = false;
        }
    }

    char const* m_text;
    std::size_t m_length;
    ExtendedCharEncoding m_encoding;
    int* m_breaks;
    int& m_count;
    std::size_t m_at = 0;
    int m_skip = 0;
    bool m_mayBreak = true;
    bool m_singleByteText = true;
    bool m_plainAscii = false;
};

}  // namespace

std::unique_ptr<int[]> GetBreakPoints(char const* text, ExtendedCharEncoding encoding, int& count)
{
    count = 0;
    if (text == nullptr)
        return nullptr;
    // Each byte records at most one position and the end adds one more, so strlen + 1 entries
    // always suffice. An empty text gives just {0}.
    auto breaks = std::make_unique<int[]>(std::strlen(text) + 1);
    BreakScanner(text, encoding, breaks.get(), count).scan();
    return breaks;
}
