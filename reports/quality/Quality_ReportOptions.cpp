#include "reports/quality/Quality_ReportOptions.h"

Quality_ReportOptions::Quality_ReportOptions() : m_barStyle(BarStyles::Diamond) {}

Quality_ReportOptions::~Quality_ReportOptions() = default;

bool Quality_ReportOptions::getBarStyle() const
{
    return m_barStyle != BarStyles::Bar;
}

void Quality_ReportOptions::setBarStyle(BarStyles style)
{
    m_barStyle = style;
}
