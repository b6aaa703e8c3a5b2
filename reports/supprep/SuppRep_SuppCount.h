#pragma once

#include "foundation/U_String.h"
#include "reports/standard/FirstSeenOrder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

class P_Diagnostic;
class P_SuppressionRecord;

// What the Suppression report gathers while the diagnostic files are read: the diagnostics
// counted and suppressed by file, group and message, each comment suppression record once by file
// and line range, and the records that hid each diagnostic. Nothing is removed or lowered once
// added. Diagnostics and records are the reading layer's handles, which live until the process
// ends and are shared by equal records, so a handle stands for its record; containers keyed by
// handle keep them in the order the report first met them.
class SuppRep_SuppCount {
public:
    SuppRep_SuppCount() = delete;

    // (first line, last line) of a record.
    using LineRange = std::pair<int, int>;
    // (message list, group list) of a record.
    using RecordTexts = std::pair<U_String, U_String>;
    using FileSupps = std::map<U_String, std::multimap<LineRange, RecordTexts>>;
    using Annots = FirstSeenSet<P_SuppressionRecord*>;
    using DiagSupps = FirstSeenMap<P_Diagnostic*, std::vector<P_SuppressionRecord*>>;
    // Looked up by the reading layer's texts without copying them: every hidden diagnostic
    // passes through these while the files are read.
    using FileDiagSupps = std::map<U_String, DiagSupps, std::less<>>;
    // Counted in 64 bits like the run's totals: one message can be suppressed in one file more
    // often than 32 bits hold.
    using FileCounts =
        std::map<U_String, std::map<U_String, std::uint64_t, std::less<>>, std::less<>>;

    // Diagnostics by message number alone: equal numbers are equivalent.
    struct diagComp {
        bool operator()(P_Diagnostic* a, P_Diagnostic* b) const;
    };
    using DuplicateSupps =
        std::map<U_String, std::multimap<P_Diagnostic*, std::vector<U_String>, diagComp>>;
    // File → line text → description; line texts compare as texts.
    using UnusedSupps = std::map<U_String, std::multimap<U_String, U_String>>;

    // Counted in 64 bits: a run of gigabytes of results can deliver more diagnostics than an int
    // holds, and the summary's share must not come from wrapped counts.
    static std::int64_t& getNumSuppressions();
    static std::int64_t& totalMessages();
    static std::set<int>& getSuppMess();
    static FileCounts& getFileToGrpNum();
    static FileCounts& getFileToMessNum();
    static FileSupps& getFileSupps();
    static FileSupps& getContSupps();
    static Annots& getAnnots();
    static FileDiagSupps& getFileDiagSupps();
    static std::vector<P_SuppressionRecord*>& usedSuppRec();
    // The records stored so far: equal records share one handle, so one read again from a later
    // file is stored once.
    static std::unordered_set<P_SuppressionRecord*>& storedRecords();

    static int getDiagnosticLine(P_Diagnostic* diagnostic);
    static int getDiagnosticCol(P_Diagnostic* diagnostic);

    // Registers the report's three reading callbacks; a second call changes nothing.
    static void messageCountSetup();

    static void storeRecords(P_SuppressionRecord* record);
    static void countSuppressions(P_SuppressionRecord* record);
    static bool isContinuous(P_SuppressionRecord* record);
    static void countSuppressedDiagnostics(P_SuppressionRecord* record, P_Diagnostic* diagnostic);
    static void countMessages(P_Diagnostic* diagnostic);

    // "file:line[ - file:line[tag]]:ZOLT S messages"
    static void describeSuppression(P_SuppressionRecord* record, U_String& description);
    // The non-continuous comment records that hid nothing, by the file and line they cover.
    static void getUnusedSuppressions(UnusedSupps& unused);
    // The diagnostics hidden more than once, with the descriptions of their distinct records.
    static void getDuplicateSuppressions(DuplicateSupps& duplicates);
};
