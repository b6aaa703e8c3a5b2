#pragma once

#include "foundation/U_String.h"

#include <exception>
#include <iosfwd>
#include <memory>
#include <string_view>

class U_Exception : public std::exception {
public:
    ~U_Exception() override;
    char const* what() const noexcept override;
};

class U_AssertException : public U_Exception {
public:
    ~U_AssertException() override;
};

// Every construction of a user exception, of any kind, replaces one class-wide text, and the
// kinds that do not override what() report the most recent text. Each object keeps a share of
// every text it has reported, so a pointer returned by what() stays valid while the object lives,
// even when a later exception replaces the class-wide text and what() is asked again.
class U_UserException : public U_Exception {
public:
    U_UserException() noexcept;
    explicit U_UserException(U_String const& message) noexcept;
    ~U_UserException() override;

    char const* what() const noexcept override;
    virtual void print(std::ostream& out) const;

protected:
    using Text = std::shared_ptr<U_String const>;
    static Text m_cause;

private:
    // A reported text, linked to the one reported before it; copies of an exception share them.
    struct Reported {
        Text text;
        std::shared_ptr<Reported const> earlier;
    };

    static void setCause(std::string_view text) noexcept;
    mutable std::shared_ptr<Reported const> m_reported;
};

// A failure after which the run ends with a status of its own rather than the status of its
// kind: a report file that cannot be created or written ends the run with 10. The driver writes
// the text and a line feed on standard error and returns the status.
class U_StatusException : public U_UserException {
public:
    // The status of a run whose report file, or a file it writes on the way, cannot be created or
    // written, or whose input file fails part way through its reading.
    static constexpr int fileFailure = 10;

    U_StatusException(int status, U_String message);
    // An input file that opened but whose reading failed: what was read of it is no shorter file,
    // so the run ends on it with the cause, the errno of the failed read (EIO where it was lost).
    static U_StatusException cannotRead(U_String const& name, int errorNumber);
    // Its text, "Cannot read file: '<name>' (<cause>).", also for a reader that reports such a
    // failure and lets the run go on; every read failure is told with a cause.
    static U_String cannotReadText(U_String const& name, int errorNumber);
    // The failures of a file that the run writes, with the status fileFailure: "cannot open file"
    // and the path when it cannot be created, "cannot write file", the path and the system's
    // reason (errno's text) when what was written did not reach it.
    static U_StatusException cannotOpen(U_String const& path);
    static U_StatusException cannotWrite(U_String const& path, int error);
    ~U_StatusException() override;

    char const* what() const noexcept override;
    int getStatus() const;

private:
    int m_status;
    U_String m_message;
};
