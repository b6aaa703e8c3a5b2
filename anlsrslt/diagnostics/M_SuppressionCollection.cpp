#include "M_SuppressionCollection.h"

#include <climits>

void M_SuppressionCollection::reset()
{
    m_files.clear();
    m_commentIndex.clear();
    m_baselineIndex.clear();
}

M_SuppressionCollection::FileSet::const_iterator M_SuppressionCollection::addFilename(
    U_Filename const& file)
{
    return m_files.insert(file).first;
}

void M_SuppressionCollection::processSuppressionRecord(U_BPtr<M_SuppressionRecord> const& record)
{
    unsigned int const kind = record->getKind();
    U_Location const& start = record->getStartLocation();
    if ((kind != 1 && kind != 2) || !start.isSet())
        return;
    addFilename(start.getFilename());
    U_Location const& end = record->getEndLocation();
    LocationRange const range{{start.getLine(), start.getColumn()},
                              end.isSet() ? std::make_pair(end.getLine(), end.getColumn())
                                          : std::make_pair(start.getLine(), start.getColumn())};
    M_MessageKey key;
    key.constructFromString(record->getMessages());
    if (key.size() == 0)
        return;
    RangeEntries& ranges = (kind == 1 ? m_commentIndex : m_baselineIndex)[start.getFilename()];
    for (MessageRange const& messages : key)
        ranges[messages].push_back(IndexEntry{range, record});
}

bool M_SuppressionCollection::covers(LocationRange const& range, int line, int column,
                                     bool exactStart)
{
    long long const startLine = range.first.first;
    long long const startColumn = range.first.second;
    long long endLine = range.second.first;
    long long endColumn = range.second.second;
    if (startLine != endLine && endColumn == 0) {
        endLine -= 1;
        endColumn = -1;
    }
    if (line < startLine || line > endLine)
        return false;
    if (exactStart)
        return line == startLine && column == startColumn;
    bool const anyColumn = endColumn == -1;
    if (startLine < line && line < endLine)
        return true;
    if (line == endLine && line != startLine)
        return column <= endColumn || anyColumn;
    if (line == startLine && line != endLine)
        return true;
    return column >= startColumn || column <= endColumn || anyColumn;
}

// Calls visit with every entry whose message range contains the number and whose place covers
// the location. Ranges are ordered by their first number, so the walk stops at the first range
// that starts above the number.
template <class Visit>
void M_SuppressionCollection::visitCovering(RangeEntries const& ranges, int msgNumber,
                                            U_Location const& location, bool exactStart,
                                            Visit visit)
{
    auto const stop = ranges.upper_bound(MessageRange(msgNumber, INT_MAX));
    for (auto it = ranges.begin(); it != stop; ++it) {
        if (it->first.second < msgNumber)
            continue;
        for (IndexEntry const& entry : it->second) {
            if (covers(entry.range, location.getLine(), location.getColumn(), exactStart) &&
                visit(entry))
                return;
        }
    }
}

bool M_SuppressionCollection::isSuppressed(MessageIndex const& index, int msgNumber,
                                           U_Location location, bool exactStart) const
{
    for (; location.isSet(); location = location.getInclLocation()) {
        auto const file = index.find(location.getFilename());
        if (file == index.end())
            continue;
        bool found = false;
        visitCovering(file->second, msgNumber, location, exactStart,
                      [&](IndexEntry const&) { return found = true; });
        if (found)
            return true;
    }
    return false;
}

bool M_SuppressionCollection::isSuppressedByComment(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return isSuppressed(m_commentIndex, diagnostic->m_msgNumber, diagnostic->m_location, false);
}

bool M_SuppressionCollection::isSuppressedByBaseline(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return isSuppressed(m_baselineIndex, diagnostic->m_msgNumber, diagnostic->m_location, true);
}

bool M_SuppressionCollection::isSuppressed(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return isSuppressedByComment(diagnostic) || isSuppressedByBaseline(diagnostic);
}

M_SuppressionRecordSet M_SuppressionCollection::suppressedBy(U_BPtr<M_Diagnostic> const& diagnostic,
                                                             bool withBaseline) const
{
    M_SuppressionRecordSet records;
    auto collect = [&](MessageIndex const& index, U_Location const& location, bool exactStart) {
        auto const file = index.find(location.getFilename());
        if (file == index.end())
            return;
        visitCovering(file->second, diagnostic->m_msgNumber, location, exactStart,
                      [&](IndexEntry const& entry) {
                          records.insert(entry.record);
                          return false;
                      });
    };
    for (U_Location location = diagnostic->m_location; location.isSet();
         location = location.getInclLocation()) {
        collect(m_commentIndex, location, false);
        if (withBaseline)
            collect(m_baselineIndex, location, true);
    }
    return records;
}
