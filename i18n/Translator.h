#pragma once

#include "i18n/ExtendedCharEncoding.h"

// The encoding of the file that a derived file translator reads or writes.
class Translator {
public:
    explicit Translator(ExtendedCharEncoding const& encoding) : m_encoding(encoding) {}

    ExtendedCharEncoding getEncoding() const { return m_encoding; }
    void setEncoding(ExtendedCharEncoding const& encoding) { m_encoding = encoding; }
    // True when the file's bytes are the internal text as they are: a plain or EUC-JP file, or a
    // UTF-8 one while the internal text is UTF-8 too.
    bool takesBytesAsTheyAre() const;

private:
    ExtendedCharEncoding m_encoding;
};
