/*
 * Defines the general report options and the process-wide accessors that make each report's option
 * set once, on first use. A fresh RepOpt starts with the general key as its report type and with
 * the default metric lists. The report-type predicates compare that string with each report's key.
 * The first time a set is made, madeOnce records its key, and madeSets returns those keys in the
 * order the sets were made.
 */
#include "reports/options/ReportOptions.h"

#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/comply/Comply_ReportOptions.h"
#include "reports/options/MetricCodes.h"
#include "reports/quality/Quality_ReportOptions.h"
#include "reports/supprep/SuppRep_ReportOptions.h"

U_String const ReportOptions::RepOpt::OPTION_KEY = "General Report";

// Because the type starts at the general key, getIsGenReportType stays true until parseOptions
// takes another value.
ReportOptions::RepOpt::RepOpt() : m_reportType(OPTION_KEY)
{
    MetricCodes::fillTable(m_allMetrics);
    MetricCodes::appendDefaultClassMetrics(m_classMetrics);
    MetricCodes::appendDefaultFileMetrics(m_fileMetrics);
    MetricCodes::appendDefaultFunctionMetrics(m_functionMetrics);
    MetricCodes::appendDefaultProjectMetrics(m_projectMetrics);
}

bool ReportOptions::RepOpt::getIsGenReportType() const
{
    return m_reportType == OPTION_KEY;
}

bool ReportOptions::RepOpt::getIsCodeRevReportType() const
{
    return m_reportType == CodeRev_ReportConfig::OPTION_KEY;
}

bool ReportOptions::RepOpt::getIsComplyReportType() const
{
    return m_reportType == Comply_ReportOptions::OPTION_KEY;
}

bool ReportOptions::RepOpt::getIsQualityReportType() const
{
    return m_reportType == Quality_ReportOptions::OPTION_KEY;
}

bool ReportOptions::RepOpt::getIsSuppRepReportType() const
{
    return m_reportType == SuppRep_ReportOptions::OPTION_KEY;
}

bool ReportOptions::RepOpt::getIsNonSpecificReportType() const
{
    // The general key itself counts as non-specific, so it is true together with
    // getIsGenReportType. A type that matches no key at all also counts as non-specific.
    return !getIsCodeRevReportType() && !getIsComplyReportType() && !getIsQualityReportType() &&
           !getIsSuppRepReportType();
}

bool ReportOptions::RepOpt::isQualified(int number) const
{
    // The name decides, not whether the file could be read: a named file that gave no number
    // qualifies nothing.
    if (m_qualMessFile.empty())
        return true;
    return m_qualified.contains(number);
}

void ReportOptions::RepOpt::appendMetrics(std::vector<U_String> const& codes,
                                          std::vector<U_String>& lines) const
{
    MetricCodes::appendListing(m_allMetrics, codes, lines);
}

std::vector<U_String> ReportOptions::RepOpt::dumpSettings() const
{
    std::vector<U_String> lines;
    MetricCodes::appendListings(m_allMetrics, m_classMetrics, m_fileMetrics, m_functionMetrics,
                                m_projectMetrics, lines);
    lines.push_back("Report Type: " + m_reportType);
    // The blank stays when no file is named: the line then ends in it.
    lines.push_back("Qual Mess File: " + m_qualMessFile);
    return lines;
}

char const* ReportOptions::RepOpt::getBoolStr(bool flag)
{
    return flag ? "true" : "false";
}

std::ostream& ReportOptions::RepOpt::printStr(std::ostream& out, U_String const& text)
{
    // An empty text prints as escaped angle-bracket markup. Each call flushes the stream.
    if (text.empty())
        out << "&lt;not set&gt;";
    else
        out << text;
    out << '\n';
    out.flush();
    return out;
}

namespace {

// The vector is a function-local static, so it exists whenever it is first used, even while
// another static is being constructed.
std::vector<U_String const*>& madeKeys()
{
    static std::vector<U_String const*> keys;
    return keys;
}

// The one object of an option set. A constructor that throws leaves no object, so the next call
// tries again; a made object is destroyed at exit before the sets made earlier.
template <typename Options>
Options& madeOnce(U_String const& key)
{
    // Calling madeKeys first constructs its vector before the options object. Statics are
    // destroyed in reverse order of construction, so the vector outlives every option set at exit.
    madeKeys();
    static Options options;
    // This runs once per Options type, only after options was made. A constructor that throws
    // never reaches it, so no key is recorded for a failed set.
    static bool const noted = (madeKeys().push_back(&key), true);
    (void)noted;
    return options;
}

}  // namespace

ReportOptions::RepOpt& ReportOptions::getOptions()
{
    return madeOnce<RepOpt>(RepOpt::OPTION_KEY);
}

CodeRev_ReportConfig& ReportOptions::codeRev_getOptions()
{
    return madeOnce<CodeRev_ReportConfig>(CodeRev_ReportConfig::OPTION_KEY);
}

Comply_ReportOptions& ReportOptions::comply_getOptions()
{
    return madeOnce<Comply_ReportOptions>(Comply_ReportOptions::OPTION_KEY);
}

Quality_ReportOptions& ReportOptions::quality_getOptions()
{
    return madeOnce<Quality_ReportOptions>(Quality_ReportOptions::OPTION_KEY);
}

SuppRep_ReportOptions& ReportOptions::suppRep_getOptions()
{
    return madeOnce<SuppRep_ReportOptions>(SuppRep_ReportOptions::OPTION_KEY);
}

bool& ReportOptions::getUserMessFile()
{
    // Callers set the flag by assigning through the returned reference.
    static bool userMessFile = false;
    return userMessFile;
}

std::vector<U_String const*> const& ReportOptions::madeSets()
{
    return madeKeys();
}
