#pragma once

#include <cstdio>
#include <streambuf>

// A stream buffer that hands every character to a stdio stream it does not own, so that a
// standard output stream can write into a caller's FILE*.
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

private:
    std::FILE* m_file;
};
