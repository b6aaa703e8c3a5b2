#pragma once

#include "M_Diagnostic.h"
#include "M_Suppression.h"
#include "M_SuppressionRecord.h"
#include "P_Clients.h"
#include "P_Diagnostic.h"
#include "frame/KX_Filename.h"

#include <deque>
#include <map>
#include <set>

struct PrefetchedFile;
struct ResultFilePaths;

// Reads the diagnostic file of each pair: enters its suppression records into the run's
// register and hands them to their clients, then sorts the file's diagnostics by source line,
// drops duplicates and delivers each. Run-wide state (the register, the diagnostics delivered
// so far and the sub-diagnostics) is never cleared, so a diagnostic met again in a later file
// is delivered as repeated, with the handle of its first delivery.
class ErrorFileReader {
public:
    template <typename Function>
    using Registry = std::set<Function>;

    static void configure(P_DiagnosticClient::Function function);
    static void configureSuppressed(P_DiagnosticClient::SuppressedFunction function);
    static void configureMsgSpecific(unsigned int messageNumber,
                                     P_DiagnosticClient::SuppressedFunction function);
    static void configureDiagnosticDisabled(P_DiagnosticClient::DisabledFunction function);
    static void configureDiagnosticStringParam(P_DiagnosticClient::StringParamFunction function);
    static void configureDiagnosticSubMsg(P_DiagnosticClient::SubMsgFunction function);
    static void configureSuppressionRecord(P_SuppressionRecordClient::Function function);
    static void configureSuppressionRecordDiagnostic(
        P_SuppressionRecordClient::RecordFunction function);
    static void configureOnEnd(P_NoArgClient::Function function);

    // 2 when no client needs the file and it was not opened, else 0. Throws P_FileOpenException
    // naming the diagnostic file when it cannot be read; nothing is delivered then. The file's
    // name is worked out here unless the driver gives it. A file read ahead is decoded from its
    // bytes when it is the file this pair names.
    static int processFile(KX_Filename const& outputDirectory, KX_Filename const& source,
                           ResultFilePaths const* paths = nullptr,
                           PrefetchedFile const* prefetched = nullptr);
    // Whether processFile reads the diagnostic files with the clients configured now.
    static bool readsFiles();
    static void processEnd();

    static M_Suppression& getSupReg();
    // Forgets every client; the run's register and the diagnostics delivered so far stay.
    static void resetClients();

    class callHandlers {
    public:
        explicit callHandlers(M_Suppression* suppressions) : m_suppressions(suppressions) {}
        void operator()(U_BPtr<M_Diagnostic> const& diagnostic) const;

    private:
        M_Suppression* m_suppressions;
    };

    class callSuppressionRecordHandlers {
    public:
        void operator()(U_BPtr<M_SuppressionRecord> const& record) const;
    };

    static void callDiagnosticParamNotifications(P_Diagnostic* diagnostic);
};

void P_configureOnDiagnostic(P_DiagnosticClient::Function function);
void P_configureOnDiagnosticSuppressed(P_DiagnosticClient::SuppressedFunction function);
void P_configureOnMessage(unsigned int messageNumber,
                          P_DiagnosticClient::SuppressedFunction function);
void P_configureOnDiagnosticDisabled(P_DiagnosticClient::DisabledFunction function);
void P_configureOnDiagnosticStringParam(P_DiagnosticClient::StringParamFunction function);
void P_configureOnDiagnosticSubMsg(P_DiagnosticClient::SubMsgFunction function);
void P_configureOnSuppressionRecord(P_SuppressionRecordClient::Function function);
void P_configureOnSuppressionRecordDiagnostic(P_SuppressionRecordClient::RecordFunction function);
void P_configureOnEndDiagnostic(P_NoArgClient::Function function);
