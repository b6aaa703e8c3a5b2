#include "i18n/CharStreams.h"

#include "i18n/ReadableFile.h"

#include <cerrno>

Source::~Source() = default;
void Source::Close() {}

Destination::~Destination() = default;
void Destination::Close() const {}

FileSource::~FileSource()
{
    Close();
}

bool FileSource::Open(xstring name)
{
    Close();
    m_file = Open_Readable(name.c_str(), "r");
    m_atEnd = m_file == nullptr;
    return m_file != nullptr;
}

void FileSource::Close()
{
    m_atEnd = true;
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

int FileSource::Get()
{
    errno = 0;
    if (m_atEnd)
        return -1;
    int const c = std::fgetc(m_file);
    if (c == EOF && std::ferror(m_file)) {
        std::fprintf(stderr, "FileSource::Get got error %d, char %c (%d).\n", errno, c, c);
        std::clearerr(m_file);
        return -1;
    }
    if (c == EOF)
        m_atEnd = true;
    return c == EOF ? -1 : c;
}

void FileSource::UnGet(char c)
{
    if (m_file == nullptr)
        return;
    std::ungetc(static_cast<unsigned char>(c), m_file);
    m_atEnd = false;
}

FileDestination::~FileDestination()
{
    if (m_owned)
        Close();
}

bool FileDestination::Open(xstring name)
{
    m_file = std::fopen(name.c_str(), "w");
    m_owned = m_file != nullptr;
    m_failed = m_file == nullptr;
    return m_file != nullptr;
}

bool FileDestination::Connect(std::FILE* file)
{
    m_file = file;
    m_owned = false;
    m_failed = file == nullptr;
    return file != nullptr;
}

void FileDestination::Disconnect() const
{
    if (m_file != nullptr && std::ferror(m_file))
        m_failed = true;
    m_file = nullptr;
}

void FileDestination::Close() const
{
    if (m_file == nullptr)
        return;
    if (std::ferror(m_file))
        m_failed = true;
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    m_owned = false;
}

void FileDestination::PutInt(int value)
{
    if (std::fwrite(&value, sizeof value, 1, m_file) != 1)
        m_failed = true;
}

void FileDestination::PutChar(int c)
{
    if (std::fputc(c & 0xFF, m_file) == EOF)
        m_failed = true;
}

void FileDestination::PutString(xstring text)
{
    if (std::fputs(text.c_str(), m_file) == EOF && text.length() > 0)
        m_failed = true;
}

bool FileDestination::Good() const
{
    return !m_failed;
}

bool StringSource::Open(xstring text)
{
    m_text.assign(text);
    m_position = 0;
    return true;
}

void StringSource::Close()
{
    m_text = "";
}

int StringSource::Get()
{
    if (m_position >= m_text.length())
        return -1;
    auto const c = static_cast<unsigned char>(m_text.c_str()[m_position]);
    if (c == 0)
        return -1;
    ++m_position;
    return c;
}

void StringSource::UnGet(char)
{
    if (m_position > 0)
        --m_position;
}

bool StringDestination::Open(xstring text)
{
    m_text.assign(text);
    return true;
}

void StringDestination::Close() const {}

void StringDestination::PutInt(int) {}

void StringDestination::PutChar(int c)
{
    m_text += static_cast<char>(static_cast<signed char>(c & 0xFF));
}

void StringDestination::PutString(xstring text)
{
    m_text.append(text);
}

xstring const& StringDestination::Result() const
{
    return m_text;
}
