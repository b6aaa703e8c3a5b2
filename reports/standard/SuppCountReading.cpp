#include "reports/options/ReportOptions.h"
#include "reports/standard/DiagnosticFields.h"
#include "reports/standard/SuppCount.h"

#include "postanalysis.h"

#include <charconv>
#include <string_view>

namespace {

void countSuppressedDiagnostic(P_Diagnostic* diagnostic, bool repeated, bool suppressed)
{
    if (!suppressed || repeated)
        return;
    int const number = diagnosticNumber(diagnostic);
    char const* const file = diagnosticFile(diagnostic);
    if (file == nullptr)
        return;
    if (!ReportOptions::getOptions().isQualified(number))
        return;
    U_String const rendered = diagnosticText(diagnostic, "%l");
    std::string_view text(rendered);
    std::size_t const start = text.find_first_not_of(" \t\n\v\f\r");
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    int line = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), line).ec != std::errc())
        line = 0;
    SuppCount::countSuppressed(static_cast<unsigned>(number), file, static_cast<unsigned>(line));
}

}  // namespace

void SuppCount::suppCountSetup()
{
    PI_configureOnDiagnosticSuppressed(countSuppressedDiagnostic);
}
