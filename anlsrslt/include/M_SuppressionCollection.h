#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "M_Diagnostic.h"
#include "M_IntervalIndex.h"
#include "M_SuppressionRecord.h"

// Index of comment (kind 1) and baseline (kind 2) suppression records by file, message range and
// location range. Message ranges stay intervals however wide they are: a query looks for the
// ranges that contain its number instead of expanding ranges number by number, and within a
// range for the places that hold its line, so that neither many ranges nor many places of one
// file are walked for every diagnostic.
class M_SuppressionCollection {
public:
    using MessageRange = std::pair<int, int>;
    // ((start line, start column), (end line, end column))
    using LocationRange = std::pair<std::pair<int, int>, std::pair<int, int>>;

    // One place of a file under one message range: every record entered for it, in the order
    // entered, and the first of each set of equal records among them (the records that the
    // reading layer gives handles of their own).
    struct Place {
        LocationRange range;
        std::vector<U_BPtr<M_SuppressionRecord>> records;
        std::vector<M_SuppressionRecord*> distinct;
        std::set<M_SuppressionRecord const*, M_SuppressionRecordContentLess> seen;
    };
    using Places = std::vector<Place const*>;

    void reset();

    // Enters a record of kind 1 or 2 that has a start location; others are ignored.
    void processSuppressionRecord(U_BPtr<M_SuppressionRecord> const& record);

    bool isSuppressedByComment(U_BPtr<M_Diagnostic> const& diagnostic) const;
    bool isSuppressedByBaseline(U_BPtr<M_Diagnostic> const& diagnostic) const;
    bool isSuppressed(U_BPtr<M_Diagnostic> const& diagnostic) const;
    M_SuppressionRecordSet suppressedBy(U_BPtr<M_Diagnostic> const& diagnostic,
                                        bool withBaseline) const;
    // The places that hide the diagnostic, level by level of its include history, comment
    // places before baseline places on each level.
    Places placesOf(U_BPtr<M_Diagnostic> const& diagnostic, bool withBaseline) const;
    // Grows whenever a place is made or gains a record unequal to those it held, so that what
    // was learnt from the places can be kept until then.
    unsigned long long generation() const { return m_generation; }

    // Whether a place's location range covers a line and column. A range spanning several lines
    // that ends at column 0 ends with the whole line before; the exact-start test asks for the
    // start position itself.
    static bool covers(LocationRange const& range, int line, int column, bool exactStart);

private:
    // The places of one file under one message range, with the index of their lines made when
    // a query first needs it after a change.
    struct RangePlaces {
        std::map<LocationRange, Place> places;
        mutable M_IntervalIndex<Place const*> lines;
        mutable bool changed = true;
    };
    // The message ranges of one file, with the index of their numbers made likewise.
    struct FilePlaces {
        std::map<MessageRange, RangePlaces> ranges;
        mutable M_IntervalIndex<RangePlaces const*> numbers;
        mutable bool changed = true;
    };
    using MessageIndex = std::map<U_Filename, FilePlaces>;

    template <class Visit>
    static bool visitCovering(MessageIndex const& index, int msgNumber, U_Location const& location,
                              bool exactStart, Visit visit);
    static bool isSuppressed(MessageIndex const& index, int msgNumber, U_Location location,
                             bool exactStart);
    void enter(MessageIndex& index, U_Filename const& file, MessageRange const& messages,
               LocationRange const& range, U_BPtr<M_SuppressionRecord> const& record);

    MessageIndex m_commentIndex;
    MessageIndex m_baselineIndex;
    unsigned long long m_generation = 0;
};
