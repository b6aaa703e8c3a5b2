#pragma once

#include "foundation/U_String.h"

#include <set>

class P_SuppressionRecord;

// The texts of a suppression record, shared by the report's stores and its tables.

// The tag file and line range of a record; the out-arguments the record has nothing for are left
// as the caller set them. True when the record has a tag location.
bool getSuppressionRange(P_SuppressionRecord* record, int& firstLine, int& lastLine,
                         U_String& tagFile, U_String& toFile);
// "(level) description" of a counted diagnostic's message, the level capped at 9.
U_String const& countedGroupLabel(int number);
// "(level) description " of a message number, the level as the message files give it.
void messageGroupLabel(int number, U_String& label);
// The group labels of first..last: its ends always, the numbers with a text inside it, and the
// label of the numbers without one unless that is the unknown-message group.
void addRangeGroupLabels(int first, int last, std::set<U_String>& labels);
// "3051, 3200-3210" and the record's group labels in text order, run together.
void describeMessageRanges(P_SuppressionRecord* record, U_String& messages, U_String& groups);

// What the report shows of a record: where it lies and what it names.
struct SuppressionTexts {
    int firstLine = 0;
    int lastLine = 0;
    U_String tagFile;
    U_String toFile;
    U_String messages;
    U_String groups;
};
SuppressionTexts suppressionTexts(P_SuppressionRecord* record);
