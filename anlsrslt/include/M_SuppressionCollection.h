#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "M_Diagnostic.h"
#include "M_SuppressionRecord.h"

// Index of comment (kind 1) and baseline (kind 2) suppression records by file, message range and
// location range. Message ranges stay intervals however wide they are: a query looks for the
// ranges that contain its number instead of expanding ranges number by number.
class M_SuppressionCollection {
public:
    using MessageRange = std::pair<int, int>;
    // ((start line, start column), (end line, end column))
    using LocationRange = std::pair<std::pair<int, int>, std::pair<int, int>>;

    struct MessageKeyComp {
        bool operator()(MessageRange const& a, MessageRange const& b) const { return a < b; }
    };
    struct locationRangeCompare {
        bool operator()(LocationRange const& a, LocationRange const& b) const { return a < b; }
    };

    struct IndexEntry {
        LocationRange range;
        U_BPtr<M_SuppressionRecord> record;
    };
    // One message index: per file, per message range, the places and the records naming them.
    using MessageIndex =
        std::map<U_Filename, std::map<MessageRange, std::vector<IndexEntry>, MessageKeyComp>>;
    using FileSet = std::set<U_Filename>;

    void reset();
    FileSet::const_iterator addFilename(U_Filename const& file);

    // Enters a record of kind 1 or 2 that has a start location; others are ignored.
    void processSuppressionRecord(U_BPtr<M_SuppressionRecord> const& record);

    bool isSuppressed(MessageIndex const& index, int msgNumber, U_Location location,
                      bool exactStart) const;
    bool isSuppressedByComment(U_BPtr<M_Diagnostic> const& diagnostic) const;
    bool isSuppressedByBaseline(U_BPtr<M_Diagnostic> const& diagnostic) const;
    bool isSuppressed(U_BPtr<M_Diagnostic> const& diagnostic) const;
    M_SuppressionRecordSet suppressedBy(U_BPtr<M_Diagnostic> const& diagnostic,
                                        bool withBaseline) const;

    // Whether a place's location range covers a line and column. A range spanning several lines
    // that ends at column 0 ends with the whole line before; the exact-start test asks for the
    // start position itself.
    static bool covers(LocationRange const& range, int line, int column, bool exactStart);

private:
    using RangeEntries = std::map<MessageRange, std::vector<IndexEntry>, MessageKeyComp>;

    template <class Visit>
    static void visitCovering(RangeEntries const& ranges, int msgNumber, U_Location const& location,
                              bool exactStart, Visit visit);

    FileSet m_files;
    MessageIndex m_commentIndex;
    MessageIndex m_baselineIndex;
};
