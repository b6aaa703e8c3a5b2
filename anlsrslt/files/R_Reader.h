#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "files/R_Tables.h"
#include "foundation/U_String.h"

class M_AppendedFile;

// A binary record file being read through a large buffer of its own, taken from and given back
// to a pool so that a run over thousands of files allocates it once: every field is a copy out
// of the buffer, with a system call only per block. A one-byte look-ahead decides where the
// file ends. A file the run holds for appending is read through the run's descriptor.
class R_BasicReader {
public:
    explicit R_BasicReader(U_String const& filename);
    ~R_BasicReader();
    R_BasicReader(R_BasicReader const&) = delete;
    R_BasicReader& operator=(R_BasicReader const&) = delete;

    bool open();
    bool open(long offset);
    // Reads the given bytes, taken whole from the file beforehand, as if they were the file.
    // They must outlive the reading.
    void openBytes(std::string_view bytes);
    bool close();
    // Delivers exactly size bytes or throws R_ReadingReadException.
    void read(void* buffer, unsigned int size) const
    {
        // A reader not yet opened has no block to copy from, not even nothing.
        if (size == 0) {
            m_lookedAhead = false;
            return;
        }
        if (static_cast<std::size_t>(m_end - m_next) >= size) {
            std::memcpy(buffer, m_next, size);
            m_next += size;
            m_lookedAhead = false;
            return;
        }
        readSlow(static_cast<unsigned char*>(buffer), size);
    }
    void skip(unsigned long long size) const;
    bool eof() const;
    long getPos() const;
    // The bytes still to be read, a held look-ahead byte included; -1 when the file's size is
    // not known (not a regular file).
    long long remaining() const;
    // True once the data ran out inside a read, or a count or length asked for more bytes than
    // were left: the file was cut short there, rather than refused for what it holds.
    bool ranShort() const { return m_ranShort; }
    // Once the data ran out: the offset up to which the read, count or length needed it.
    unsigned long long wantedEnd() const { return m_wantedEnd; }
    // The errno of a read that failed, which is no end of the data: nothing tells where the file
    // would have ended. 0 while no read has failed.
    int failure() const { return m_failure; }
    // True while the file read is one the run holds for appending, read through its descriptor.
    bool readsAppendedFile() const { return m_appended != nullptr; }
    U_String const& getFilename() const { return m_filename; }

private:
    friend int R_checkCount(R_BasicReader const& reader, int count, int minItemSize,
                            char const* what);

    void readSlow(unsigned char* bytes, unsigned int size) const;
    void noteFailure() const;
    // Reads the next block after what is held; the bytes it added (0 at the end of the file,
    // -1 with errno set on an error).
    long refill() const;
    std::size_t delivered() const { return m_taken - static_cast<std::size_t>(m_end - m_next); }

    U_String m_filename;
    int m_descriptor = -1;
    // The file appended to whose descriptor is read, which stays open.
    std::shared_ptr<M_AppendedFile> m_appended;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    mutable char* m_next = nullptr;
    mutable char* m_end = nullptr;
    // True while the last thing asked was whether the file ends and it does not: the byte that
    // answered counts as taken from the file for its position.
    mutable bool m_lookedAhead = false;
    // Bytes taken from the file since it was opened (the offset it was opened at included),
    // counted here so that the bounds checks need no system call.
    mutable unsigned long long m_taken = 0;
    long long m_size = -1;
    // True when the buffer views the whole file, handed over as bytes.
    bool m_inMemory = false;
    mutable bool m_ranShort = false;
    mutable unsigned long long m_wantedEnd = 0;
    mutable int m_failure = 0;
};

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

// How deep message lists may nest in a file that is read. Locations are read without recursion
// and may nest as deep as the file is long.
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
