#pragma once

#include "foundation/U_String.h"

#include <vector>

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

    // Reads the settings of the group OPTION_KEY in the order given, the last one of a name
    // winning; without a recognised detail setting the details follow the user message file:
    // by group when the run names one, else by message.
    void parseOptions(bool userMessFile);
    void setDefaultDetails(bool userMessFile);

    bool getTopTen() const { return m_topTen; }
    // 0 until the settings are read, then 1 none, 2 by message, 3 by group, 4 both.
    int getDetails() const { return m_details; }

    // The usage lines of the settings, on standard output.
    void showUsage() const;
    // The two settings as display lines: top ten, then the details.
    std::vector<U_String> dumpSettings() const;
    U_String detStr() const;
    static U_String yesNo(bool value);

private:
    bool m_topTen = false;
    int m_details = 0;
    U_String m_topTenOption;
    U_String m_detailsOption;
};
