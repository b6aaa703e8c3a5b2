#pragma once

#include "i18n/ExtendedCharEncoding.h"
#include "i18n/InputFileTranslator.h"

#include <cstdio>
#include <streambuf>

// An input stream buffer over a translated file: the reader sees the internal encoding. Reads in
// blocks of 1024 bytes and keeps up to 10 characters for putting back across a refill. A read
// that fails throws U_StatusException::cannotRead: a stream over the buffer passes it on only
// with badbit among its exceptions.
class itranstreambuf : public std::streambuf {
public:
    itranstreambuf(ExtendedCharEncoding const& encoding, char const* name);
    ~itranstreambuf() override;

    bool is_open() const;

protected:
    int_type underflow() override;

private:
    static constexpr int putbackSize = 10;
    static constexpr int readSize = 1024;

    char m_buffer[putbackSize + readSize];
    InputFileTranslator m_translator;
    std::FILE* m_file = nullptr;
};
