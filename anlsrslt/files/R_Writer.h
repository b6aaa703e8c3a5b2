#pragma once

#include <cstdio>

#include "files/R_Tables.h"
#include "foundation/U_String.h"

// A binary record file being written through one buffered stdio stream.
class R_BasicWriter {
public:
    explicit R_BasicWriter(U_String const& filename);
    // The owner closes the file before; the destructor releases the name only.
    ~R_BasicWriter();
    R_BasicWriter(R_BasicWriter const&) = delete;
    R_BasicWriter& operator=(R_BasicWriter const&) = delete;

    bool open();
    bool append();
    // True only when a file was open and closing it, buffered bytes included, succeeded.
    bool close();
    bool isOpen() const { return m_file != nullptr; }
    // The size of the open file as the system knows it (bytes still buffered not counted);
    // -1 when it cannot be told.
    long long fileSize() const;
    void write(void const* bytes, int size) const;
    U_String const& getFilename() const { return m_filename; }

private:
    U_String m_filename;
    std::FILE* m_file = nullptr;
};

// A writer with its index tables, which live exactly as long as the writer.
class R_Writer : public R_BasicWriter {
public:
    explicit R_Writer(U_String const& filename);
    ~R_Writer();

    U_XPtr<R_WriterData> const& getData() const { return m_data; }

private:
    U_XPtr<R_WriterData> m_data;
};

R_WriterData& R_getWriterUtilData(R_Writer const& writer);

void R_writeByte(R_BasicWriter const& writer, unsigned char value);
void R_writeBool(R_BasicWriter const& writer, bool value);
void R_writeInt(R_BasicWriter const& writer, int value);
void R_writeString(R_BasicWriter const& writer, U_String const& text);
void R_writeString(R_BasicWriter const& writer, char const* text);
void R_writeString(R_BasicWriter const& writer, char const* text, int size);
void R_writeIdentifier(R_Writer const& writer, U_Identifier const& identifier);
void R_writeFilename(R_Writer const& writer, U_Filename const& file);
