#include "reports/comply/Comply_ReportOptions.h"

U_String const Comply_ReportOptions::OPTION_KEY = "Compliance Report";
