/*
 * Delivers the suppression records and diagnostics of each source's diagnostic file to clients
 * held in function-local registries. processFile opens the file, adds its records to the run's
 * register and passes them to callSuppressionRecordHandlers. It then hands each distinct
 * diagnostic to callHandlers, which decides suppression, notifies the matching clients and, on
 * first delivery, calls callDiagnosticParamNotifications for parameter texts and sub-diagnostics.
 * Clients must be registered before processFile, since readsFiles decides from them whether to
 * open a file at all. The delivered set, the sub-diagnostic store and the cached record-handle
 * lists are shared by all calls.
 */
#include "postanalysis/ErrorFileReader.h"

#include "FilenameProxy.h"
#include "M_DiagnosticOrder.h"
#include "M_InputFerrin.h"
#include "M_ParamType.h"
#include "M_SubMsgs.h"
#include "M_enabledMsg.h"
#include "P_SuppressionRecord.h"
#include "P_UniqueStr.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_hasDebug.h"
#include "options/C_Options.h"
#include "postanalysis/P_OutputFile.h"
#include "postanalysis/ResultFilePaths.h"
#include "postanalysis/ResultFilePrefetch.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// One set per client kind. A Registry is a std::set, so registering the same function twice keeps
// one copy. Message-specific clients are grouped by message number.
struct Registries {
    ErrorFileReader::Registry<P_DiagnosticClient::Function> diagnostic;
    ErrorFileReader::Registry<P_DiagnosticClient::SuppressedFunction> suppressed;
    std::map<unsigned int, ErrorFileReader::Registry<P_DiagnosticClient::SuppressedFunction>>
        messageSpecific;
    ErrorFileReader::Registry<P_DiagnosticClient::DisabledFunction> disabled;
    ErrorFileReader::Registry<P_DiagnosticClient::StringParamFunction> stringParam;
    ErrorFileReader::Registry<P_DiagnosticClient::SubMsgFunction> subMsg;
    ErrorFileReader::Registry<P_SuppressionRecordClient::Function> record;
    ErrorFileReader::Registry<P_SuppressionRecordClient::RecordFunction> recordDiagnostic;
    ErrorFileReader::Registry<P_NoArgClient::Function> end;
};

// Kept in one struct so that resetClients can replace every registry with a single assignment.
Registries& registries()
{
    static Registries all;
    return all;
}

// Two handles count as the same when M_orderDiagnosticByLoc returns 0 for their diagnostics, so
// the delivered set keeps one handle per diagnostic as that ordering sees it.
struct DeliveredLess {
    bool operator()(U_BPtr<P_Diagnostic> const& a, U_BPtr<P_Diagnostic> const& b) const
    {
        return M_orderDiagnosticByLoc(a->getDiagnostic(), b->getDiagnostic()) < 0;
    }
};

// The first handle made for each distinct diagnostic of the run.
std::set<U_BPtr<P_Diagnostic>, DeliveredLess>& deliveredDiagnostics()
{
    // Never destroyed, as the rest of the model: freeing it record by record at exit would only
    // cost time.
    static auto* const delivered = new std::set<U_BPtr<P_Diagnostic>, DeliveredLess>;
    return *delivered;
}

// Keeps every sub-diagnostic handle announced for the rest of the run, since its clients receive
// only the raw pointer.
std::deque<U_BPtr<P_Diagnostic>>& subDiagnostics()
{
    static std::deque<U_BPtr<P_Diagnostic>> store;
    return store;
}

// The debug switch is read once and cached. When on, it makes readsFiles true even with no
// clients.
bool alwaysReadErrors()
{
    static bool const always = C_hasDebug("always_read_errors");
    return always;
}

// Read once. When set, processFile skips filling the register and calling suppression-record
// clients.
bool hiddenWarnings()
{
    static bool const hidden = static_cast<bool>(C_getArgHiddenWarnings());
    return hidden;
}

// A record lies in a suppressed file when its tag location or its start location is set and
// C_isSuppressedFile accepts it. Such records are not handed to record clients.
bool recordInSuppressedFile(M_SuppressionRecord const& record)
{
    return (record.getTagLocation().isSet() && C_isSuppressedFile(record.getTagLocation())) ||
           (record.getStartLocation().isSet() && C_isSuppressedFile(record.getStartLocation()));
}

using RecordHandles = std::vector<P_SuppressionRecord*>;

// Hashes the place pointers in order, seeded with their count. Lists of the same place objects in
// the same order hash alike, which matches the map's equality on these pointers.
struct PlacesHash {
    std::size_t operator()(M_SuppressionCollection::Places const& places) const
    {
        std::size_t hash = places.size();
        for (M_SuppressionCollection::Place const* place : places)
            hash = hash * 1000003u ^ std::hash<void const*>()(place);
        return hash;
    }
};

// The handles of the distinct records of the places, each once, in the order their records were
// made.
RecordHandles handlesOf(M_SuppressionCollection::Places const& places)
{
    std::vector<M_SuppressionRecord*> records;
    for (M_SuppressionCollection::Place const* place : places)
        records.insert(records.end(), place->distinct.begin(), place->distinct.end());
    // Sorting by serial gives the order the records were made. Copies of one record listed by
    // several places share its serial and so end up together for std::unique, which drops only
    // adjacent equal pointers.
    std::sort(records.begin(), records.end(),
              [](M_SuppressionRecord const* a, M_SuppressionRecord const* b) {
                  return a->getSerial() < b->getSerial();
              });
    records.erase(std::unique(records.begin(), records.end()), records.end());
    RecordHandles handles;
    // The seen set keeps each handle once even if two records yield the same handle.
    std::unordered_set<P_SuppressionRecord*> seen;
    for (M_SuppressionRecord* record : records) {
        P_SuppressionRecord* const handle =
            P_createSuppressionRecordHan(U_BPtr<M_SuppressionRecord>(record));
        if (seen.insert(handle).second)
            handles.push_back(handle);
    }
    return handles;
}

// The handles of the records that hide a diagnostic. Many diagnostics lie under the same places
// (a suppression of a whole file hides all of them): they share one list, made once while the
// records stay as they are, rather than each making its own from every record again.
RecordHandles const& recordHandles(M_Suppression const& suppressions,
                                   U_BPtr<M_Diagnostic> const& diagnostic)
{
    static std::unordered_map<M_SuppressionCollection::Places, RecordHandles, PlacesHash> lists;
    static M_Suppression const* owner = nullptr;
    static unsigned long long generation = 0;
    // The cached lists hold only for one register and one generation of its records. Moving to
    // another register, or a change in the generation, empties the cache so no old list is reused.
    if (owner != &suppressions || generation != suppressions.recordsGeneration()) {
        lists.clear();
        owner = &suppressions;
        generation = suppressions.recordsGeneration();
    }
    // The places are looked up on every call, but a handle list is built only the first time those
    // places appear. The returned reference survives later inserts, since unordered_map rehashing
    // keeps element references, but not a clear.
    auto const [entry, made] =
        lists.try_emplace(suppressions.getSuppressionPlacesForDiagnostic(diagnostic, true));
    if (made)
        entry->second = handlesOf(entry->first);
    return entry->second;
}

// Makes a fresh handle for the sub-diagnostic on each announcement and stores it. Each sub-message
// client gets the parent and the sub. The sub's own parameters and context are then announced in
// turn, so nested messages are reached.
void announceSubDiagnostic(P_Diagnostic* diagnostic, U_BPtr<M_Diagnostic> const& sub)
{
    U_BPtr<P_Diagnostic> const handle(new P_Diagnostic(sub));
    subDiagnostics().push_back(handle);
    for (P_DiagnosticClient::SubMsgFunction const client : registries().subMsg) {
        client(diagnostic, handle.pointer());
    }
    ErrorFileReader::callDiagnosticParamNotifications(handle.pointer());
}

// Interns the text once and hands it to each string-parameter client with its parameter index. A
// list parameter calls this once per item under the same index.
void announceText(P_Diagnostic* diagnostic, int index, U_String const& text)
{
    char const* const unique = P_createUniqueStr(text.c_str());
    for (P_DiagnosticClient::StringParamFunction const client : registries().stringParam) {
        client(diagnostic, index, unique);
    }
}

}  // namespace

void ErrorFileReader::resetClients()
{
    // The suppression register, the delivered set and the sub-diagnostic store are separate
    // statics, so they keep their contents.
    registries() = Registries();
}

void ErrorFileReader::configure(P_DiagnosticClient::Function function)
{
    registries().diagnostic.insert(function);
}

void ErrorFileReader::configureSuppressed(P_DiagnosticClient::SuppressedFunction function)
{
    registries().suppressed.insert(function);
}

void ErrorFileReader::configureMsgSpecific(unsigned int messageNumber,
                                           P_DiagnosticClient::SuppressedFunction function)
{
    // operator[] creates the set for a new number. Its presence alone makes readsFiles true and
    // makes callHandlers build handles for that number.
    registries().messageSpecific[messageNumber].insert(function);
}

void ErrorFileReader::configureDiagnosticDisabled(P_DiagnosticClient::DisabledFunction function)
{
    registries().disabled.insert(function);
}

void ErrorFileReader::configureDiagnosticStringParam(
    P_DiagnosticClient::StringParamFunction function)
{
    registries().stringParam.insert(function);
}

void ErrorFileReader::configureDiagnosticSubMsg(P_DiagnosticClient::SubMsgFunction function)
{
    registries().subMsg.insert(function);
}

void ErrorFileReader::configureSuppressionRecord(P_SuppressionRecordClient::Function function)
{
    registries().record.insert(function);
}

void ErrorFileReader::configureSuppressionRecordDiagnostic(
    P_SuppressionRecordClient::RecordFunction function)
{
    registries().recordDiagnostic.insert(function);
}

void ErrorFileReader::configureOnEnd(P_NoArgClient::Function function)
{
    registries().end.insert(function);
}

M_Suppression& ErrorFileReader::getSupReg()
{
    // One register for the whole run. processFile adds each file's records, so suppressions from
    // earlier files still apply to later ones.
    static M_Suppression suppressions;
    return suppressions;
}

void ErrorFileReader::processEnd()
{
    // The end clients are copied before the loop, so a callback that registers or resets clients
    // does not disturb the iteration.
    Registry<P_NoArgClient::Function> const callbacks = registries().end;
    std::for_each(callbacks.begin(), callbacks.end(), P_NoArgClient::notifyClient());
}

bool ErrorFileReader::readsFiles()
{
    Registries const& all = registries();
    // Disabled-message and end clients alone do not cause diagnostic files to be read.
    return !all.diagnostic.empty() || !all.messageSpecific.empty() || !all.suppressed.empty() ||
           !all.stringParam.empty() || !all.subMsg.empty() || !all.recordDiagnostic.empty() ||
           !all.record.empty() || alwaysReadErrors();
}

int ErrorFileReader::processFile(KX_Filename const& outputDirectory, KX_Filename const& source,
                                 ResultFilePaths const* paths, PrefetchedFile const* prefetched)
{
    // Returns 2 without opening anything, and without touching the register, when no client needs
    // the file.
    if (!readsFiles()) {
        return 2;
    }
    Registries const& all = registries();
    KX_String const sourcePath = KX_String::create(source.getRealPath().str(), eceEUC);
    // The path given by the driver wins; otherwise the file name is derived from the output
    // directory and the source.
    KX_String const errorFile =
        paths ? paths->diagnostics
              : ResultFilePaths::diagnosticFileOf(
                    KX_String::create(outputDirectory.getRealPath().str(), eceEUC), source);
    // The prefetched bytes are used only when their path equals the chosen error file exactly;
    // otherwise the file is opened from disk.
    U_BPtr<M_InputFerrin> const reader =
        prefetched && prefetched->path == errorFile.get()
            ? M_InputFerrin::openBytes(sourcePath, errorFile, prefetched->content())
            : M_InputFerrin::openForSourceFileWithErrorFile(sourcePath, errorFile);
    // Throwing here comes before any record or diagnostic of this file reaches a client.
    if (!reader.isSet()) {
        throw P_FileOpenException(KX_Filename::create(errorFile));
    }
    // The file's diagnostics are sorted and released per file; only the first handle of each
    // distinct diagnostic outlives the file.
    std::vector<U_BPtr<M_Diagnostic>> diagnostics(reader->getDiagBegin(), reader->getDiagEnd());

    // The register is filled before any diagnostic is delivered, so this file's records take part
    // in deciding suppression. With hidden warnings the register keeps only what earlier files
    // added.
    if (!hiddenWarnings()) {
        M_Suppression& suppressions = getSupReg();
        suppressions.populate(reader->getSuppBegin(), reader->getSuppEnd(), true);
        if (!all.record.empty()) {
            std::for_each(reader->getSuppBegin(), reader->getSuppEnd(),
                          callSuppressionRecordHandlers());
        }
    }
    // After the sort, std::unique drops diagnostics that M_isDiagnosticEqualBySourceLine finds
    // equal to their neighbour, leaving one per source line match.
    M_sortDiagnosticsBySourceLine(diagnostics);
    diagnostics.erase(
        std::unique(diagnostics.begin(), diagnostics.end(), M_isDiagnosticEqualBySourceLine),
        diagnostics.end());
    std::for_each(diagnostics.begin(), diagnostics.end(), callHandlers(&getSupReg()));
    return 0;
}

void ErrorFileReader::callSuppressionRecordHandlers::operator()(
    U_BPtr<M_SuppressionRecord> const& record) const
{
    // A new handle is requested for every record delivered; records in suppressed files get none.
    if (recordInSuppressedFile(*record)) {
        return;
    }
    P_SuppressionRecord* const handle = P_createSuppressionRecordHan(record);
    for (P_SuppressionRecordClient::Function const client : registries().record) {
        client(handle);
    }
}

void ErrorFileReader::callHandlers::operator()(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    Registries const& all = registries();
    // A disabled message goes only to disabled clients, with its message number and absolute file
    // path, or an empty path when the handle has no filename. It never enters the delivered set.
    if (!M_enabledMsg(diagnostic)) {
        if (!all.disabled.empty()) {
            U_BPtr<P_Diagnostic> const handle(new P_Diagnostic(diagnostic));
            char const* const file =
                handle->m_filename.isSet() ? handle->m_filename->getAbsPath() : "";
            for (P_DiagnosticClient::DisabledFunction const client : all.disabled) {
                client(diagnostic->m_msgNumber, file);
            }
        }
        return;
    }
    auto const specific =
        all.messageSpecific.find(static_cast<unsigned int>(diagnostic->m_msgNumber));
    bool const hasSpecific = specific != all.messageSpecific.end();
    // When nobody would receive an enabled diagnostic, no handle is made.
    if (!hasSpecific && all.diagnostic.empty() && all.suppressed.empty() &&
        all.stringParam.empty() && all.subMsg.empty() && all.recordDiagnostic.empty()) {
        return;
    }

    // If an equal diagnostic was delivered before, insert returns the existing handle and the new
    // one is discarded. Clients then get the first handle with repeated set.
    U_BPtr<P_Diagnostic> const made(new P_Diagnostic(diagnostic));
    auto const [entry, inserted] = deliveredDiagnostics().insert(made);
    bool const repeated = !inserted;
    P_Diagnostic* const handle = entry->pointer();

    static RecordHandles const none;
    RecordHandles const* covering = &none;
    bool suppressed = false;
    // With record-diagnostic clients, suppression means at least one record handle covers the
    // diagnostic. Without them the register's isSuppressed decides, and covering stays the empty
    // list.
    if (!all.recordDiagnostic.empty()) {
        covering = &recordHandles(*m_suppressions, diagnostic);
        suppressed = !covering->empty();
    } else {
        suppressed = m_suppressions->isSuppressed(diagnostic);
    }

    // Message-specific clients are called before the general suppressed clients; both get the
    // repeated and suppressed state.
    if (hasSpecific) {
        for (P_DiagnosticClient::SuppressedFunction const client : specific->second) {
            client(handle, repeated, suppressed);
        }
    }
    for (P_DiagnosticClient::SuppressedFunction const client : all.suppressed) {
        client(handle, repeated, suppressed);
    }
    // A suppressed diagnostic goes to each record-diagnostic client once per covering record. For
    // example, two covering records and one client give two calls. An unsuppressed diagnostic goes
    // to the plain diagnostic clients instead.
    if (suppressed) {
        for (P_SuppressionRecord* const recordHandle : *covering) {
            for (P_SuppressionRecordClient::RecordFunction const client : all.recordDiagnostic) {
                client(recordHandle, handle);
            }
        }
    } else {
        for (P_DiagnosticClient::Function const client : all.diagnostic) {
            client(handle, repeated);
        }
    }
    // Parameters and sub-diagnostics are announced only on a diagnostic's first delivery.
    if (!repeated && (!all.stringParam.empty() || !all.subMsg.empty())) {
        callDiagnosticParamNotifications(handle);
    }
}

void ErrorFileReader::callDiagnosticParamNotifications(P_Diagnostic* diagnostic)
{
    // A null diagnostic is reported through U_DoAssert, and nothing is announced for it.
    if (!diagnostic) {
        U_DoAssert(__FILE__, __LINE__, "0 != diagnostic", true);
        return;
    }
    Registries const& all = registries();
    U_BPtr<M_Diagnostic> const record = diagnostic->getDiagnostic();
    // String parameters give their text. Entity parameters give the qualified or plain display
    // name, and none when the name is unset. Lists give each item under one index. Message lists
    // are announced as sub-diagnostics, which happens only inside this branch, when
    // string-parameter clients exist. Other parameter kinds are passed over.
    if (!all.stringParam.empty()) {
        int const count = record->parameters();
        for (int i = 0; i < count; ++i) {
            M_ParamType const& parameter = record->parameter(i);
            if (auto const* text = dynamic_cast<M_ParamStringType const*>(&parameter)) {
                announceText(diagnostic, i, text->getText());
            } else if (auto const* entity = dynamic_cast<M_ParamEntityType const*>(&parameter)) {
                if (entity->getDisplayName().isSet()) {
                    announceText(diagnostic, i,
                                 entity->isQualified() ? entity->getDisplayName()->getQualName()
                                                       : entity->getDisplayName()->getName());
                }
            } else if (auto const* list = dynamic_cast<M_ParamListType const*>(&parameter)) {
                for (U_String const& item : list->getTexts()) {
                    announceText(diagnostic, i, item);
                }
            } else if (auto const* messages = dynamic_cast<M_ParamMsgListType const*>(&parameter)) {
                for (U_BPtr<M_Diagnostic> const& sub : messages->getMessages()) {
                    announceSubDiagnostic(diagnostic, sub);
                }
            }
        }
    }
    // Context messages found at the diagnostic's location are announced as sub-diagnostics when
    // enabled by number. Nothing is announced when the lookup reports failure.
    if (!all.subMsg.empty()) {
        M_DiagnosticMsgList context;
        if (M_getLocationSubMsgList(record->m_location, M_SubMsgFlags(30), context)) {
            for (U_BPtr<M_Diagnostic> const& sub : context) {
                if (M_enabledMsgByNumber(sub)) {
                    announceSubDiagnostic(diagnostic, sub);
                }
            }
        }
    }
}

// Each P_configure function below forwards to the matching ErrorFileReader registration.
void P_configureOnDiagnostic(P_DiagnosticClient::Function function)
{
    ErrorFileReader::configure(function);
}

void P_configureOnDiagnosticSuppressed(P_DiagnosticClient::SuppressedFunction function)
{
    ErrorFileReader::configureSuppressed(function);
}

void P_configureOnMessage(unsigned int messageNumber,
                          P_DiagnosticClient::SuppressedFunction function)
{
    ErrorFileReader::configureMsgSpecific(messageNumber, function);
}

void P_configureOnDiagnosticDisabled(P_DiagnosticClient::DisabledFunction function)
{
    ErrorFileReader::configureDiagnosticDisabled(function);
}

void P_configureOnDiagnosticStringParam(P_DiagnosticClient::StringParamFunction function)
{
    ErrorFileReader::configureDiagnosticStringParam(function);
}

void P_configureOnDiagnosticSubMsg(P_DiagnosticClient::SubMsgFunction function)
{
    ErrorFileReader::configureDiagnosticSubMsg(function);
}

void P_configureOnSuppressionRecord(P_SuppressionRecordClient::Function function)
{
    ErrorFileReader::configureSuppressionRecord(function);
}

void P_configureOnSuppressionRecordDiagnostic(P_SuppressionRecordClient::RecordFunction function)
{
    ErrorFileReader::configureSuppressionRecordDiagnostic(function);
}

void P_configureOnEndDiagnostic(P_NoArgClient::Function function)
{
    ErrorFileReader::configureOnEnd(function);
}
