#include "files/R_Writer.h"

#include <sys/stat.h>
#include <cstring>

#include "files/R_Exception.h"

U_XPtr<R_WriterData> R_createWriterData()
{
    return U_XPtr<R_WriterData>(new R_WriterData);
}

R_BasicWriter::R_BasicWriter(U_String const& filename) : m_filename(filename) {}

R_BasicWriter::~R_BasicWriter() = default;

bool R_BasicWriter::open()
{
    m_file = std::fopen(m_filename.c_str(), "wb");
    return m_file != nullptr;
}

bool R_BasicWriter::append()
{
    m_file = std::fopen(m_filename.c_str(), "ab");
    return m_file != nullptr;
}

bool R_BasicWriter::close()
{
    if (!m_file) {
        return false;
    }
    bool const closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed;
}

long long R_BasicWriter::fileSize() const
{
    struct stat status;
    if (!m_file || fstat(fileno(m_file), &status) != 0) {
        return -1;
    }
    return status.st_size;
}

void R_BasicWriter::write(void const* bytes, int size) const
{
    if (size <= 0) {
        return;
    }
    if (!m_file || std::fwrite(bytes, 1, static_cast<std::size_t>(size), m_file) !=
                       static_cast<std::size_t>(size)) {
        throw R_WritingException();
    }
}

R_Writer::R_Writer(U_String const& filename) : R_BasicWriter(filename), m_data(R_createWriterData())
{
}

R_Writer::~R_Writer() = default;

R_WriterData& R_getWriterUtilData(R_Writer const& writer)
{
    return *writer.getData();
}

void R_writeByte(R_BasicWriter const& writer, unsigned char value)
{
    writer.write(&value, 1);
}

void R_writeBool(R_BasicWriter const& writer, bool value)
{
    R_writeByte(writer, value ? 1 : 0);
}

void R_writeInt(R_BasicWriter const& writer, int value)
{
    unsigned int const bits = static_cast<unsigned int>(value);
    unsigned char const bytes[4] = {
        static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
        static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    writer.write(bytes, 4);
}

void R_writeString(R_BasicWriter const& writer, char const* text, int size)
{
    R_writeInt(writer, size);
    writer.write(text, size);
}

void R_writeString(R_BasicWriter const& writer, U_String const& text)
{
    R_writeString(writer, text.data(), static_cast<int>(text.size()));
}

void R_writeString(R_BasicWriter const& writer, char const* text)
{
    R_writeString(writer, text, static_cast<int>(std::strlen(text)));
}

void R_writeIdentifier(R_Writer const& writer, U_Identifier const& identifier)
{
    R_WriterIdentData& table = R_getWriterUtilData(writer).ident;
    auto const [entry, isNew] = table.indices.try_emplace(identifier.c_str(), table.next);
    R_writeInt(writer, entry->second);
    if (isNew) {
        ++table.next;
        R_writeString(writer, identifier.isSet() ? identifier.c_str() : "");
    }
}

void R_writeFilename(R_Writer const& writer, U_Filename const& file)
{
    R_WriterFilenameData& table = R_getWriterUtilData(writer).filename;
    auto const [entry, isNew] =
        table.indices.try_emplace(file.getRealPath().getHandle(), table.next);
    R_writeInt(writer, entry->second);
    if (isNew) {
        ++table.next;
        R_writeString(writer, file.getRealPath().str());
        R_writeString(writer, file.getNormalisedName().str());
    }
}
