#pragma once

#include "M_SuppressionRecord.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_String.h"

#include <set>
#include <utility>
#include <vector>

class P_Location;

// One range of message numbers of a suppression, shared by every record with an equal range.
class P_MessageRange : public U_Ref {
public:
    P_MessageRange(int first, int second) : m_first(first), m_second(second) {}
    ~P_MessageRange() override;

    int m_first;
    int m_second;
};

struct P_MessageRangeComparator {
    bool operator()(U_BPtr<P_MessageRange> const& a, U_BPtr<P_MessageRange> const& b) const
    {
        return a->m_first < b->m_first || (a->m_first == b->m_first && a->m_second < b->m_second);
    }
};

// The report code's handle of one suppression record: one handle for all equal records of the
// run. It owns none of its locations, its tag or its ranges: each lives in a store of its own
// until the process ends.
class P_SuppressionRecord : public U_Ref {
public:
    explicit P_SuppressionRecord(U_BPtr<M_SuppressionRecord> const& record);
    ~P_SuppressionRecord() override;

    P_Location* m_tagLocation;
    P_Location* m_fromLocation;
    P_Location* m_toLocation;
    char const* m_tag;
    std::vector<P_MessageRange*> m_messageRanges;
    U_BPtr<M_SuppressionRecord> m_record;
};

// Equal records, in the sense the handles are shared by: the same covered stretch, tag place,
// kind, tag and set of message ranges, whatever their entity, their ranges' order and the
// include history of their locations.
struct P_SuppressionRecordPtrComparator {
    bool operator()(U_BPtr<P_SuppressionRecord> const& a,
                    U_BPtr<P_SuppressionRecord> const& b) const;
};

using P_MessageRangeSet = std::set<U_BPtr<P_MessageRange>, P_MessageRangeComparator>;
using P_SuppressionRecordSet =
    std::set<U_BPtr<P_SuppressionRecord>, P_SuppressionRecordPtrComparator>;

P_MessageRangeSet& getMessageRangeSet();
P_SuppressionRecordSet& getSuppressionRecordSet();

P_SuppressionRecord* P_createSuppressionRecordHan(U_BPtr<M_SuppressionRecord> const& record);
// The numbers are read as atoi reads them; a single number n given with an empty or zero end
// becomes the range n to n.
P_MessageRange* P_createMessageRangeHan(std::pair<U_String, U_String> const& texts);

int P_getSuppressionRecordKind(P_SuppressionRecord* supp);
char const* P_getSuppressionRecordTag(P_SuppressionRecord* supp);
P_Location* P_getSuppressionRecordTagLocation(P_SuppressionRecord* supp);
P_Location* P_getSuppressionRecordFromLocation(P_SuppressionRecord* supp);
P_Location* P_getSuppressionRecordToLocation(P_SuppressionRecord* supp);
int P_getSuppressionMessageRangeCount(P_SuppressionRecord* supp);
int P_getSuppressionMessageRangeStart(P_SuppressionRecord* supp, unsigned int index);
int P_getSuppressionMessageRangeEnd(P_SuppressionRecord* supp, unsigned int index);
int P_getMessageRangeFirst(P_MessageRange* mr);
int P_getMessageRangeSecond(P_MessageRange* mr);
