#include "i18n/LosslessEucJp.h"

#include "foundation/U_Utf8.h"
#include "foundation/U_WholeIO.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_International_COTS.h"

#include <QTextCodec>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <unordered_map>

namespace {

constexpr unsigned char carrierLead = 0x8F;
constexpr unsigned char firstDigit = 0x90;
constexpr std::size_t carrierDigits = carrierLength - 1;
constexpr char32_t replacementCharacter = 0xFFFD;

struct IbmCharacter {
    int shiftJis;
    long euc;
    char32_t unicode;
};

constexpr IbmCharacter ibmCharacters[] = {
#define IBM(shiftJis, euc, unicode) {shiftJis, euc, unicode},
#include "i18n/IbmExtensions.def"
#undef IBM
};

QTextCodec* eucCodec()
{
    return KX_International_COTS::Codec(KX_International::EUC_Japan);
}

void appendUtf8(std::string& out, char32_t code)
{
    auto const put = [&out](unsigned value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

void appendCarrier(std::string& out, char32_t code)
{
    out += static_cast<char>(carrierLead);
    for (std::size_t shift = 4 * carrierDigits; shift > 0; shift -= 4)
        out += static_cast<char>(firstDigit | ((code >> (shift - 4)) & 0xF));
}

bool isEucByte(unsigned char byte)
{
    return byte >= 0xA1 && byte != 0xFF;
}

unsigned char byteAt(std::string_view text, std::size_t at)
{
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

// The length of the well-formed character at the start of the text; 1 for a byte that begins
// none.
std::size_t wellFormedLength(std::string_view euc)
{
    unsigned char const lead = byteAt(euc, 0);
    std::size_t const length = lead == carrierLead ? 3 : lead == 0x8E || isEucByte(lead) ? 2 : 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isEucByte(byteAt(euc, i)))
            return 1;
    }
    return length;
}

// Ⅰ to Ⅹ, ㈱, № and ℡ are written in the row the IBM rows repeat them from, but EUC-JP-MS also
// reads them in the IBM rows' own place behind SS3, in the order of their Shift_JIS pairs after ⅰ
// to ⅹ: the pair that such a form stands for, 0 for any other bytes.
int shiftJisOfSecondForm(long euc)
{
    struct Run {
        long euc;
        int shiftJis;
        int count;
    };
    constexpr Run runs[] = {{0x8FF3FD, 0xFA4A, 2}, {0x8FF4A1, 0xFA4C, 8}, {0x8FF4AB, 0xFA58, 3}};
    for (Run const& run : runs) {
        if (euc >= run.euc && euc < run.euc + run.count)
            return run.shiftJis + static_cast<int>(euc - run.euc);
    }
    return 0;
}

char32_t ibmCharacterOf(long euc)
{
    int const shiftJis = shiftJisOfSecondForm(euc);
    for (IbmCharacter const& character : ibmCharacters) {
        if (shiftJis == 0 ? character.euc == euc : character.shiftJis == shiftJis)
            return character.unicode;
    }
    return 0;
}

// The characters that the codec does not read as the common Shift_JIS variant's EUC-JP form does
// (it gives U+FFFD, or another character): the user-defined rows F5 to FE, in the private use
// area from U+E000 (behind SS3 from U+E3AC), and the IBM extensions behind SS3. The length of
// such a character at the start of the text, 0 when the text starts with another.
std::size_t variantCharacter(std::string_view euc, char32_t& code)
{
    bool const supplementary = byteAt(euc, 0) == carrierLead;
    std::size_t const length = supplementary ? 3 : 2;
    unsigned char const row = byteAt(euc, length - 2);
    unsigned char const cell = byteAt(euc, length - 1);
    if (!isEucByte(row) || !isEucByte(cell))
        return 0;
    if (row >= 0xF5) {
        code = (supplementary ? 0xE3AC : 0xE000) + (row - 0xF5) * 94 + (cell - 0xA1);
        return length;
    }
    if (!supplementary)
        return 0;
    code = ibmCharacterOf(static_cast<long>(carrierLead) << 16 | row << 8 | cell);
    return code == 0 ? 0 : length;
}

bool holdsVariantCharacter(std::string_view euc)
{
    while (!euc.empty()) {
        char32_t code = 0;
        if (variantCharacter(euc, code) != 0)
            return true;
        euc.remove_prefix(wellFormedLength(euc));
    }
    return false;
}

// The codec's bytes for the text, empty when it has none for a character of it or when they do
// not give the same text back: the codec reads JIS X 0208 in one of its two common Unicode
// mappings, so a character given in the other is carried rather than coming back as its twin,
// and it gives some characters the bytes of the variant's user-defined rows.
std::string codecForm(QTextCodec* codec, QString const& text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QByteArray const bytes = codec->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars != 0 || bytes.isEmpty() || codec->toUnicode(bytes) != text ||
        holdsVariantCharacter(std::string_view(bytes.constData(), bytes.size())))
        return {};
    return bytes.toStdString();
}

// The codec's bytes for one character, asked of the codec once per character a thread meets: a
// text that holds one carried character goes one character at a time, and asking the codec
// each time would cost several allocations for every character of it.
std::string const& characterForm(QTextCodec* codec, char32_t code)
{
    thread_local QTextCodec* formsOf = nullptr;
    thread_local std::unordered_map<char32_t, std::string> forms;
    if (formsOf != codec) {
        forms.clear();
        formsOf = codec;
    }
    auto const [at, added] = forms.try_emplace(code);
    if (added)
        at->second = codecForm(codec, QString::fromUcs4(&code, 1));
    return at->second;
}

void appendCharacter(std::string& out, QTextCodec* codec, char32_t code)
{
    std::string const& bytes = characterForm(codec, code);
    if (bytes.empty())
        appendCarrier(out, code);
    else
        out += bytes;
}

// A Shift_JIS pair carried for a name shows as its character.
void appendShiftJis(std::string& out, char32_t pair)
{
    auto const lead = static_cast<int>(pair >> 8);
    auto const trail = static_cast<int>(pair & 0xFF);
    bool const isPair = lead >= 0x81 && lead <= 0xFC && trail >= 0x40 && trail <= 0xFC;
    long const euc = isPair ? shiftJisToEuc(lead, trail) : 0;
    if (euc == 0) {
        appendUtf8(out, replacementCharacter);
        return;
    }
    std::string bytes;
    if (euc > 0xFFFF)
        bytes += static_cast<char>(euc >> 16);
    bytes += static_cast<char>((euc >> 8) & 0xFF);
    bytes += static_cast<char>(euc & 0xFF);
    out += eucJpToUtf8(bytes);
}

void appendCode(std::string& out, char32_t code)
{
    if (code >= carriedShiftJisBase)
        appendShiftJis(out, code - carriedShiftJisBase);
    else if (code >= carriedByteBase + 0x80 && code <= carriedByteBase + 0xFF)
        out += static_cast<char>(code - carriedByteBase);
    else if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        appendUtf8(out, replacementCharacter);
    else
        appendUtf8(out, code);
}

// A character cut off at the end of the piece is not written, as the codec has it.
void appendDecoded(std::string& out, QTextCodec* codec, std::string_view euc)
{
    if (!euc.empty())
        out += codec->toUnicode(euc.data(), static_cast<int>(euc.size())).toUtf8().toStdString();
}

// Converts the file block by block, each cut after its last ASCII byte (a block without one waits
// for the next): no character of either encoding, and no carrier, holds one, so none is cut in
// two. The bytes wait in one buffer per thread, kept from file to file: a run converts thousands
// of files one after another, and a fresh block each would cost more than the small ones' text.
bool convertFile(int descriptor, std::ostream& out,
                 std::function<std::string(std::string_view)> const& convert)
{
    constexpr std::size_t blockSize = std::size_t(1) << 20;
    thread_local std::string buffer;
    std::size_t held = 0;
    long long offset = 0;
    long long count = 0;
    do {
        if (buffer.size() < held + blockSize)
            buffer.resize(held + blockSize);
        count = U_readWholeAt(descriptor, buffer.data() + held, blockSize, offset);
        if (count < 0)
            return false;
        offset += count;
        held += static_cast<std::size_t>(count);
        std::size_t cut = held;
        if (static_cast<std::size_t>(count) == blockSize) {
            while (cut > 0 && static_cast<unsigned char>(buffer[cut - 1]) >= 0x80)
                --cut;
        }
        std::string const converted = convert(std::string_view(buffer.data(), cut));
        out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
        std::memmove(buffer.data(), buffer.data() + cut, held - cut);
        held -= cut;
    } while (static_cast<std::size_t>(count) == blockSize && out.good());
    return out.good();
}

}  // namespace

// One character at a time, each asked of the codec once a thread (the codec converts each character
// for itself, so the text's form is its characters' forms one after another): a metric file read
// under a Japanese UTF-8 locale goes through here whole, and asking the codec for all of it, then
// reading that back to check it, cost more than the rest of reading the file.
std::string utf8ToEucJp(std::string_view utf8, EucJpUse use)
{
    QTextCodec* const codec = eucCodec();
    if (codec == nullptr)
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        std::size_t ascii = 0;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        out.append(utf8.data(), ascii);
        utf8.remove_prefix(ascii);
        if (utf8.empty())
            break;
        char32_t code = 0;
        std::size_t const length = decodeUtf8(utf8, code);
        if (length == 0 && use == EucJpUse::Name)
            appendCarrier(out, carriedByteBase + static_cast<unsigned char>(utf8[0]));
        else
            appendCharacter(out, codec, length == 0 ? replacementCharacter : code);
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

std::string carrierOf(char32_t code)
{
    std::string carrier;
    appendCarrier(carrier, code);
    return carrier;
}

bool readCarrier(std::string_view euc, char32_t& code)
{
    if (euc.size() < carrierLength || static_cast<unsigned char>(euc.front()) != carrierLead)
        return false;
    char32_t carried = 0;
    for (std::size_t i = 1; i < carrierLength; ++i) {
        auto const digit = static_cast<unsigned char>(euc[i]);
        if (!isCarrierDigit(digit))
            return false;
        carried = (carried << 4) | (digit & 0xF);
    }
    code = carried;
    return true;
}

std::string eucJpToUtf8(std::string_view euc, EucJpOrigin origin)
{
    QTextCodec* const codec = eucCodec();
    if (codec == nullptr)
        return std::string(euc);
    bool const carriers = origin == EucJpOrigin::Converted;
    std::string out;
    out.reserve(euc.size() + euc.size() / 2);
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < euc.size()) {
        if (static_cast<unsigned char>(euc[at]) < 0x80) {
            ++at;
            continue;
        }
        std::string_view const rest = euc.substr(at);
        char32_t code = 0;
        std::size_t const length =
            carriers && readCarrier(rest, code) ? carrierLength : variantCharacter(rest, code);
        if (length == 0) {
            at += wellFormedLength(rest);
            continue;
        }
        appendDecoded(out, codec, euc.substr(start, at - start));
        appendCode(out, code);
        at += length;
        start = at;
    }
    appendDecoded(out, codec, euc.substr(start));
    return out;
}

std::size_t eucJpCharacterLength(std::string_view euc)
{
    if (euc.empty())
        return 0;
    char32_t code = 0;
    if (readCarrier(euc, code))
        return carrierLength;
    auto const lead = static_cast<unsigned char>(euc.front());
    std::size_t length = 1;
    if (lead == 0x8E || (lead >= 0xA1 && lead <= 0xFE))
        length = 2;
    else if (lead == carrierLead)
        length = 3;
    return std::min(length, euc.size());
}

bool utf8FileToEucJp(int descriptor, std::ostream& out, EucJpUse use)
{
    return convertFile(descriptor, out,
                       [use](std::string_view text) { return utf8ToEucJp(text, use); });
}

bool eucJpFileToUtf8(int descriptor, std::ostream& out)
{
    return convertFile(descriptor, out, [](std::string_view text) { return eucJpToUtf8(text); });
}
