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
