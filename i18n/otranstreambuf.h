#pragma once

#include "i18n/ExtendedCharEncoding.h"
#include "i18n/OutputFileTranslator.h"

#include <cstdio>
#include <streambuf>

// An output stream buffer through which writers put internal text into a file of the local (or a
// given) encoding. Every character goes straight to the file's stdio buffer.
//
// Writers call finish() when they are done: it delivers the file and throws
// KX_TranslateFileOpenException when the target cannot be written. A buffer destroyed without
// finish() ends its file too, but can only keep the temporary file when that fails.
class otranstreambuf : public std::streambuf {
public:
    otranstreambuf(char const* name, OutputFileTranslator::Mode mode);
    otranstreambuf(ExtendedCharEncoding const& encoding, char const* name,
                   OutputFileTranslator::Mode mode);
    explicit otranstreambuf(std::FILE* target);
    ~otranstreambuf() override;

    bool is_open() const;
    void finish();

protected:
    int_type overflow(int_type ch) override;

private:
    OutputFileTranslator m_translator;
    std::FILE* m_file = nullptr;
    bool m_connected;
};
