#pragma once

#include <cstdlib>
#include <string>

namespace xantest {

// The C library's text for the error number in a process whose locale was set from
// LANG=language (by default this process's, as the code under test here has it): the C locale's
// text when language is null or names no installed locale. A message's expected cause is taken
// from here, so that a test passes on a machine with the locales it names as on one without them.
std::string causeText(int errorNumber, char const* language = std::getenv("LANG"));

}  // namespace xantest
