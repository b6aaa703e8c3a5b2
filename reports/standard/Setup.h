#pragma once

#include "P_Driver.h"

class C_CmdArgs;

// The set-up of a quorvex run: the report options, the counting callbacks, the data requests
// and the end callback that writes the reports. Called once, before the first result file.
// Only what the sections of the chosen report type read is asked of the reading layer.
void setup_checks(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type);

// The set-up as a general report's run makes it, asking for the whole model whatever the report
// type: what a report type's sections are checked against. The program never calls it.
void setupEveryNeed(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type);

// The on-all-define callback: its registration alone has the define records read.
void ignoreAllDefines();

// Forgets what the report data counted and listed in an earlier run of the same process, so
// that a test or the fuzzer that runs the program several times starts each run as a fresh
// process does. The program itself runs once and never calls it.
void resetReportData();
