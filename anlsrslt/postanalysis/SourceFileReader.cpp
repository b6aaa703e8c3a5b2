/*
 * Announces each pair's source record to the registered source clients and, when asked for, logs
 * one line per file. Every function here works on one process-wide state: setup opens the log,
 * processFile makes the record, logs it, keeps it and calls the clients, processEnd calls the end
 * clients, and cleanup closes the log. Clients sit in sets, so a function registered twice is
 * called once.
 */
#include "postanalysis/SourceFileReader.h"

#include "FilenameProxy.h"
#include "P_RecordAccessors.h"
#include "foundation/U_DoAssert.h"
#include "frame/C_hasDebug.h"
#include "options/C_Options.h"
#include "postanalysis/P_OutputFile.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

struct SourceState {
    std::set<P_SourceClient::Function> clients;
    std::set<P_NoArgClient::Function> endClients;
    std::vector<U_BPtr<P_Source>> sources;
    std::ofstream log;
    bool logActive = false;
};

// A function-local static, built on its first call, so every function here shares one state
// however early it is first used.
SourceState& state()
{
    static SourceState all;
    return all;
}

}  // namespace

void SourceFileReader::setup()
{
    if (!C_hasDebug("log")) {
        return;
    }
    constexpr std::string_view prefix = "log-file=";
    // The first argument that starts with the prefix wins: "log-file=run.txt" opens and truncates
    // "run.txt". If the open fails, logging stays off and no later argument is tried.
    for (U_String const& value : C_getArgDebug()) {
        if (value.compare(0, prefix.size(), prefix) == 0) {
            SourceState& all = state();
            all.log.open(value.substr(prefix.size()), std::ios::out | std::ios::trunc);
            all.logActive = all.log.is_open();
            return;
        }
    }
}

void SourceFileReader::cleanup()
{
    SourceState& all = state();
    if (all.logActive) {
        all.log.close();
    }
}

int SourceFileReader::processFile(int number, int total, KX_Filename const& source)
{
    SourceState& all = state();
    U_BPtr<P_Source> const record(new P_Source(number, total, FilenameProxy::create(source)));
    if (all.logActive) {
        // The record is made and logged before the client check, so the log lists every file even
        // when nobody listens; the flush keeps the log current up to the last file.
        all.log << "File: " << number << '/' << total << ' '
                << "Name: " << P_getSourceFilename(record.pointer()) << '\n';
        all.log.flush();
    }
    if (all.clients.empty()) {
        return 2;
    }
    all.sources.push_back(record);
    // Iterates a copy, so a client that registers or clears clients while it is being called
    // changes only the calls for later files.
    std::set<P_SourceClient::Function> const clients = all.clients;
    std::for_each(clients.begin(), clients.end(), P_SourceClient::notifyClient(record.pointer()));
    return 0;
}

void SourceFileReader::configure(P_SourceClient::Function function)
{
    state().clients.insert(function);
}

void SourceFileReader::configureOnEnd(P_NoArgClient::Function function)
{
    state().endClients.insert(function);
}

void SourceFileReader::resetClients()
{
    state().clients.clear();
    state().endClients.clear();
}

void SourceFileReader::processEnd()
{
    std::set<P_NoArgClient::Function> const clients = state().endClients;
    std::for_each(clients.begin(), clients.end(), P_NoArgClient::notifyClient());
}

void P_configureOnSource(P_SourceClient::Function function)
{
    SourceFileReader::configure(function);
}

void P_configureOnEndSources(P_NoArgClient::Function function)
{
    SourceFileReader::configureOnEnd(function);
}

// A null source asserts and answers false; otherwise real paths are compared, so two spellings of
// one file match.
bool P_isSourceCrossModuleFilename(P_Source* source)
{
    if (!source) {
        U_DoAssert(__FILE__, __LINE__, "0 != han && \"Dont dereference 0.\"", true);
        return false;
    }
    return source->getFilename()->getFilename().getRealPath() ==
           P_OutputFile::getSource().getRealPath();
}
