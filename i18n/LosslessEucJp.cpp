#include "i18n/LosslessEucJp.h"

#include "i18n/KX_International.h"
#include "i18n/KX_International_COTS.h"
#include "i18n/ReadableFile.h"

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
constexpr std::size_t carrierDigits = 6;
constexpr char32_t escapedByteBase = 0xDC00;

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

// The codec's bytes for the text, empty when it has none for a character of it or when they do
// not give the same text back: the codec reads JIS X 0208 in one of its two common Unicode
// mappings, so a character given in the other is carried rather than coming back as its twin.
std::string codecForm(QTextCodec* codec, QString const& text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QByteArray const bytes = codec->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars != 0 || bytes.isEmpty() || codec->toUnicode(bytes) != text)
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

bool isCarrierAt(std::string_view euc, std::size_t at)
{
    if (static_cast<unsigned char>(euc[at]) != carrierLead || euc.size() - at <= carrierDigits)
        return false;
    for (std::size_t i = 1; i <= carrierDigits; ++i) {
        if ((static_cast<unsigned char>(euc[at + i]) & 0xF0) != firstDigit)
            return false;
    }
    return true;
}

char32_t carriedCode(std::string_view euc, std::size_t at)
{
    char32_t code = 0;
    for (std::size_t i = 1; i <= carrierDigits; ++i)
        code = (code << 4) | (static_cast<unsigned char>(euc[at + i]) & 0xF);
    return code;
}

void appendCarried(std::string& out, char32_t code)
{
    if (code >= escapedByteBase + 0x80 && code <= escapedByteBase + 0xFF)
        out += static_cast<char>(code - escapedByteBase);
    else if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        appendUtf8(out, 0xFFFD);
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
bool convertFile(std::string const& path, std::ostream& out,
                 std::function<std::string(std::string_view)> const& convert)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(Open_Readable(path.c_str(), "rb"),
                                                       std::fclose);
    if (!in)
        return false;
    constexpr std::size_t blockSize = std::size_t(1) << 20;
    thread_local std::string buffer;
    std::size_t held = 0;
    std::size_t count = 0;
    do {
        if (buffer.size() < held + blockSize)
            buffer.resize(held + blockSize);
        count = std::fread(buffer.data() + held, 1, blockSize, in.get());
        held += count;
        std::size_t cut = held;
        if (count == blockSize) {
            while (cut > 0 && static_cast<unsigned char>(buffer[cut - 1]) >= 0x80)
                --cut;
        }
        std::string const converted = convert(std::string_view(buffer.data(), cut));
        out.write(converted.data(), static_cast<std::streamsize>(converted.size()));
        std::memmove(buffer.data(), buffer.data() + cut, held - cut);
        held -= cut;
    } while (count == blockSize && out.good());
    return std::ferror(in.get()) == 0 && out.good();
}

}  // namespace

std::size_t decodeUtf8(std::string_view text, char32_t& code)
{
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char const lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    bool const surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

std::string utf8ToEucJp(std::string_view utf8, EucJpUse use)
{
    QTextCodec* const codec = eucCodec();
    if (codec == nullptr)
        return std::string(utf8);
    QString const text = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
    if (text.toUtf8() == QByteArray::fromRawData(utf8.data(), static_cast<int>(utf8.size()))) {
        std::string whole = codecForm(codec, text);
        if (!whole.empty() || utf8.empty())
            return whole;
    }
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t code = 0;
        std::size_t const length = decodeUtf8(utf8, code);
        if (length == 0 && use == EucJpUse::Name)
            appendCarrier(out, escapedByteBase + static_cast<unsigned char>(utf8[0]));
        else
            appendCharacter(out, codec, length == 0 ? 0xFFFD : code);
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

std::string eucJpToUtf8(std::string_view euc)
{
    QTextCodec* const codec = eucCodec();
    if (codec == nullptr)
        return std::string(euc);
    std::string out;
    out.reserve(euc.size() + euc.size() / 2);
    std::size_t start = 0;
    for (std::size_t at = 0; at < euc.size(); ++at) {
        if (!isCarrierAt(euc, at))
            continue;
        appendDecoded(out, codec, euc.substr(start, at - start));
        appendCarried(out, carriedCode(euc, at));
        at += carrierDigits;
        start = at + 1;
    }
    appendDecoded(out, codec, euc.substr(start));
    return out;
}

std::size_t eucJpCharacterLength(std::string_view euc)
{
    if (euc.empty())
        return 0;
    if (isCarrierAt(euc, 0))
        return carrierDigits + 1;
    auto const lead = static_cast<unsigned char>(euc.front());
    std::size_t length = 1;
    if (lead == 0x8E || (lead >= 0xA1 && lead <= 0xFE))
        length = 2;
    else if (lead == carrierLead)
        length = 3;
    return std::min(length, euc.size());
}

bool utf8FileToEucJp(std::string const& path, std::ostream& out, EucJpUse use)
{
    return convertFile(path, out, [use](std::string_view text) { return utf8ToEucJp(text, use); });
}

bool eucJpFileToUtf8(std::string const& path, std::ostream& out)
{
    return convertFile(path, out, [](std::string_view text) { return eucJpToUtf8(text); });
}
