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
// kinds that do not override what() report the most recent text. Each object keeps a share of the
// text it last reported, so a pointer returned by what() stays valid while the object lives even
// when a later exception replaces the class-wide text.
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
    static void setCause(std::string_view text) noexcept;
    mutable Text m_reported;
};
