#include "reports/supprep/SuppRep_ReportOptions.h"

U_String const SuppRep_ReportOptions::OPTION_KEY = "Suppression Report";

SuppRep_ReportOptions::SuppRep_ReportOptions()
    : m_topTenOption("top_ten"), m_detailsOption("details")
{
}

SuppRep_ReportOptions::~SuppRep_ReportOptions() = default;
