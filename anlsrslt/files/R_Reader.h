#pragma once

#include <cstdio>

#include "files/R_Tables.h"
#include "foundation/U_String.h"

// A binary record file being read through one stdio stream with a large buffer, with a one-byte
// look-ahead that decides where the file ends.
class R_BasicReader {
public:
    explicit R_BasicReader(U_String const& filename);
    ~R_BasicReader();
    R_BasicReader(R_BasicReader const&) = delete;
    R_BasicReader& operator=(R_BasicReader const&) = delete;

    bool open();
    bool open(long offset);
    bool close();
    // Delivers exactly size bytes or throws R_ReadingReadException.
    void read(void* buffer, unsigned int size) const;
    void skip(unsigned long long size) const;
    bool eof() const;
    long getPos() const;
    // The bytes still to be read, a held look-ahead byte included; -1 when the file's size is
    // not known (not a regular file).
    long long remaining() const;
    U_String const& getFilename() const { return m_filename; }

private:
    U_String m_filename;
    std::FILE* m_file = nullptr;
    mutable bool m_lookAheadHeld = false;
    mutable unsigned char m_lookAhead = 0;
    // Bytes taken from the file since it was opened, counted here so that the bounds checks
    // need no system call.
    mutable unsigned long long m_taken = 0;
    long long m_size = -1;
};

// Opens a regular file for binary reading, or gives null with errno set. A pipe, a device or a
// directory named as a diagnostic file would hold the run or never end; they are refused
// (EINVAL) without waiting for a writer.
std::FILE* R_openRegularFile(char const* path);

class R_Reader : public R_BasicReader {
public:
    explicit R_Reader(U_String const& filename);
    ~R_Reader();

    void resetData();
    U_XPtr<R_ReaderData> const& getData() const { return m_data; }

private:
    U_XPtr<R_ReaderData> m_data;
};

R_ReaderUtilData& R_getReaderUtilData(R_Reader const& reader);

// How deep message lists and locations may nest in a file that is read.
inline constexpr int R_MAX_NESTING = 256;

// Counts one level of nesting for its lifetime; a level beyond R_MAX_NESTING refuses the file.
class R_NestingLevel {
public:
    explicit R_NestingLevel(R_Reader const& reader);
    ~R_NestingLevel();
    R_NestingLevel(R_NestingLevel const&) = delete;
    R_NestingLevel& operator=(R_NestingLevel const&) = delete;

private:
    int& m_depth;
};

// Refuses the file with a text that names it.
[[noreturn]] void R_refuse(R_BasicReader const& reader, char const* reason);

// A count of items read from the file: negative, or larger than the bytes left could hold at
// minItemSize bytes each, refuses the file.
int R_checkCount(R_BasicReader const& reader, int count, int minItemSize, char const* what);

unsigned char R_readByte(R_BasicReader const& reader);
bool R_readBool(R_BasicReader const& reader);
int R_readInt(R_BasicReader const& reader);
U_String R_readString(R_BasicReader const& reader);
U_Identifier R_readIdentifier(R_Reader const& reader);
U_Filename R_readFilename(R_Reader const& reader);
