#pragma once

#include <cstdio>
#include <streambuf>

// A stream buffer that hands every character to a stdio stream it does not own, so that a
// standard output stream can write into a caller's FILE*. A block written at once goes in one
// call: a converted file reaches its copy by blocks, not a call per byte.
class streamFILE : public std::streambuf {
public:
    explicit streamFILE(std::FILE* file) : m_file(file) {}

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
    int_type overflow(int_type ch) override { return put(m_file, ch); }
    // The count that reached the file; a short count makes the output stream fail.
    std::streamsize xsputn(char_type const* text, std::streamsize count) override
    {
        if (m_file == nullptr || count <= 0)
            return 0;
        return static_cast<std::streamsize>(
            std::fwrite(text, 1, static_cast<std::size_t>(count), m_file));
    }

private:
    std::FILE* m_file;
};
