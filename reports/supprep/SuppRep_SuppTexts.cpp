#include "reports/supprep/SuppRep_SuppTexts.h"

#include "M_MessageTextInfo.h"
#include "M_MessageTextTable.h"
#include "foundation/U_FileStat.h"
#include "postanalysis.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "reports/writer/Xutil.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

U_String const unknownGroupLabel = "(99) fatal ";

// One of the two forms of a group label, made once per message of the table: every suppressed
// diagnostic is filed under one, and a wide range in a comment visits every number of the table
// inside it for every record that names it; the table does not change during a run. Numbers
// without a text share the table's one fallback entry, so they share one label too.
struct LabelForm {
    U_String (*make)(M_MessageTextInfo const&);
    std::unordered_map<int, U_String> labels;
    std::optional<U_String> withoutText;
};

U_String const& labelOf(LabelForm& form, int number)
{
    auto found = form.labels.find(number);
    if (found != form.labels.end())
        return found->second;
    M_MessageEntries const& table = M_getMessageTextTable();
    auto const entry = table.find(number);
    if (entry == table.end()) {
        if (!form.withoutText)
            form.withoutText = form.make(M_getMessageTextInfo(number));
        return *form.withoutText;
    }
    return form.labels.emplace(number, form.make(entry->second)).first->second;
}

// "(" level ") " and the group's description, appended piece by piece: g++ 12 takes a literal
// put before a temporary string for an overlapping copy (-Wrestrict).
U_String levelGroupLabel(int level, M_MessageTextInfo const& info)
{
    U_String label = "(";
    label.append(Xutil::U_StringOfInt(level)).append(") ").append(info.getGroupDescription());
    return label;
}

U_String recordLabel(M_MessageTextInfo const& info)
{
    return levelGroupLabel(info.getLevel(), info) + " ";
}

U_String countedLabel(M_MessageTextInfo const& info)
{
    // The level the message format's "%g" renders, read from the table it renders from.
    int const level = std::min(info.getLevel(), 9);
    return levelGroupLabel(level, info);
}

U_String const& groupLabelOf(int number)
{
    static LabelForm form{&recordLabel, {}, {}};
    return labelOf(form, number);
}

}  // namespace

bool getSuppressionRange(P_SuppressionRecord* record, int& firstLine, int& lastLine,
                         U_String& tagFile, U_String& toFile)
{
    P_Location* const tag = PI_getSuppressionRecordTagLocation(record);
    if (tag != nullptr) {
        tagFile = PI_getLocationFilename(tag);
        firstLine = PI_getLocationLine(tag);
    }
    P_Location* const to = PI_getSuppressionRecordToLocation(record);
    if (to == nullptr) {
        lastLine = firstLine;
    } else {
        toFile = PI_getLocationFilename(to);
        lastLine = PI_getLocationLine(to);
    }
    return tag != nullptr;
}

U_String const& countedGroupLabel(int number)
{
    static LabelForm form{&countedLabel, {}, {}};
    return labelOf(form, number);
}

void messageGroupLabel(int number, U_String& label)
{
    label = groupLabelOf(number);
}

void addRangeGroupLabels(int first, int last, std::set<U_String>& labels)
{
    if (first > last)
        return;
    labels.insert(groupLabelOf(first));
    if (last == first)
        return;
    labels.insert(groupLabelOf(last));
    // A range comes from a user's comment and may span every int: only the numbers the message
    // table has are visited, and one number without a text stands for all of them.
    M_MessageEntries const& table = M_getMessageTextTable();
    long long expected = static_cast<long long>(first) + 1;
    long long withoutText = -1;
    for (auto entry = table.upper_bound(first); entry != table.end() && entry->first < last;
         ++entry) {
        if (withoutText < 0 && entry->first != expected)
            withoutText = expected;
        expected = static_cast<long long>(entry->first) + 1;
        U_String const& label = groupLabelOf(entry->first);
        if (label != unknownGroupLabel)
            labels.insert(label);
    }
    if (withoutText < 0 && expected < last)
        withoutText = expected;
    if (withoutText >= 0) {
        U_String const& label = groupLabelOf(static_cast<int>(withoutText));
        if (label != unknownGroupLabel)
            labels.insert(label);
    }
}

void describeMessageRanges(P_SuppressionRecord* record, U_String& messages, U_String& groups)
{
    U_String list;
    std::set<U_String> labels;
    int const count = PI_getSuppressionMessageRangeCount(record);
    for (int index = 0; index < count; ++index) {
        int const first = PI_getSuppressionMessageRangeStart(record, static_cast<unsigned>(index));
        int const last = PI_getSuppressionMessageRangeEnd(record, static_cast<unsigned>(index));
        if (index > 0)
            list += ", ";
        if (first == last) {
            list += Xutil::U_StringOfInt(first);
            labels.insert(groupLabelOf(first));
        } else {
            list += Xutil::U_StringOfInt(first) + "-" + Xutil::U_StringOfInt(last);
            addRangeGroupLabels(first, last, labels);
        }
    }
    messages = list;
    U_String all;
    for (U_String const& label : labels)
        all += label;
    groups = all;
}

SuppressionTexts suppressionTexts(P_SuppressionRecord* record)
{
    SuppressionTexts texts;
    getSuppressionRange(record, texts.firstLine, texts.lastLine, texts.tagFile, texts.toFile);
    describeMessageRanges(record, texts.messages, texts.groups);
    return texts;
}

void SuppRep_SuppCount::describeSuppression(P_SuppressionRecord* record, U_String& description)
{
    SuppressionTexts const texts = suppressionTexts(record);
    U_String text =
        U_FileStat::getFilename(texts.tagFile) + ":" + Xutil::U_StringOfInt(texts.firstLine);
    if (texts.lastLine != texts.firstLine) {
        text += " - " + U_FileStat::getFilename(texts.toFile) + ":" +
                Xutil::U_StringOfInt(texts.lastLine);
        U_String const tag = PI_getSuppressionRecordTag(record);
        if (tag.empty() || tag[0] != '@')
            text += "[" + tag + "]";
    }
    text += ":ZOLT S " + texts.messages;
    description = text;
}
