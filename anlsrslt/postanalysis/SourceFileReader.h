#pragma once

#include "P_AnalysisRecords.h"
#include "P_Clients.h"
#include "frame/KX_Filename.h"

#include <set>

// The first reader of each pair: it reads no file, it announces the source record to the
// source clients and, with the debug keywords "log" and "log-file=", writes one log line per
// pair.
class SourceFileReader {
public:
    static void setup();
    static void cleanup();
    // 2 when no source client is registered (the record is not kept), else 0.
    static int processFile(int number, int total, KX_Filename const& source);
    static void configure(P_SourceClient::Function function);
    static void configureOnEnd(P_NoArgClient::Function function);
    static void processEnd();
    // Forgets the source and end clients.
    static void resetClients();
};

void P_configureOnSource(P_SourceClient::Function function);
void P_configureOnEndSources(P_NoArgClient::Function function);
bool P_isSourceCrossModuleFilename(P_Source* source);
