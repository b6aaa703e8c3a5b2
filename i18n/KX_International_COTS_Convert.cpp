/*
 * Converts text between two encoding numbers with Qt, as a string in memory, from file to file,
 * and from a file onto a standard stream. When the numbers are equal, or either has no codec, the
 * bytes pass through unchanged, and the answer says whether that counts as success. File
 * conversions decode the source chunk by chunk through Read_Decoded and encode each chunk as it
 * arrives.
 */
#include "i18n/KX_International_COTS.h"

#include "i18n/DecodedFile.h"
#include "i18n/FileCopy.h"
#include "i18n/KX_International.h"
#include "i18n/RawFile.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <memory>
#include <ostream>

namespace {

// Converted text is a piece of a text, never a whole document: it gets no byte-order mark.
std::unique_ptr<QTextEncoder> withoutHeader(QTextCodec* codec)
{
    // IgnoreHeader keeps the encoder from writing a byte-order mark.
    return std::unique_ptr<QTextEncoder>(codec->makeEncoder(QTextCodec::IgnoreHeader));
}

bool convertThroughQt(QTextCodec* from, QTextCodec* to, std::string const& source,
                      std::string const& destination, bool& sourceOpened, bool& destinationOpened)
{
    QFile in;
    // The source is opened first, so the destination is not created when the source cannot be
    // read.
    if (!Open_Raw(in, source, false)) {
        sourceOpened = false;
        return false;
    }
    QFile out;
    if (!Open_Raw(out, destination, true)) {
        destinationOpened = false;
        return false;
    }
    QTextStream writer(&out);
    writer.setCodec(to);
    // After each chunk the callback reports the writer's status.
    bool const read = Read_Decoded(in, from, [&writer](QString const& text) {
        writer << text;
        return writer.status() == QTextStream::Ok;
    });
    writer.flush();
    bool const written = writer.status() == QTextStream::Ok && out.flush();
    // The file is closed before its error is checked, so a failure while closing also counts as a
    // write failure.
    out.close();
    // A write failure is reported ahead of a read failure and clears only destinationOpened.
    if (!written || out.error() != QFileDevice::NoError) {
        destinationOpened = false;
        return false;
    }
    // The source opened but could not be decoded to the end.
    if (!read)
        sourceOpened = false;
    return read;
}

}  // namespace

bool KX_International_COTS::Translate(std::string const& from, std::string& to, unsigned source,
                                      unsigned target) const
{
    QTextCodec* const decoder = source == target ? nullptr : Codec(source);
    QTextCodec* const encoder = source == target ? nullptr : Codec(target);
    if (decoder == nullptr || encoder == nullptr) {
        to = from;
        // For example, source = target = 3 copies and returns true, source = target = 0 copies and
        // returns false, and a target with no codec copies and returns false.
        return source != 0 && target != 0 && source == target;
    }
    QString const text = decoder->toUnicode(from.data(), static_cast<int>(from.size()));
    to = withoutHeader(encoder)->fromUnicode(text).toStdString();
    return true;
}

bool KX_International_COTS::Translate_File(std::string const& source,
                                           std::string const& destination, unsigned from,
                                           unsigned to, bool& sourceOpened,
                                           bool& destinationOpened) const
{
    sourceOpened = true;
    destinationOpened = true;
    // UTF-8 to UTF-8 still goes through Qt and is re-encoded rather than copied; any other pair of
    // equal numbers is copied.
    bool const convert = from != 0 && to != 0 && (from != to || from == KX_International::UTF_8);
    QTextCodec* const decoder = convert ? Codec(from) : nullptr;
    QTextCodec* const encoder = convert ? Codec(to) : nullptr;
    if (decoder != nullptr && encoder != nullptr)
        return convertThroughQt(decoder, encoder, source, destination, sourceOpened,
                                destinationOpened);
    bool const copied = Copy_File_Bytes(source, destination, sourceOpened, destinationOpened);
    // A copy counts only when both numbers are valid and no conversion was wanted; when a wanted
    // codec is missing the bytes are copied but false is returned.
    return copied && from != 0 && to != 0 && !convert;
}

bool KX_International_COTS::Translate_File(std::string const& source,
                                           std::string const& destination, unsigned from,
                                           unsigned to) const
{
    bool sourceOpened = true;
    bool destinationOpened = true;
    return Translate_File(source, destination, from, to, sourceOpened, destinationOpened);
}

bool KX_International_COTS::Output_File(std::string const& source, std::ostream& out, unsigned from,
                                        unsigned to) const
{
    // A stream that has already failed gets nothing, and the source is not read.
    if (!out.good())
        return false;
    QTextCodec* const decoder = from == to ? nullptr : Codec(from);
    QTextCodec* const encoder = from == to ? nullptr : Codec(to);
    if (decoder == nullptr || encoder == nullptr)
        return Append_File_Bytes(source, out) && from != 0 && to != 0 && from == to;
    QFile in;
    if (!Open_Raw(in, source, false))
        return false;
    // One encoder for the whole file keeps a character split across two chunks whole.
    auto const encode = withoutHeader(encoder);
    bool const read = Read_Decoded(in, decoder, [&encode, &out](QString const& text) {
        QByteArray const bytes = encode->fromUnicode(text);
        out.write(bytes.constData(), bytes.size());
        return out.good();
    });
    return read && out.good();
}
