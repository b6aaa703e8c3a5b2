/*
 * Counts each suppressed diagnostic of a qualified message for the standard report. suppCountSetup
 * registers the callback with the reading layer. The callback drops unsuppressed and repeated
 * deliveries, reads the line from the rendered "%l" field, and passes message, file and line to
 * SuppCount::countSuppressed.
 */
#include "reports/options/ReportOptions.h"
#include "reports/standard/SuppCount.h"

#include "postanalysis.h"

#include <charconv>
#include <string_view>

namespace {

void countSuppressedDiagnostic(P_Diagnostic* diagnostic, bool repeated, bool suppressed)
{
    if (!suppressed || repeated)
        return;
    int const number = PI_getDiagnosticID(diagnostic);
    if (!ReportOptions::getOptions().isQualified(number))
        return;
    char const* const rendered = PI_getDiagnosticAsString(diagnostic, "%l");
    std::string_view text(rendered != nullptr ? rendered : "");
    // from_chars accepts no leading blanks, so they are cut first. Empty text, text without
    // leading digits, or digits out of range leave line at 0.
    std::size_t const start = text.find_first_not_of(" \t\n\v\f\r");
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    int line = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), line).ec != std::errc())
        line = 0;
    SuppCount::countSuppressed(static_cast<unsigned>(number), PI_getDiagnosticFilename(diagnostic),
                               static_cast<unsigned>(line));
}

}  // namespace

void SuppCount::suppCountSetup()
{
    PI_configureOnDiagnosticSuppressed(countSuppressedDiagnostic);
}
