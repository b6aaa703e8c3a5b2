#pragma once

#include "foundation/U_Exception.h"

// Failures of the binary record layer. The reading kinds compose their text at construction into
// one class-wide buffer: what() of any object reports the most recent construction of its class.

// "Problems writing binary file.": a record that has no form in the file, or a writer without a
// file. A write that failed names the file and the cause as well:
// "Problems writing binary file '<name>' (<cause>).".
class R_WritingException : public U_UserException {
public:
    R_WritingException() = default;
    R_WritingException(U_String const& filename, int errorNumber);
    ~R_WritingException() override;
    char const* what() const noexcept override;

private:
    U_String m_text;
};

class R_ReadingException : public U_UserException {
public:
    R_ReadingException() = default;
    ~R_ReadingException() override;
    char const* what() const noexcept override;
};

class R_ReadingReadException : public R_ReadingException {
public:
    explicit R_ReadingReadException(int errorNumber);
    ~R_ReadingReadException() override;
    char const* what() const noexcept override;

protected:
    // For the kinds that report their own text and leave this class's text alone.
    R_ReadingReadException() = default;

private:
    static U_String m_str;
};

class R_ReadingEOFException : public R_ReadingException {
public:
    explicit R_ReadingEOFException(int errorNumber);
    ~R_ReadingEOFException() override;
    char const* what() const noexcept override;

private:
    static U_String m_str;
};

// Data that no writer produces: a negative or absurd count or length, an index out of sequence,
// a nesting too deep to follow. The file is refused as if it had been cut short there, and the
// text names the file, so that the report of a damaged file says which one.
class R_ReadingCorruptException : public R_ReadingReadException {
public:
    R_ReadingCorruptException(U_String const& filename, char const* reason);
    ~R_ReadingCorruptException() override;
    char const* what() const noexcept override;

private:
    static U_String m_str;
};
