#include "i18n/KX_International_COTS.h"

#include "i18n/RawFile.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <memory>
#include <utility>

KX_International_COTS::String::String(std::string const& bytes, unsigned encoding)
{
    Set(bytes, encoding);
}

KX_International_COTS::String::~String() = default;

// An encoding without a codec has no text to give or take: the value is then empty.
void KX_International_COTS::String::Set(std::string const& bytes, unsigned encoding)
{
    QTextCodec* const codec = Codec(encoding);
    text = codec == nullptr ? QString()
                            : codec->toUnicode(bytes.data(), static_cast<int>(bytes.size()));
}

std::string KX_International_COTS::String::Text(unsigned encoding) const
{
    QTextCodec* const codec = Codec(encoding);
    return codec == nullptr ? std::string() : codec->fromUnicode(text).toStdString();
}

int KX_International_COTS::String::Length() const
{
    return text.length();
}
bool KX_International_COTS::String::Is_Empty() const
{
    return text.isEmpty();
}
bool KX_International_COTS::String::operator<(String const& other) const
{
    return text < other.text;
}
bool KX_International_COTS::String::operator==(String const& other) const
{
    return text == other.text;
}
bool KX_International_COTS::String::operator!=(String const& other) const
{
    return text != other.text;
}

namespace {

// Opens the file and the text stream over it; both null when the file cannot be opened or
// either encoding has no codec (then no file is created either).
bool startStream(std::unique_ptr<QFile>& file, std::unique_ptr<QTextStream>& stream,
                 std::string const& path, bool forWriting, unsigned fileEncoding,
                 unsigned lineEncoding)
{
    if (KX_International_COTS::Codec(fileEncoding) == nullptr ||
        KX_International_COTS::Codec(lineEncoding) == nullptr)
        return false;
    auto opened = std::make_unique<QFile>();
    if (!Open_Raw(*opened, path, forWriting))
        return false;
    file = std::move(opened);
    stream = std::make_unique<QTextStream>(file.get());
    stream->setCodec(KX_International_COTS::Codec(fileEncoding));
    // The file is in the codec it was started with, whatever bytes it begins with.
    stream->setAutoDetectUnicode(false);
    return true;
}

// The stream goes first: it writes what it still holds into the file before the file closes.
void stopStream(std::unique_ptr<QFile>& file, std::unique_ptr<QTextStream>& stream)
{
    if (file == nullptr)
        return;
    stream->flush();
    stream.reset();
    file->close();
    file.reset();
}

}  // namespace

// Defined here, where the owned Qt types are complete.
KX_International_COTS::Input_Stream::Input_Stream() = default;

KX_International_COTS::Input_Stream::~Input_Stream()
{
    Stop();
}

void KX_International_COTS::Input_Stream::Stop()
{
    stopStream(file, stream);
}

bool KX_International_COTS::Input_Stream::Start(std::string path, unsigned fileEncoding,
                                                unsigned lineEncoding)
{
    Stop();
    if (!startStream(file, stream, path, false, fileEncoding, lineEncoding))
        return false;
    codec = Codec(lineEncoding);
    return true;
}

bool KX_International_COTS::Input_Stream::Get_Line(std::string& line)
{
    if (stream == nullptr || stream->atEnd()) {
        line.clear();
        Stop();
        return false;
    }
    line = codec->fromUnicode(stream->readLine()).toStdString();
    return true;
}

KX_International_COTS::Output_Stream::Output_Stream() = default;

KX_International_COTS::Output_Stream::~Output_Stream()
{
    stopStream(file, stream);
}

bool KX_International_COTS::Output_Stream::Start(std::string path, unsigned fileEncoding,
                                                 unsigned lineEncoding)
{
    stopStream(file, stream);
    if (!startStream(file, stream, path, true, fileEncoding, lineEncoding))
        return false;
    codec = Codec(lineEncoding);
    return true;
}

void KX_International_COTS::Output_Stream::Write_Line(std::string const& line)
{
    if (stream == nullptr)
        return;
    *stream << codec->toUnicode(line.data(), static_cast<int>(line.size())) << '\n';
}
