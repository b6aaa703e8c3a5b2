#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

#include "foundation/U_String.h"
#include "frame/KX_String.h"
#include "i18n/ExtendedCharEncoding.h"

class C_CmdArgParser;
struct OpenViaFiles;

// Hands the words of a parser out as a text stream, one word per line, so that option kinds
// read their value words with getline. Via and list files are pushed on the same parser.
class C_CmdArgStreamBuffer : public std::basic_streambuf<char> {
public:
    // How many distinct via and list files may be open inside one another.
    static constexpr std::size_t maxViaDepth = 64;

    C_CmdArgStreamBuffer(C_CmdArgParser* parser, ExtendedCharEncoding encoding,
                         KX_String const& temporaryDirectory);
    ~C_CmdArgStreamBuffer() override;

    // Pushes a file source over the file, read before the rest of the current source. Throws
    // C_InvalidViaException with the name when the file is being read already (it names itself,
    // directly or through others), when maxViaDepth via files are open already, or when the
    // file cannot be opened.
    void openViaFile(U_String const& file);

protected:
    int_type underflow() override;

private:
    static constexpr std::size_t putbackSize = 4;
    static constexpr std::size_t bufferSize = 6;

    char m_buffer[putbackSize + bufferSize] = {};
    C_CmdArgParser* m_parser;
    ExtendedCharEncoding m_encoding;
    KX_String m_temporaryDirectory;
    U_String m_line;
    unsigned int m_handedOut = 0;
    // Shared with the via sources, which may outlive the buffer on the parser's stack.
    std::shared_ptr<OpenViaFiles> m_openViaFiles;
};
