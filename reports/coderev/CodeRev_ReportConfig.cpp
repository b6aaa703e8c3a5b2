/*
 * Builds the Code Review settings. The constructor gives each setting its name and fills the
 * metric-code table. Each default function replaces one metric list with the default codes of its
 * kind.
 */
#include "reports/coderev/CodeRev_ReportConfig.h"

#include "reports/options/MetricCodes.h"

U_String const CodeRev_ReportConfig::OPTION_KEY = "Code Review Report";

CodeRev_ReportConfig::CodeRev_ReportConfig()
    : m_classMetricOption("class_metric"),
      m_functionMetricOption("function_metric"),
      m_fileMetricOption("file_metric"),
      m_projectMetricOption("project_metric"),
      m_noStructureOption("no_structure"),
      m_noIncludesOption("no_includes"),
      m_noBaseofOption("no_baseof"),
      m_noByrefOption("no_byref"),
      m_noByvalOption("no_byval"),
      m_noByptrOption("no_byptr"),
      m_noCallsOption("no_calls")
{
    MetricCodes::fillTable(m_allMetrics);
}

CodeRev_ReportConfig::~CodeRev_ReportConfig() = default;

// The list is cleared first, so codes appended by earlier settings of the same name are dropped
// rather than kept ahead of the defaults.
void CodeRev_ReportConfig::defaultClassMetrics()
{
    m_classMetrics.clear();
    MetricCodes::appendDefaultClassMetrics(m_classMetrics);
}

void CodeRev_ReportConfig::defaultFunctionMetrics()
{
    m_funcMetrics.clear();
    MetricCodes::appendDefaultFunctionMetrics(m_funcMetrics);
}

void CodeRev_ReportConfig::defaultFileMetrics()
{
    m_fileMetrics.clear();
    MetricCodes::appendDefaultFileMetrics(m_fileMetrics);
}

void CodeRev_ReportConfig::defaultProjectMetrics()
{
    m_projectMetrics.clear();
    MetricCodes::appendDefaultProjectMetrics(m_projectMetrics);
}
