#pragma once

#include "reports/options/PersonSettingsListing.h"
#include "reports/writer/OutputFormat.h"

// The settings listing written as a verbatim block of the report writer.
class OutputFormatLineSink : public SettingsLineSink {
public:
    explicit OutputFormatLineSink(OutputFormat* out) : m_out(out) {}
    void blockStart() override { m_out->verbatimStart(); }
    void line(U_String const& text) override { m_out->verbatimLine(text); }
    void blockEnd() override { m_out->verbatimEnd(); }

private:
    OutputFormat* m_out;
};
