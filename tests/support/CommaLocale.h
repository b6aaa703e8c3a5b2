#pragma once

#include <string>

namespace xantest {

// A German locale, whose decimal point is a comma, compiled with localedef into a directory of
// the test's own: a case about the decimal comma then runs on a machine that has no such locale
// installed. Use it through LOCPATH=directory and LC_ALL=name (for this process too: glibc
// reads LOCPATH at each setlocale).
struct CommaLocale {
    std::string directory;
    std::string name;
    std::string error;  // why the locale could not be made; empty once it is made and checked
};

// Makes the locale under parent (which must exist) and checks that its decimal point is ','.
CommaLocale makeCommaLocale(std::string const& parent);

}  // namespace xantest
