#pragma once

#include "reports/writer/BarStyles.h"

// The Quality report's settings. So far only the mark of its bar chart.
class Quality_ReportOptions {
public:
    Quality_ReportOptions();
    virtual ~Quality_ReportOptions();

    // True for diamonds (the default), false for bars.
    bool getBarStyle() const;
    void setBarStyle(BarStyles style);

private:
    BarStyles m_barStyle;
};
