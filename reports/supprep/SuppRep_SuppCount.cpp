/*
 * Gathers what the Suppression report needs from three reading-layer callbacks into function-local
 * static stores that only grow during a run. Each comment suppression record is stored once, by
 * tag file and line range, as continuous or as by-file. Each pairing of a comment record with a
 * diagnostic it hid is listed per diagnostic file. Each first delivery of a diagnostic counts the
 * totals and, when suppressed, its message and group per file. The unused and duplicated
 * suppressions are worked out later from these stores, when the report asks for them.
 */
#include "reports/supprep/SuppRep_SuppCount.h"

#include "postanalysis.h"
#include "reports/standard/Trace.h"
#include "reports/supprep/SuppRep_SuppTexts.h"
#include "reports/writer/Xutil.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// The record kind that both record callbacks keep; records of any other kind are ignored.
int const commentSuppression = 1;

// Reads a rendered number as strtol does: leading blanks, a sign, the digits; 0 when none.
int leadingNumber(char const* text)
{
    if (text == nullptr)
        return 0;
    // No end pointer is requested, so anything after the digits is ignored: " 42abc" gives 42 and
    // "abc" gives 0.
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

void onSuppressionRecord(P_SuppressionRecord* record)
{
    if (PI_getSuppressionRecordKind(record) != commentSuppression)
        return;
    // storeRecords ignores a record it already stored, so a record delivered several times is
    // counted once.
    SuppRep_SuppCount::storeRecords(record);
}

void onSuppressionRecordDiagnostic(P_SuppressionRecord* record, P_Diagnostic* diagnostic)
{
    if (PI_getSuppressionRecordKind(record) != commentSuppression)
        return;
    SuppRep_SuppCount::countSuppressedDiagnostics(record, diagnostic);
}

void onDiagnosticSuppressed(P_Diagnostic* diagnostic, bool repeated, bool suppressed)
{
    // A repeat was counted with its first delivery, from whichever file brought it first.
    if (repeated)
        return;
    if (suppressed) {
        SuppRep_SuppCount::countMessages(diagnostic);
        // Because repeats return early, totalMessages counts distinct diagnostics whether
        // suppressed or not, and getNumSuppressions counts the suppressed ones.
        ++SuppRep_SuppCount::getNumSuppressions();
    }
    ++SuppRep_SuppCount::totalMessages();
}

void trace(U_String const& line)
{
    do_trace().writeln(line);
}

// The entry of a key, made empty when the map has none; only a new key is copied.
template <class Map>
typename Map::mapped_type& entryOf(Map& map, std::string_view key)
{
    // A key seen again costs only a lookup; a U_String key is built just once, when the key is
    // first inserted.
    auto found = map.find(key);
    if (found == map.end())
        found = map.emplace(U_String(key), typename Map::mapped_type()).first;
    return found->second;
}

U_String sizeText(std::size_t size)
{
    return std::to_string(size);
}

}  // namespace

// Compares by message number alone, so two diagnostics of the same message are equivalent under
// this order.
bool SuppRep_SuppCount::diagComp::operator()(P_Diagnostic* a, P_Diagnostic* b) const
{
    return PI_getDiagnosticID(a) < PI_getDiagnosticID(b);
}

std::int64_t& SuppRep_SuppCount::getNumSuppressions()
{
    static std::int64_t count = 0;
    return count;
}

std::int64_t& SuppRep_SuppCount::totalMessages()
{
    static std::int64_t count = 0;
    return count;
}

std::set<int>& SuppRep_SuppCount::getSuppMess()
{
    static std::set<int> store;
    return store;
}

SuppRep_SuppCount::FileCounts& SuppRep_SuppCount::getFileToGrpNum()
{
    static FileCounts store;
    return store;
}

SuppRep_SuppCount::FileCounts& SuppRep_SuppCount::getFileToMessNum()
{
    static FileCounts store;
    return store;
}

SuppRep_SuppCount::FileSupps& SuppRep_SuppCount::getFileSupps()
{
    static FileSupps store;
    return store;
}

SuppRep_SuppCount::FileSupps& SuppRep_SuppCount::getContSupps()
{
    static FileSupps store;
    return store;
}

SuppRep_SuppCount::Annots& SuppRep_SuppCount::getAnnots()
{
    static Annots store;
    return store;
}

SuppRep_SuppCount::FileDiagSupps& SuppRep_SuppCount::getFileDiagSupps()
{
    static FileDiagSupps store;
    return store;
}

std::vector<P_SuppressionRecord*>& SuppRep_SuppCount::usedSuppRec()
{
    static std::vector<P_SuppressionRecord*> store;
    return store;
}

int SuppRep_SuppCount::getDiagnosticLine(P_Diagnostic* diagnostic)
{
    // Both line and column go through leadingNumber, so a null or non-numeric rendering reads as
    // 0.
    return leadingNumber(PI_getDiagnosticAsString(diagnostic, "%l"));
}

int SuppRep_SuppCount::getDiagnosticCol(P_Diagnostic* diagnostic)
{
    return leadingNumber(PI_getDiagnosticAsString(diagnostic, "%c"));
}

void SuppRep_SuppCount::messageCountSetup()
{
    PI_configureOnDiagnosticSuppressed(onDiagnosticSuppressed);
    PI_configureOnSuppressionRecord(onSuppressionRecord);
    PI_configureOnSuppressionRecordDiagnostic(onSuppressionRecordDiagnostic);
}

std::unordered_set<P_SuppressionRecord*>& SuppRep_SuppCount::storedRecords()
{
    static std::unordered_set<P_SuppressionRecord*> store;
    return store;
}

void SuppRep_SuppCount::storeRecords(P_SuppressionRecord* record)
{
    // insert reports false for a record already in the set, and then nothing more is counted.
    if (!storedRecords().insert(record).second)
        return;
    countSuppressions(record);
}

void SuppRep_SuppCount::countSuppressions(P_SuppressionRecord* record)
{
    SuppressionTexts found = suppressionTexts(record);
    // The range is the record's first and last line; a one-line suppression has both ends equal.
    LineRange const range(found.firstLine, found.lastLine);
    RecordTexts texts(std::move(found.messages), std::move(found.groups));
    if (isContinuous(record)) {
        getContSupps()[found.tagFile].emplace(range, std::move(texts));
    } else {
        getFileSupps()[found.tagFile].emplace(range, std::move(texts));
        // Only by-file records enter getAnnots, so continuous records are never listed as unused.
        getAnnots().insert(record);
    }
}

bool SuppRep_SuppCount::isContinuous(P_SuppressionRecord* record)
{
    U_String const tag = PI_getSuppressionRecordTag(record);
    // A tag containing "TG_CST" anywhere marks the record as continuous.
    return tag.find("TG_CST") != U_String::npos;
}

void SuppRep_SuppCount::countSuppressedDiagnostics(P_SuppressionRecord* record,
                                                   P_Diagnostic* diagnostic)
{
    // Every pairing is appended, so a diagnostic hidden by several records collects one entry per
    // pairing, which is what the duplicate list reads. usedSuppRec likewise gains the record once
    // per diagnostic it hid.
    entryOf(getFileDiagSupps(), PI_getDiagnosticFilename(diagnostic))[diagnostic].push_back(record);
    usedSuppRec().push_back(record);
}

void SuppRep_SuppCount::countMessages(P_Diagnostic* diagnostic)
{
    int const number = PI_getDiagnosticID(diagnostic);
    getSuppMess().insert(number);
    std::string_view const file = PI_getDiagnosticFilename(diagnostic);
    // Groups are keyed by countedGroupLabel's text and messages by their decimal text, for example
    // 1234 as "1234". Sixteen characters hold any int's sign and digits.
    ++entryOf(entryOf(getFileToGrpNum(), file), countedGroupLabel(number));
    char digits[16];
    char const* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    ++entryOf(entryOf(getFileToMessNum(), file), std::string_view(digits, end - digits));
}

// An unused suppression is an annotated by-file record that was never paired with a hidden
// diagnostic. The result reflects only the callbacks delivered so far.
void SuppRep_SuppCount::getUnusedSuppressions(UnusedSupps& unused)
{
    trace("At entry of potenially slow function SuppRep_SuppCount::getUnusedSuppressions()");
    trace("getAnnots().size() = " + sizeText(getAnnots().size()));
    // The pairing list is turned into a set once, so each annotated record is checked with a hash
    // lookup instead of a scan of every pairing.
    std::unordered_set<P_SuppressionRecord*> const used(usedSuppRec().begin(), usedSuppRec().end());
    for (P_SuppressionRecord* const record : getAnnots()) {
        if (used.count(record) != 0)
            continue;
        // A record without a from-location is filed under "unknown" at line "0".
        U_String file = "unknown";
        U_String line = "0";
        if (P_Location* const from = PI_getSuppressionRecordFromLocation(record)) {
            file = PI_getLocationFilename(from);
            line = Xutil::U_StringOfInt(PI_getLocationLine(from));
        }
        U_String description;
        describeSuppression(record, description);
        unused[file].emplace(std::move(line), std::move(description));
    }
}

void SuppRep_SuppCount::getDuplicateSuppressions(DuplicateSupps& duplicates)
{
    trace("At entry of potenially slow function SuppRep_SuppCount::getDuplicateSuppressions()");
    trace("getFileDiagSupps().size() = " + sizeText(getFileDiagSupps().size()));
    // A record hides many diagnostics when it covers much of a file: it is described once.
    std::unordered_map<P_SuppressionRecord*, U_String> descriptions;
    for (auto const& [file, diagnostics] : getFileDiagSupps()) {
        trace("fileIt->second.size() = " + sizeText(diagnostics.size()));
        for (auto const& [diagnostic, records] : diagnostics) {
            // Pairings count, not records: a header diagnostic that one comment hid and that
            // came again from another source is listed, with that comment's one description.
            if (records.size() < 2)
                continue;
            trace("diagIt->second.size() = " + sizeText(records.size()));
            std::unordered_set<P_SuppressionRecord*> described;
            std::vector<U_String> texts;
            for (P_SuppressionRecord* const record : records) {
                if (!described.insert(record).second)
                    continue;
                // try_emplace adds an empty description the first time a record is met, and
                // describeSuppression fills it. Later rows copy the stored text.
                auto const [entry, made] = descriptions.try_emplace(record);
                if (made)
                    describeSuppression(record, entry->second);
                texts.push_back(entry->second);
            }
            duplicates[file].emplace(diagnostic, std::move(texts));
        }
    }
}
