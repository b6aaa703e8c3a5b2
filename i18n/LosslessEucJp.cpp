#include "i18n/LosslessEucJp.h"

#include "foundation/U_Utf8.h"
#include "foundation/U_WholeIO.h"
#include "i18n/IbmExtensions.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_International_COTS.h"
#include "i18n/ShiftJisBytes.h"

#include <QStringList>
#include <QTextCodec>
#include <QVector>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr unsigned char carrierLead = 0x8F;
constexpr unsigned char firstDigit = 0x90;
constexpr std::size_t carrierDigits = carrierLength - 1;
constexpr char32_t replacementCharacter = 0xFFFD;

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

unsigned char byteAt(std::string_view text, std::size_t at)
{
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

// The character of an IBM row that the bytes behind SS3 stand for, 0 for none.
char32_t ibmCharacterOf(long euc)
{
    int const shiftJis = ibmPairOfSecondForm(euc);
    for (IbmExtension const& row : ibmExtensions) {
        if (shiftJis == 0 ? row.euc == euc : row.shiftJis == shiftJis)
            return row.unicode;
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

// The bytes of EUC-JP for a character number: two, or three behind SS3.
std::string eucBytes(long euc)
{
    std::string bytes;
    if (euc > 0xFFFF)
        bytes += static_cast<char>(euc >> 16);
    bytes += static_cast<char>((euc >> 8) & 0xFF);
    bytes += static_cast<char>(euc & 0xFF);
    return bytes;
}

// The variant's own bytes for a character of its user-defined or IBM rows (the first form
// variantCharacter reads as it), empty for any other character.
std::string variantForm(char32_t code)
{
    constexpr char32_t userDefinedCount = 10 * 94;
    for (char32_t const first : {char32_t{0xE000}, char32_t{0xE3AC}}) {
        if (code >= first && code < first + userDefinedCount) {
            long const row = 0xF5 + static_cast<long>(code - first) / 94;
            long const cell = 0xA1 + static_cast<long>(code - first) % 94;
            long const pair = row << 8 | cell;
            return eucBytes(first == 0xE000 ? pair : static_cast<long>(carrierLead) << 16 | pair);
        }
    }
    for (IbmExtension const& row : ibmExtensions) {
        if (row.unicode == code)
            return eucBytes(row.euc);
    }
    return {};
}

// The codec's bytes for the character, empty when it has none.
std::string codecForm(QTextCodec* codec, char32_t code)
{
    QString const text = QString::fromUcs4(&code, 1);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QByteArray const bytes = codec->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars != 0)
        return {};
    return bytes.toStdString();
}

// The bytes a character is written in: the variant's own where its rows hold the character (the
// codec gives most of those the bytes of other rows), else the codec's. Either only when they are
// read back as the character: the codec reads JIS X 0208 in one of its two common Unicode
// mappings, so a character given in the other is carried rather than coming back as its twin,
// and a form that the variant's rows read as another character is carried too.
std::string eucForm(QTextCodec* codec, char32_t code)
{
    std::string utf8;
    appendUtf8(utf8, code);
    for (std::string form : {variantForm(code), codecForm(codec, code)}) {
        if (!form.empty() && eucJpToUtf8(form, EucJpOrigin::TakenAsIs) == utf8)
            return form;
    }
    return {};
}

// The thread's T for the codec, made again when the codec changes: what is kept of a codec is
// kept a thread, so that no thread waits for another or sees its state.
template <typename T>
T& perThread(QTextCodec* codec)
{
    thread_local QTextCodec* madeFor = nullptr;
    thread_local std::unique_ptr<T> made;
    if (madeFor != codec || !made) {
        made = std::make_unique<T>(codec);
        madeFor = codec;
    }
    return *made;
}

// The bytes of each character of the BMP, worked out once per character a thread meets: a text that
// holds one carried character goes one character at a time, and asking the codec each time would
// cost several allocations for every character of it. EUC-JP holds no character outside the BMP:
// such a character is always carried.
class CharacterForms {
public:
    explicit CharacterForms(QTextCodec* codec) : m_codec(codec) {}

    // The character's bytes, empty when it is carried.
    std::string_view at(char32_t code)
    {
        if (code > lastCode)
            return {};
        Form& form = m_forms[code];
        if (form[maxLength] == notAsked) {
            std::string const bytes = eucForm(m_codec, code);
            std::size_t const count = bytes.size() <= maxLength ? bytes.size() : 0;
            bytes.copy(form.data(), count);
            form[maxLength] = static_cast<char>(count);
        }
        return {form.data(), static_cast<std::size_t>(form[maxLength])};
    }

private:
    static constexpr char32_t lastCode = 0xFFFF;
    // A character of EUC-JP takes at most three bytes (JIS X 0212 behind SS3); the byte after
    // them holds their count.
    static constexpr std::size_t maxLength = 3;
    using Form = std::array<char, maxLength + 1>;
    static constexpr char notAsked = -1;

    QTextCodec* m_codec;
    std::vector<Form> m_forms = std::vector<Form>(lastCode + 1, Form{0, 0, 0, notAsked});
};

void appendCharacter(std::string& out, CharacterForms& forms, char32_t code)
{
    std::string_view const bytes = forms.at(code);
    if (bytes.empty())
        appendCarrier(out, code);
    else
        out += bytes;
}

// A Shift_JIS pair carried for a name shows as its character.
void appendShiftJis(std::string& out, char32_t pair)
{
    long const euc = shiftJisToEuc(static_cast<int>(pair >> 8), static_cast<int>(pair & 0xFF));
    if (euc == 0) {
        appendUtf8(out, replacementCharacter);
        return;
    }
    out += eucJpToUtf8(eucBytes(euc));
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

// The codec's converter for this thread: a run decodes a piece of text for every name it shows
// or orders, and opening a converter for each cost more than decoding the piece.
struct Decoder {
    explicit Decoder(QTextCodec* /*codec*/) {}
    QTextCodec::ConverterState state;
};

// The piece holds whole characters only: the codec reads each of them as one character, the
// same alone as among others, and keeps nothing back for a later piece. Bytes that begin no
// character never reach it: it read a lead without its trail as nothing at the end of a piece
// and took the byte after it along elsewhere, and a byte 80 to 9F as a C1 control, which no
// report shows.
void appendDecoded(std::string& out, QTextCodec* codec, std::string_view euc)
{
    QTextCodec::ConverterState& state = perThread<Decoder>(codec).state;
    QByteArray const utf8 =
        codec->toUnicode(euc.data(), static_cast<int>(euc.size()), &state).toUtf8();
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The UTF-8 of each pair of bytes A1-FE: the codec's character for the rows of JIS X 0208 and
// the private use character for the user-defined rows. Names are mostly such pairs: each is
// looked up here rather than asked of the codec in its piece of text. The codec reads the table
// in one conversion, a line a pair: a pair ends in the state the codec starts from, so it reads
// the same alone as within text. A pair the codec reads as anything but one character is not
// held.
class PairTable {
public:
    explicit PairTable(QTextCodec* codec)
    {
        std::string pairs;
        pairs.reserve(3 * m_pairs.size());
        for (std::size_t at = 0; at < m_pairs.size(); ++at)
            pairs.append(pairAt(at)).append(1, '\n');
        QStringList const lines =
            codec->toUnicode(pairs.data(), static_cast<int>(pairs.size())).split(QChar('\n'));
        for (std::size_t at = 0; at < m_pairs.size(); ++at) {
            char32_t code = 0;
            if (variantCharacter(pairAt(at), code) == 0 && static_cast<int>(at) < lines.size()) {
                QVector<uint> const codes = lines[static_cast<int>(at)].toUcs4();
                code = codes.size() == 1 ? codes.front() : 0;
            }
            std::string utf8;
            if (code != 0 && code <= 0xFFFF)
                appendUtf8(utf8, code);
            utf8.copy(m_pairs[at].data(), lengthAt);
            m_pairs[at][lengthAt] = static_cast<char>(utf8.size());
        }
    }

    // The UTF-8 of the pair that starts the text; empty when the table holds none there.
    std::string_view at(std::string_view euc) const
    {
        if (euc.size() < 2 || !isPairByte(euc[0]) || !isPairByte(euc[1]))
            return {};
        Utf8 const& utf8 = m_pairs[indexOf(euc[0]) * rowLength + indexOf(euc[1])];
        return {utf8.data(), static_cast<std::size_t>(utf8[lengthAt])};
    }

private:
    static constexpr int firstByte = 0xA1;
    static constexpr int lastByte = 0xFE;
    static constexpr std::size_t rowLength = lastByte - firstByte + 1;

    static bool isPairByte(char byte)
    {
        return static_cast<unsigned char>(byte) >= firstByte &&
               static_cast<unsigned char>(byte) <= lastByte;
    }
    static std::size_t indexOf(char byte) { return static_cast<unsigned char>(byte) - firstByte; }
    static std::string pairAt(std::size_t at)
    {
        return {static_cast<char>(firstByte + at / rowLength),
                static_cast<char>(firstByte + at % rowLength)};
    }

    // A character of the BMP takes at most three bytes of UTF-8; the fourth holds their count.
    using Utf8 = std::array<char, 4>;
    static constexpr std::size_t lengthAt = 3;
    std::array<Utf8, rowLength * rowLength> m_pairs{};
};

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
    CharacterForms& forms = perThread<CharacterForms>(codec);
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        std::size_t const ascii = asciiLength(utf8);
        out.append(utf8.data(), ascii);
        utf8.remove_prefix(ascii);
        if (utf8.empty())
            break;
        char32_t code = 0;
        std::size_t const length = decodeUtf8(utf8, code);
        if (length == 0 && use == EucJpUse::Name)
            appendCarrier(out, carriedByteBase + static_cast<unsigned char>(utf8[0]));
        else
            appendCharacter(out, forms, length == 0 ? replacementCharacter : code);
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

// ASCII, the table's pairs, carried and variant characters are written as they are read, and a
// byte that begins no character of EUC-JP as U+FFFD: the bytes after it are read for themselves,
// as the scanner reads them. The codec reads every other run of characters.
std::string eucJpToUtf8(std::string_view euc, EucJpOrigin origin)
{
    QTextCodec* const codec = eucCodec();
    if (codec == nullptr)
        return std::string(euc);
    PairTable const& pairs = perThread<PairTable>(codec);
    bool const carriers = origin == EucJpOrigin::Converted;
    std::string out;
    out.reserve(euc.size() + euc.size() / 2);
    constexpr std::size_t none = std::string_view::npos;
    std::size_t decoded = none;
    auto const decode = [&](std::size_t end) {
        if (decoded != none)
            appendDecoded(out, codec, euc.substr(decoded, end - decoded));
        decoded = none;
    };
    std::size_t at = 0;
    while (at < euc.size()) {
        if (static_cast<unsigned char>(euc[at]) < 0x80) {
            decode(at);
            std::size_t const ascii = asciiLength(euc.substr(at));
            out.append(euc.substr(at, ascii));
            at += ascii;
            continue;
        }
        std::string_view const rest = euc.substr(at);
        if (std::string_view const pair = decoded == none ? pairs.at(rest) : std::string_view();
            !pair.empty()) {
            out.append(pair);
            at += 2;
            continue;
        }
        char32_t code = 0;
        std::size_t const ownLength =
            carriers && readCarrier(rest, code) ? carrierLength : variantCharacter(rest, code);
        std::size_t const length = ownLength != 0 ? ownLength : eucJpCharacterLength(rest);
        if (ownLength != 0 || length == 1) {
            decode(at);
            appendCode(out, ownLength != 0 ? code : replacementCharacter);
        } else if (decoded == none) {
            decoded = at;
        }
        at += length;
    }
    decode(euc.size());
    return out;
}

std::size_t eucJpCharacterLength(std::string_view euc)
{
    if (euc.empty())
        return 0;
    unsigned char const lead = byteAt(euc, 0);
    if (lead == 0x8E)
        return isHalfWidthKana(byteAt(euc, 1)) ? 2 : 1;
    std::size_t const length = lead == carrierLead ? 3 : isEucByte(lead) ? 2 : 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isEucByte(byteAt(euc, i)))
            return 1;
    }
    return length;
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
