#include "postanalysis.h"
#include "reports/options/PersonSettingsListing.h"
#include "template_usage/OutputFormat.h"
#include "template_usage/ReportOptions.h"
#include "template_usage/ReportOptionsSection.h"

namespace tessamor {

namespace {

class WriterLineSink : public SettingsLineSink {
public:
    explicit WriterLineSink(OutputFormat* out) : m_out(out) {}
    void blockStart() override { m_out->verbatimStart(); }
    void line(U_String const& text) override { m_out->verbatimLine(text); }
    void blockEnd() override { m_out->verbatimEnd(); }

private:
    OutputFormat* m_out;
};

}  // namespace

void ReportOptionsSection::writePersonSettings(OutputFormat* out)
{
    WriterLineSink sink(out);
    // The report type's group and both option groups are listed by the report settings.
    PersonSettingsListing::write(
        sink, PI_getXanOutputPath(1),
        {Template_Usage_ReportConfig::OPTION_KEY, ReportOptions::RepOpt::OPTION_KEY, "wend"});
}

}  // namespace tessamor
