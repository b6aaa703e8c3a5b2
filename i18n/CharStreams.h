#pragma once

#include "i18n/xstring.h"

#include <cstdio>
#include <memory>

// The byte streams that the Japanese converters read and write, so that one converter serves
// files and in-memory text alike.
class Source {
public:
    virtual ~Source();
    virtual void Close();
    // The next byte as 0..255, or -1 when the input has ended.
    virtual int Get() = 0;
    // Gives back the byte last taken.
    virtual void UnGet(char c) = 0;
};

class Destination {
public:
    virtual ~Destination();
    virtual void Close() const;
    virtual void PutInt(int value) = 0;
    virtual void PutChar(int c) = 0;
    virtual void PutString(xstring text) = 0;
};

// Reads a file opened by name, or one the caller holds open (from its start, by pread, which
// leaves the descriptor as it was). A file still open when the source goes is closed then, so an
// exception between Open and Close leaks no descriptor. A read that fails ends the input, as the
// end of the file would, but the source remembers it, so that a file cut short by a failure is
// reported instead of passing for a shorter file.
class FileSource : public Source {
public:
    FileSource() = default;
    FileSource(FileSource const&) = delete;
    FileSource& operator=(FileSource const&) = delete;
    ~FileSource() override;

    bool Open(xstring name);
    // The descriptor stays the caller's.
    bool Open(int descriptor);
    void Close() override;
    int Get() override;
    void UnGet(char c) override;
    // False once a read of the file opened last failed; the closing leaves it as it is.
    bool Good() const;
    // The errno of that failure, taken when it happened (EIO where it was lost); 0 while Good().
    int Cause() const;

private:
    bool refill();

    std::FILE* m_owned = nullptr;
    int m_descriptor = -1;
    long long m_offset = 0;
    std::unique_ptr<unsigned char[]> m_block;
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    bool m_atEnd = true;
    // The cause of the read that failed (EIO where its errno was lost): 0 while none has.
    int m_cause = 0;
};

// Writes a file opened by name, or a caller's stream after Connect. Remembers whether every
// write and the closing succeeded, so that a translated copy that did not reach the disk whole
// is reported instead of passing as written.
class FileDestination : public Destination {
public:
    FileDestination() = default;
    FileDestination(FileDestination const&) = delete;
    FileDestination& operator=(FileDestination const&) = delete;
    ~FileDestination() override;

    bool Open(xstring name);
    bool Connect(std::FILE* file);
    // Gives the caller's stream back, open and unflushed.
    void Disconnect() const;
    void Close() const override;
    void PutInt(int value) override;
    void PutChar(int c) override;
    void PutString(xstring text) override;
    // False once a write or the closing failed.
    bool Good() const;
    // The errno of the first failure, taken when it happened; 0 while Good() or when not known.
    int Cause() const;

private:
    void fail(int cause) const;

    mutable std::FILE* m_file = nullptr;
    mutable bool m_owned = false;
    mutable bool m_failed = false;
    mutable int m_cause = 0;
};

// Closes a stream written through stdio. False when a write or the closing failed; cause is then
// the closing's errno, or 0 when only an earlier write failed, whose errno is gone by now.
bool closeWritten(std::FILE* file, int& cause);

// Reads a text up to its first NUL byte.
class StringSource : public Source {
public:
    bool Open(xstring text);
    void Close() override;
    int Get() override;
    void UnGet(char c) override;

private:
    xstring m_text;
    unsigned m_position = 0;
};

// Collects the output in a string; the string it was opened with is never changed.
class StringDestination : public Destination {
public:
    bool Open(xstring text);
    void Close() const override;
    void PutInt(int value) override;
    void PutChar(int c) override;
    void PutString(xstring text) override;
    xstring const& Result() const;

private:
    xstring m_text;
};
