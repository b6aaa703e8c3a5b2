#pragma once

#include "foundation/U_String.h"

// The Compliance report's settings. A fresh set lists every file and group in full.
class Comply_ReportOptions {
public:
    // The group of the Compliance settings and the report type that selects the report.
    static U_String const OPTION_KEY;

    Comply_ReportOptions() = default;
    ~Comply_ReportOptions() = default;
    Comply_ReportOptions(Comply_ReportOptions const&) = delete;
    Comply_ReportOptions& operator=(Comply_ReportOptions const&) = delete;

    bool getTopTenOnly() const { return m_topTenOnly; }
    bool getHideClean() const { return m_hideClean; }

private:
    bool m_topTenOnly = false;
    bool m_hideClean = false;
};
