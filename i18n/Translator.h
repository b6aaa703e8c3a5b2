#pragma once

#include "i18n/ExtendedCharEncoding.h"

// The encoding of the file that a derived file translator reads or writes.
class Translator {
public:
    explicit Translator(ExtendedCharEncoding const& encoding) : m_encoding(encoding) {}

    ExtendedCharEncoding getEncoding() const { return m_encoding; }
    void setEncoding(ExtendedCharEncoding const& encoding) { m_encoding = encoding; }

private:
    ExtendedCharEncoding m_encoding;
};
