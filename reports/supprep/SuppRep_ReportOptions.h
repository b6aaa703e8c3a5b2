#pragma once

#include "foundation/U_String.h"

// The Suppression report's settings. A fresh set has the top-ten lists off and no level of
// detail yet: reading the settings always gives it one.
class SuppRep_ReportOptions {
public:
    // The group of the Suppression settings and the report type that selects the report.
    static U_String const OPTION_KEY;

    SuppRep_ReportOptions();
    virtual ~SuppRep_ReportOptions();
    SuppRep_ReportOptions(SuppRep_ReportOptions const&) = delete;
    SuppRep_ReportOptions& operator=(SuppRep_ReportOptions const&) = delete;

    bool getTopTen() const { return m_topTen; }
    // 0 until the settings are read.
    int getDetails() const { return m_details; }

private:
    bool m_topTen = false;
    int m_details = 0;
    U_String m_topTenOption;
    U_String m_detailsOption;
};
