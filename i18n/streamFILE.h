#pragma once

#include "foundation/U_ErrorText.h"

#include <cerrno>
#include <cstdio>
#include <streambuf>

// A stream buffer that hands every character to a stdio stream it does not own, so that a
// standard output stream can write into a caller's FILE*. A block written at once goes in one
// call: a converted file reaches its copy by blocks, not a call per byte.
class streamFILE : public std::streambuf {
public:
    explicit streamFILE(std::FILE* file) : m_file(file) {}

    // The errno of the first write that failed, taken then: the output stream over the buffer
    // only goes bad. 0 while none failed.
    int cause() const { return m_cause; }

    // The character written, or end-of-file when there is no file or the write failed, so that
    // the output stream over the buffer sees the failure.
    static int_type put(std::FILE* file, int_type ch)
    {
        if (file == nullptr || traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::eof();
        if (std::fputc(ch, file) == EOF)
            return traits_type::eof();
        return ch;
    }

protected:
    int_type overflow(int_type ch) override
    {
        int_type const written = put(m_file, ch);
        noteFailure(m_file != nullptr && !traits_type::eq_int_type(ch, traits_type::eof()) &&
                    traits_type::eq_int_type(written, traits_type::eof()));
        return written;
    }
    // The count that reached the file; a short count makes the output stream fail.
    std::streamsize xsputn(char_type const* text, std::streamsize count) override
    {
        if (m_file == nullptr || count <= 0)
            return 0;
        auto const written = static_cast<std::streamsize>(
            std::fwrite(text, 1, static_cast<std::size_t>(count), m_file));
        noteFailure(written != count);
        return written;
    }

private:
    void noteFailure(bool failed)
    {
        if (failed && m_cause == 0)
            m_cause = U_FailureCause(errno);
    }

    std::FILE* m_file;
    int m_cause = 0;
};
