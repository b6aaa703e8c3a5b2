#pragma once

#include <iosfwd>

#include "foundation/U_Exception.h"

// Failures of the diagnostic files, one family so that a caller can catch them all. The kinds
// that compose a text from data build it at each what() into one buffer per class, valid until
// the next composition.
class M_ErrorFileException : public U_UserException {
public:
    M_ErrorFileException() = default;
    ~M_ErrorFileException() override;
    void print(std::ostream& out) const override;
};

#define M_ERROR_FILE_EXCEPTION(name)                \
    class name : public M_ErrorFileException {      \
    public:                                         \
        name() = default;                           \
        ~name() override;                           \
        char const* what() const noexcept override; \
    };
M_ERROR_FILE_EXCEPTION(M_BadIntReadException)
M_ERROR_FILE_EXCEPTION(M_BadTextReadException)
M_ERROR_FILE_EXCEPTION(M_BadIntWriteException)
M_ERROR_FILE_EXCEPTION(M_BadTextWriteException)
M_ERROR_FILE_EXCEPTION(M_BadInfoTypeException)
M_ERROR_FILE_EXCEPTION(M_HasListParameterException)
M_ERROR_FILE_EXCEPTION(M_EOFException)
#undef M_ERROR_FILE_EXCEPTION

// "Cannot write error file '<name>'.", with the system's reason before the full stop when the
// errno of the failure is given: "Cannot write error file '<name>' (<cause>).".
class M_BadFileOpenException : public M_ErrorFileException {
public:
    explicit M_BadFileOpenException(U_String const& filename, int errorNumber = 0);
    ~M_BadFileOpenException() override;
    char const* what() const noexcept override;

private:
    U_String m_filename;
    int m_errorNumber;
};

class M_BadErrorFileVersion : public M_ErrorFileException {
public:
    explicit M_BadErrorFileVersion(unsigned int version) : m_version(version) {}
    ~M_BadErrorFileVersion() override;
    char const* what() const noexcept override;

private:
    unsigned int m_version;
};

class M_BadVersionForAppendException : public M_ErrorFileException {
public:
    explicit M_BadVersionForAppendException(unsigned int version) : m_version(version) {}
    ~M_BadVersionForAppendException() override;
    char const* what() const noexcept override;

private:
    unsigned int m_version;
};
