#include "i18n/JapaneseConvert.h"

#include "i18n/IbmExtensions.h"
#include "i18n/ShiftJisBytes.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace {

constexpr int ESC = 0x1B;
constexpr int LF = 0x0A;
constexpr int CR = 0x0D;
constexpr int SO = 0x0E;
constexpr int SI = 0x0F;
constexpr int SS2 = 0x8E;
constexpr int SS3 = 0x8F;

struct FullWidth {
    int lead;
    int trail;
};

constexpr FullWidth kanaTable[] = {
#define KANA(half, lead, trail) {lead, trail},
#include "i18n/HalfWidthKana.def"
};

// Rows ED and EE repeat IBM extensions in the other maker's selection, in stretches that keep the
// IBM rows' order. The common variant converts each as its IBM twin and gives the twin on the way
// back.
struct NecSelection {
    int first;
    int last;
    int ibmFirst;
};

constexpr NecSelection necSelections[] = {
    {0xED40, 0xEEEC, 0xFA5C},  // the kanji
    {0xEEEF, 0xEEF8, 0xFA40},  // small roman numerals
    {0xEEF9, 0xEEFC, 0xFA54},  // not sign, broken bar, apostrophe, quotation mark
};

EscapeTexts newJisTexts = {"(J", "$B", ""};
EscapeTexts oldJisTexts = {"(J", "$@", ""};
EscapeTexts necJisTexts = {"H", "K", ""};

EscapeTexts const& escapeTexts(ExtendedCharEncoding variant)
{
    switch (variant) {
        case eceOldJIS:
            return oldJisTexts;
        case eceNECJIS:
            return necJisTexts;
        default:
            return newJisTexts;
    }
}

bool between(int c, int low, int high)
{
    return c >= low && c <= high;
}

// Leads whose rows the arithmetic converts; EB to EF would land on the EUC-JP rows of the
// user-defined characters, which belong to leads F0 to F4.
bool isArithmeticLead(int c)
{
    return between(c, 0x81, 0x9F) || between(c, 0xE0, 0xEA);
}
// The leads of the user-defined rows and the IBM extensions, which the 7-bit forms do not hold.
bool isSjisUnconverted(int c)
{
    return between(c, 0xF0, 0xFC);
}
// The leads of the rows that sjis2jis gives in the first plane.
bool isPlaneOneLead(int c)
{
    return isShiftJisLead(c) && !isSjisUnconverted(c);
}
// The user-defined rows of the common Shift_JIS variant, which its EUC-JP variant keeps in rows
// 85 to 94: leads F0 to F4 as two bytes, F5 to F9 behind SS3.
bool isUserDefinedLead(int c)
{
    return between(c, 0xF0, 0xF9);
}
bool isUserDefinedRow(int c)
{
    return between(c, 0xF5, 0xFE);
}
bool isSevenBitJis(ExtendedCharEncoding e)
{
    return e == eceOldJIS || e == eceNewJIS || e == eceNECJIS;
}

void putBytes(Destination& destination, int a, int b)
{
    destination.PutChar(a);
    destination.PutChar(b);
}

void putEuc(Destination& destination, long euc)
{
    if (euc > 0xFFFF)
        destination.PutChar(static_cast<int>(euc >> 16));
    putBytes(destination, static_cast<int>((euc >> 8) & 0xFF), static_cast<int>(euc & 0xFF));
}

// EUC-JP of a pair with a lead byte F0 to FC; 0 for a pair left unassigned.
long extensionToEuc(int c, int t)
{
    if (isUserDefinedLead(c)) {
        bool const supplementary = c >= 0xF5;
        // Rows 85 to 94 have the lead bytes EB to EF in the ordinary formula.
        int lead = c - (supplementary ? 10 : 5);
        sjis2jis(lead, t);
        return (supplementary ? SS3 << 16 : 0) | (lead | 0x80) << 8 | (t | 0x80);
    }
    int const code = c << 8 | t;
    auto const found =
        std::lower_bound(std::begin(ibmExtensions), std::end(ibmExtensions), code,
                         [](IbmExtension const& e, int v) { return e.shiftJis < v; });
    return found != std::end(ibmExtensions) && found->shiftJis == code ? found->euc : 0;
}

void giveBack(Source& source, int c)
{
    if (c != -1)
        source.UnGet(static_cast<char>(c));
}

// The place of a pair among all pairs with a trail byte 40 to FC other than 7F.
int pairIndex(int code)
{
    int const trail = code & 0xFF;
    return (code >> 8) * 188 + trail - (trail < 0x7F ? 0x40 : 0x41);
}

int pairAt(int index)
{
    int const trail = index % 188 + 0x40;
    return (index / 188) << 8 | (trail < 0x7F ? trail : trail + 1);
}

// The IBM extension that a pair of rows ED and EE repeats; 0 for any other pair.
int ibmTwinOf(int code)
{
    for (NecSelection const& selection : necSelections) {
        if (between(code, selection.first, selection.last))
            return pairAt(pairIndex(code) - pairIndex(selection.first) +
                          pairIndex(selection.ibmFirst));
    }
    return 0;
}

// The Shift_JIS pair of an IBM extension kept behind SS3; 0 for any other character.
int ibmExtensionOf(int d, int e)
{
    long const euc = static_cast<long>(SS3) << 16 | d << 8 | e;
    for (IbmExtension const& extension : ibmExtensions) {
        if (extension.euc == euc)
            return extension.shiftJis;
    }
    return 0;
}

// The Shift_JIS pair of a two-byte EUC-JP character (both bytes A1 to FE).
int shiftJisOfPair(int a, int b)
{
    bool const userDefined = isUserDefinedRow(a);
    a &= 0x7F;
    b &= 0x7F;
    jis2sjis(1, a, b);
    return (userDefined ? a + 5 : a) << 8 | b;
}

// The Shift_JIS pair of the two bytes after SS3 (not checked).
int shiftJisOfSupplementary(int d, int e)
{
    if (int const ibm = ibmExtensionOf(d, e))
        return ibm;
    bool const userDefined = isUserDefinedRow(d) && isEucByte(e);
    d &= 0x7F;
    e &= 0x7F;
    jis2sjis(userDefined ? 1 : 2, d, e);
    return (userDefined ? d + 10 : d) << 8 | e;
}

int shiftJisOfEuc(long euc)
{
    int const a = static_cast<int>((euc >> 8) & 0xFF);
    int const b = static_cast<int>(euc & 0xFF);
    return euc > 0xFFFF ? shiftJisOfSupplementary(a, b) : shiftJisOfPair(a, b);
}

void putRaw(Destination& destination, std::string const& bytes)
{
    for (char const byte : bytes)
        destination.PutChar(static_cast<unsigned char>(byte));
}

void putCarrier(Destination& destination, char32_t code)
{
    putRaw(destination, carrierOf(code));
}

// SS3 and a first digit are taken: the rest of the carrier gives the bytes of the name it
// carries. A carrier of a character (from UTF-8) is given no Shift_JIS form and becomes "?", as an
// unassigned pair does on the way in; one cut short passes as the bytes it is.
void putCarried(Source& source, Destination& destination, int digit)
{
    std::string carrier{static_cast<char>(SS3), static_cast<char>(digit)};
    while (carrier.size() < carrierLength) {
        int const next = source.Get();
        if (next == -1 || !isCarrierDigit(static_cast<unsigned char>(next))) {
            putRaw(destination, carrier);
            giveBack(source, next);
            return;
        }
        carrier += static_cast<char>(next);
    }
    char32_t code = 0;
    readCarrier(carrier, code);
    if (code >= carriedShiftJisBase) {
        putBytes(destination, static_cast<int>((code >> 8) & 0xFF), static_cast<int>(code & 0xFF));
    } else if (code >= carriedByteBase + 0x80 && code <= carriedByteBase + 0xFF) {
        destination.PutChar(static_cast<int>(code - carriedByteBase));
    } else {
        destination.PutChar('?');
    }
}

// Kana that take the voiced mark: ウ, カ..ト, ハ..ホ; the semi-voiced mark: ハ..ホ.
bool takesVoicedMark(int c)
{
    return c == 0xB3 || between(c, 0xB6, 0xC4) || between(c, 0xCA, 0xCE);
}

bool takesSemiVoicedMark(int c)
{
    return between(c, 0xCA, 0xCE);
}

enum class Mark { None, Voiced, SemiVoiced };

Mark markFor(int kana, int b)
{
    if (b == 0xDE && takesVoicedMark(kana))
        return Mark::Voiced;
    if (b == 0xDF && takesSemiVoicedMark(kana))
        return Mark::SemiVoiced;
    return Mark::None;
}

Mark takeMark(Source& source, int kana, ExtendedCharEncoding form)
{
    if (form == eceSJIS) {
        int const b = source.Get();
        Mark const mark = markFor(kana, b);
        if (mark == Mark::None)
            giveBack(source, b);
        return mark;
    }
    if (form == eceEUC) {
        int const ss2 = source.Get();
        if (ss2 != SS2) {
            giveBack(source, ss2);
            return Mark::None;
        }
        int const b = source.Get();
        Mark const mark = markFor(kana, b);
        if (mark == Mark::None) {
            giveBack(source, b);
            source.UnGet(static_cast<char>(SS2));
        }
        return mark;
    }
    return Mark::None;
}

// Reads what follows an ESC and gives the text mode it selects: 0 single bytes, 1 two-byte
// text, 2 supplementary two-byte text; -1 when the input ends inside the sequence.
int readEscape(Source& source)
{
    int const x = source.Get();
    if (x == -1)
        return -1;
    if (x == '(')
        return source.Get() == -1 ? -1 : 0;
    if (x == 'K')
        return 1;
    if (x != '$')
        return 0;
    int y = source.Get();
    if (y == '(')
        y = source.Get();
    if (y == -1)
        return -1;
    if (y == 'B' || y == 'O' || y == '@')
        return 1;
    return y == 'P' ? 2 : 0;
}

void copy(Source& source, Destination& destination)
{
    for (int c = source.Get(); c != -1; c = source.Get())
        destination.PutChar(c);
}

// Writes seven-bit output: knows whether two-byte text is open and writes the escapes that
// open and close it.
class SevenBitWriter {
public:
    SevenBitWriter(Destination& destination, ExtendedCharEncoding variant)
        : m_destination(destination), m_texts(escapeTexts(variant))
    {
    }

    void single(int c)
    {
        leaveTwoByte();
        m_destination.PutChar(c);
    }

    void twoByte(int a, int b, int escape = 1)
    {
        if (!m_twoByte) {
            putEscape(m_destination, m_texts, escape);
            m_twoByte = true;
        }
        putBytes(m_destination, a, b);
    }

    // Bytes of a malformed character, written as they came, in whatever mode is open.
    void raw(int c) { m_destination.PutChar(c); }

    void leaveTwoByte()
    {
        if (m_twoByte) {
            putEscape(m_destination, m_texts, 0);
            m_twoByte = false;
        }
    }

private:
    Destination& m_destination;
    EscapeTexts const& m_texts;
    bool m_twoByte = false;
};

void halfKanaToSeven(Source& source, SevenBitWriter& writer, int kana, ExtendedCharEncoding form)
{
    int c1 = kana;
    int c2 = 0;
    kana2full(source, c1, c2, form);
    sjis2jis(c1, c2);
    writer.twoByte(c1, c2);
}

void seven2shift(Source& source, Destination& destination)
{
    int mode = 0;
    bool shiftOut = false;
    auto const withShift = [&shiftOut](int c) {
        return shiftOut && between(c, 0x21, 0x5F) ? c | 0x80 : c;
    };
    for (int c = source.Get(); c != -1; c = source.Get()) {
        if (c == ESC) {
            mode = readEscape(source);
            if (mode == -1)
                return;
            continue;
        }
        if (c == LF || c == CR) {
            destination.PutChar(c);
            mode = 0;
            continue;
        }
        if (c == SO)
            shiftOut = true;
        else if (c == SI && shiftOut)
            shiftOut = false;
        c = withShift(c);
        if (mode == 0) {
            destination.PutChar(c);
            continue;
        }
        int d = source.Get();
        if (d == -1) {
            destination.PutChar(c);
            return;
        }
        d = withShift(d);
        jis2sjis(mode, c, d);
        putBytes(destination, c, d);
    }
}

void seven2seven(Source& source, Destination& destination, ExtendedCharEncoding variant)
{
    EscapeTexts const& texts = escapeTexts(variant);
    int mode = 0;
    for (int c = source.Get(); c != -1; c = source.Get()) {
        if (c == ESC) {
            int const next = readEscape(source);
            if (next == -1)
                break;
            if (next != mode) {
                mode = next;
                putEscape(destination, texts, mode);
            }
            continue;
        }
        if (c == LF || c == CR) {
            if (mode != 0)
                putEscape(destination, texts, 0);
            destination.PutChar(c);
            mode = 0;
            continue;
        }
        destination.PutChar(c);
        if (mode == 0)
            continue;
        int const d = source.Get();
        if (d == -1)
            break;
        destination.PutChar(d);
    }
    if (mode != 0)
        putEscape(destination, texts, 0);
}

void reportInvalidPair(ExtendedCharEncoding from, ExtendedCharEncoding to)
{
    std::cout << "Translation for invalid encodings: " << GetExtendedCharEncodingName(from)
              << " to " << GetExtendedCharEncodingName(to) << ", performing binary copy."
              << std::endl;
}

}  // namespace

void jis2sjis(int plane, int& c1, int& c2)
{
    int const r = (c1 - 0x20) & 0xFF;
    int const k = (c2 - 0x20) & 0xFF;
    if (plane < 2)
        c1 = r <= 0x3E ? (r + 0x101) / 2 : (r + 0x181) / 2;
    else if (r >= 0x4E)
        c1 = (r + 0x19B) / 2;
    else if (r < 8)
        c1 = (r + 0x1DF) / 2;
    else
        c1 = (r + 0x1D9) / 2;
    if (r % 2 == 0)
        c2 = k + 0x9E;
    else
        c2 = k < 0x40 ? k + 0x3F : k + 0x40;
}

int sjis2jis(int& c1, int& c2)
{
    int const s = c1;
    int const t = c2;
    int base;
    int plane = 1;
    if (s <= 0x9F) {
        base = 2 * s - 0x100;
    } else if (s <= 0xEF) {
        base = 2 * s - 0x180;
    } else {
        plane = 2;
        switch (s) {
            case 0xF0:
                base = t <= 0x9E ? 0x02 : 0x08;
                break;
            case 0xF1:
                base = 0x04;
                break;
            case 0xF2:
                base = t <= 0x9E ? 0x06 : 0x0C;
                break;
            case 0xF3:
                base = 0x0E;
                break;
            case 0xF4:
                base = t <= 0x9E ? 0x10 : 0x4E;
                break;
            default:
                base = 2 * s - 0x19A;
                break;
        }
    }
    int row;
    int cell;
    if (t <= 0x7E) {
        row = base - 1;
        cell = t - 0x3F;
    } else if (t <= 0x9E) {
        row = base - 1;
        cell = t - 0x40;
    } else {
        row = base;
        cell = t - 0x9E;
    }
    c1 = row + 0x20;
    c2 = cell + 0x20;
    return plane;
}

long shiftJisToEuc(int lead, int trail)
{
    if (!isShiftJisLead(lead) || !isShiftJisTrail(trail))
        return 0;
    if (isArithmeticLead(lead)) {
        sjis2jis(lead, trail);
        return (lead | 0x80) << 8 | (trail | 0x80);
    }
    if (int const twin = ibmTwinOf(lead << 8 | trail))
        return extensionToEuc(twin >> 8, twin & 0xFF);
    return extensionToEuc(lead, trail);
}

void kana2full(Source& source, int& c1, int& c2, ExtendedCharEncoding form)
{
    Mark const mark = takeMark(source, c1, form);
    if (!isHalfWidthKana(c1))
        return;
    FullWidth const full = kanaTable[c1 - 0xA1];
    c1 = full.lead;
    c2 = full.trail;
    if (mark == Mark::Voiced) {
        if (c1 == 0x83 && c2 == 0x45)
            c2 = 0x94;
        else if (between(c2, 0x4A, 0x67) || between(c2, 0x6E, 0x7A))
            c2 += 1;
    } else if (mark == Mark::SemiVoiced && between(c2, 0x6E, 0x7A)) {
        c2 += 2;
    }
}

void putEscape(Destination& destination, EscapeTexts const& texts, int index)
{
    destination.PutChar(ESC);
    destination.PutString(xstring(texts[index]));
}

void euc2shift(Source& source, Destination& destination)
{
    for (int c = source.Get(); c != -1; c = source.Get()) {
        if (isEucByte(c)) {
            int d = source.Get();
            if (d == -1) {
                destination.PutChar(c);
                return;
            }
            if (!isEucByte(d)) {
                putBytes(destination, c, d);
                continue;
            }
            int const pair = shiftJisOfPair(c, d);
            putBytes(destination, pair >> 8, pair & 0xFF);
        } else if (c == SS2) {
            int const d = source.Get();
            if (d == -1) {
                destination.PutChar(c);
                return;
            }
            if (isHalfWidthKana(d))
                destination.PutChar(d);
            else
                putBytes(destination, c, d);
        } else if (c == SS3) {
            int const d = source.Get();
            if (d == -1) {
                destination.PutChar(c);
                return;
            }
            if (isCarrierDigit(static_cast<unsigned char>(d))) {
                putCarried(source, destination, d);
                continue;
            }
            int const e = source.Get();
            if (e == -1) {
                putBytes(destination, c, d);
                return;
            }
            int const pair = shiftJisOfSupplementary(d, e);
            putBytes(destination, pair >> 8, pair & 0xFF);
        } else {
            destination.PutChar(c);
        }
    }
}

// A name must open the file it was given: each of its characters whose way back would give other
// bytes (an IBM extension with a twin elsewhere, an unassigned pair, a byte that begins no
// character) is carried instead, as its bytes.
void shift2euc(Source& source, Destination& destination, EucJpUse use)
{
    bool const name = use == EucJpUse::Name;
    auto const putByte = [&](int c) {
        if (name && c >= 0x80)
            putCarrier(destination, carriedByteBase + c);
        else
            destination.PutChar(c);
    };
    for (int c = source.Get(); c != -1; c = source.Get()) {
        if (isHalfWidthKana(c)) {
            putBytes(destination, SS2, c);
            continue;
        }
        if (!isShiftJisLead(c)) {
            putByte(c);
            continue;
        }
        int const d = source.Get();
        if (d == -1) {
            putByte(c);
            return;
        }
        if (!isShiftJisTrail(d)) {
            if (name) {
                putByte(c);
                giveBack(source, d);
            } else if (isPlaneOneLead(c)) {
                // The lead begins no character: the text shows so, as a text read from UTF-8
                // shows a byte that begins none, and the byte after it is read for itself.
                putCarrier(destination, 0xFFFD);
                giveBack(source, d);
            } else {
                destination.PutChar('?');
            }
            continue;
        }
        int const pair = c << 8 | d;
        long const euc = shiftJisToEuc(c, d);
        if (name && (euc == 0 || shiftJisOfEuc(euc) != pair))
            putCarrier(destination, carriedShiftJisBase + pair);
        else if (euc == 0)
            destination.PutChar('?');
        else
            putEuc(destination, euc);
    }
}

void euc2seven(Source& source, Destination& destination, ExtendedCharEncoding variant)
{
    SevenBitWriter writer(destination, variant);
    for (int c = source.Get(); c != -1; c = source.Get()) {
        if (isEucByte(c)) {
            int const d = source.Get();
            if (d == -1) {
                writer.raw(c);
                break;
            }
            if (isEucByte(d)) {
                writer.twoByte(c & 0x7F, d & 0x7F);
            } else {
                writer.raw(c);
                writer.raw(d);
            }
        } else if (c == SS2) {
            int const d = source.Get();
            if (d == -1) {
                writer.raw(c);
                break;
            }
            if (isHalfWidthKana(d)) {
                halfKanaToSeven(source, writer, d, eceEUC);
            } else {
                writer.raw(c);
                writer.raw(d);
            }
        } else if (c == SS3) {
            int const d = source.Get();
            int const e = d == -1 ? -1 : source.Get();
            if (e == -1) {
                writer.raw(c);
                if (d != -1)
                    writer.raw(d);
                break;
            }
            writer.twoByte(d & 0x7F, e & 0x7F, 2);
        } else {
            writer.single(c);
        }
    }
    writer.leaveTwoByte();
}

void shift2seven(Source& source, Destination& destination, ExtendedCharEncoding variant)
{
    SevenBitWriter writer(destination, variant);
    for (int c = source.Get(); c != -1; c = source.Get()) {
        if (isPlaneOneLead(c)) {
            int d = source.Get();
            if (d == -1) {
                writer.raw(c);
                break;
            }
            if (isShiftJisTrail(d)) {
                sjis2jis(c, d);
                writer.twoByte(c, d);
            } else {
                writer.raw(c);
                writer.raw(d);
            }
        } else if (isHalfWidthKana(c)) {
            halfKanaToSeven(source, writer, c, eceSJIS);
        } else if (isSjisUnconverted(c)) {
            if (source.Get() == -1) {
                writer.raw(c);
                break;
            }
            writer.single('?');
        } else {
            writer.single(c);
        }
    }
    writer.leaveTwoByte();
}

void seven2euc(Source& source, Destination& destination)
{
    int mode = 0;
    bool shiftOut = false;
    for (int c = source.Get(); c != -1; c = source.Get()) {
        if (c == ESC) {
            mode = readEscape(source);
            if (mode == -1)
                return;
        } else if (c == LF || c == CR) {
            destination.PutChar(c);
            mode = 0;
        } else if (c == SO) {
            shiftOut = true;
        } else if (c == SI && shiftOut) {
            shiftOut = false;
        } else if (mode == 0) {
            if (shiftOut && between(c, 0x21, 0x5F))
                putBytes(destination, SS2, c | 0x80);
            else
                destination.PutChar(c);
        } else {
            if (mode == 2)
                destination.PutChar(SS3);
            if (shiftOut || isHalfWidthKana(c)) {
                putBytes(destination, SS2, c | 0x80);
                continue;
            }
            int const d = source.Get();
            if (d == -1) {
                destination.PutChar(c);
                return;
            }
            putBytes(destination, c | 0x80, d | 0x80);
        }
    }
}

void Translate(Source& source, Destination& destination, ExtendedCharEncoding from,
               ExtendedCharEncoding to, EucJpUse use)
{
    auto const isKnown = [](ExtendedCharEncoding e) {
        return e == eceNone || e == eceEUC || e == eceSJIS || isSevenBitJis(e);
    };
    if (!isKnown(from) || !isKnown(to)) {
        reportInvalidPair(from, to);
        copy(source, destination);
    } else if (from == eceNone || to == eceNone || (from == to && !isSevenBitJis(from))) {
        copy(source, destination);
    } else if (from == eceEUC) {
        if (to == eceSJIS)
            euc2shift(source, destination);
        else
            euc2seven(source, destination, to);
    } else if (from == eceSJIS) {
        if (to == eceEUC)
            shift2euc(source, destination, use);
        else
            shift2seven(source, destination, to);
    } else if (to == eceEUC) {
        seven2euc(source, destination);
    } else if (to == eceSJIS) {
        seven2shift(source, destination);
    } else {
        seven2seven(source, destination, to);
    }
}
