#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

#include "M_InputFerrin.h"
#include "anlsrslt/diagnostics/DiagnosticsTestSupport.h"
#include "files/R_Reader.h"
#include "files/R_Writer.h"
#include "frame/KX_String.h"
#include "support/TestFiles.h"

namespace errtest {

using diagtest::at;

// The bytes of a file, written out: big-endian integers, length-prefixed texts.
inline std::string be(std::int64_t value)
{
    auto const bits = static_cast<std::uint32_t>(value);
    return std::string{static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                       static_cast<char>(bits >> 8), static_cast<char>(bits)};
}

inline std::string byte(int value)
{
    return std::string(1, static_cast<char>(value));
}

inline std::string str(std::string const& text)
{
    return be(static_cast<std::int64_t>(text.size())) + text;
}

// A text as the older writer stores it: the length counts a closing NUL.
inline std::string str2(std::string const& text)
{
    return be(static_cast<std::int64_t>(text.size() + 1)) + text + std::string(1, '\0');
}

// A file name on its first use in a run: index, real path, normalised name.
inline std::string newFile(int index, std::string const& path)
{
    return be(index) + str(path) + str(path);
}

// A plain location on its first use: index, file, line, column, no history.
inline std::string newLocation(int index, std::string const& file, int line, int column)
{
    return be(index) + file + be(line) + be(column) + byte(0);
}

inline std::string header(int id)
{
    return be(id) + be(0);
}

inline std::string sessionStart()
{
    return byte(1) + be(0);
}

// The printable form of bytes, for messages that show where two files differ.
inline std::string hex(std::string const& bytes)
{
    static char const digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
        text += ' ';
    }
    return text;
}

inline KX_String kx(std::string const& text)
{
    return KX_String(U_String(text));
}

// Reads a file made of the given bytes.
inline U_BPtr<M_InputFerrin> readBytes(xantest::TempDir const& dir, std::string const& bytes,
                                       std::string const& source = "main.c")
{
    std::string const path = dir.file("in.c.err");
    // A new file each time: rewriting a truncated file makes some file systems write it out
    // at once, which would slow the many readings of the mutation test.
    std::remove(path.c_str());
    xantest::writeFile(path, bytes);
    return M_InputFerrin::openForSourceFileWithErrorFile(kx(source), kx(path));
}

// The bytes that the writing function leaves in a new file.
inline std::string written(std::function<void(R_Writer const&)> const& write)
{
    xantest::TempDir dir;
    R_Writer writer(dir.file("out"));
    EXPECT_TRUE(writer.open());
    write(writer);
    EXPECT_TRUE(writer.close());
    return xantest::readFile(dir.file("out"));
}

// A reader over a file of the given bytes, kept with its directory.
struct ReaderOver {
    explicit ReaderOver(std::string const& bytes) : reader(dir.file("in"))
    {
        xantest::writeFile(dir.file("in"), bytes);
        EXPECT_TRUE(reader.open());
    }
    xantest::TempDir dir;
    R_Reader reader;
};

// An entity whose name forms all differ, so that a test sees which one was taken.
class FourNames final : public U_EntityDisplayName {
public:
    explicit FourNames(std::string base) : m_base(std::move(base)) {}
    U_String getName() const override { return m_base + "-plain"; }
    U_String getQualName() const override { return m_base + "-qual"; }
    U_String getAliasName() const override { return m_base + "-alias"; }
    U_String getQualAliasName() const override { return m_base + "-qualalias"; }
    U_String getOtherName() const override { return m_base + "-other"; }

private:
    std::string m_base;
};

}  // namespace errtest
