#pragma once

#include <deque>
#include <map>
#include <set>
#include <unordered_map>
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

    // Which indices a query looks in.
    enum Indices { COMMENTS = 1, BASELINE = 2, BOTH = COMMENTS | BASELINE };

    // The places of one level of an include chain that cover the number: comment places before
    // baseline places.
    Places levelPlaces(U_Location const& level, int msgNumber, Indices indices) const;

    // A level of an include chain with places, and the next level outwards with places.
    struct Covered {
        Places places;
        Covered const* outer;
    };
    // The innermost level with places from an include location outwards; null when none.
    Covered const* coveredFrom(U_Location const& inclLocation, int msgNumber,
                               Indices indices) const;
    bool isSuppressed(int msgNumber, U_Location const& location, Indices indices) const;

    // What was worked out for include locations, until the places change: a file can include
    // each location from the one before, and every diagnostic would walk the whole chain again.
    // The records are held so that their addresses stay theirs.
    struct ChainKey {
        void const* record;
        int msgNumber;
        Indices indices;
        bool operator==(ChainKey const&) const = default;
    };
    struct ChainKeyHash {
        std::size_t operator()(ChainKey const& key) const;
    };
    struct ChainMemo {
        ChainMemo() = default;
        // A copy starts empty: the levels point into the memo they were made in.
        ChainMemo(ChainMemo const&) {}
        ChainMemo& operator=(ChainMemo const&)
        {
            clear();
            return *this;
        }
        void clear();

        std::unordered_map<ChainKey, std::pair<U_BPtr<U_LocationData>, Covered const*>,
                           ChainKeyHash>
            levels;
        std::deque<Covered> covered;
        unsigned long long generation = 0;
    };

    void enter(MessageIndex& index, U_Filename const& file, MessageRange const& messages,
               LocationRange const& range, U_BPtr<M_SuppressionRecord> const& record);

    MessageIndex m_commentIndex;
    MessageIndex m_baselineIndex;
    unsigned long long m_generation = 0;
    mutable ChainMemo m_chains;
};
