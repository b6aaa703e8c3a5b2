/*
 * Builds a fresh Quality settings set: the setting names are fixed here and the metric-code table
 * is filled, while the lists, flags and bar style keep their in-class defaults.
 */
#include "reports/quality/Quality_ReportOptions.h"

#include "reports/options/MetricCodes.h"

U_String const Quality_ReportOptions::OPTION_KEY = "Quality Report";

Quality_ReportOptions::Quality_ReportOptions()
    : m_classMetricsOption("class_metrics"),
      m_functionMetricsOption("function_metrics"),
      m_fileMetricsOption("file_metrics"),
      m_projectMetricsOption("project_metrics"),
      m_fullNameOption("full_name"),
      m_barStyleOption("bar_style")
{
    MetricCodes::fillTable(m_allMetrics);
}

Quality_ReportOptions::~Quality_ReportOptions() = default;

bool Quality_ReportOptions::getBarStyle() const
{
    // Every style but Bar reads as true, meaning diamonds.
    return m_barStyle != BarStyles::Bar;
}

void Quality_ReportOptions::setBarStyle(BarStyles style)
{
    m_barStyle = style;
}
