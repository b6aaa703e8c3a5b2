/*
 * Builds a failure message for a broken check and writes it to standard error, then to an optional
 * installed callback. The overload then either raises SIGABRT or throws U_AssertException.
 */
#include "foundation/U_DoAssert.h"

#include "foundation/U_Exception.h"

#include <csignal>
#include <iostream>

namespace {

// The single callback that U_DoWarning passes each message to after writing it; null means none.
void (*auxillaryAssertMessage)(U_String const&) = nullptr;

void replaceAll(U_String& text, U_String const& marker, U_String const& replacement)
{
    // The search resumes where the replacement begins; because neither replacement contains its
    // marker, each occurrence is replaced once and the loop ends.
    for (auto p = text.find(marker); p != U_String::npos; p = text.find(marker, p)) {
        text.replace(p, marker.size(), replacement);
    }
}

char const* orEmpty(char const* text)
{
    // Null arguments become empty text so that the message can still be built.
    return text ? text : "";
}

}  // namespace

U_String U_expandAssertMarkers(U_String text)
{
    // Every line-break marker goes before any tab marker, so a long expression can lay itself
    // out over several indented lines.
    replaceAll(text, "<NL>", "   \n");
    replaceAll(text, "<TB>", "   \t");
    return text;
}

void U_DoWarning(char const* file, int line, char const* kind, char const* text) noexcept
{
    U_String const message = U_String(orEmpty(kind)) + " at " + orEmpty(file) + ":" +
                             std::to_string(line) + ": Assertion '" +
                             U_expandAssertMarkers(orEmpty(text)) + "' failed.";
    // std::endl flushes, so the message is out before a following abort.
    std::cerr << message << std::endl;
    if (auxillaryAssertMessage) {
        auxillaryAssertMessage(message);
    }
}

void U_DoAssert(char const* file, int line, char const* expression, bool flag) noexcept
{
    // Both assert forms are the error forms with the kind fixed to "Assertion".
    U_DoError(file, line, "Assertion", expression, flag);
}

void U_DoAssert(char const* file, int line, char const* expression)
{
    U_DoError(file, line, "Assertion", expression);
}

void U_DoError(char const* file, int line, char const* kind, char const* text, bool) noexcept
{
    // The flag was meant to choose between stopping and throwing; every caller stops.
    U_DoWarning(file, line, kind, text);
    // If an installed SIGABRT handler returns, this function returns to its caller.
    std::raise(SIGABRT);
}

void U_DoError(char const* file, int line, char const* kind, char const* text)
{
    U_DoWarning(file, line, kind, text);
    // The message is written before the throw, so it appears even when the exception is caught.
    throw U_AssertException();
}

void U_setAuxillaryAssertMessageFunction(void (*callback)(U_String const&))
{
    // Replaces any callback installed earlier.
    auxillaryAssertMessage = callback;
}
