#include "M_SuppressionCollection.h"

void M_SuppressionCollection::reset()
{
    m_commentIndex.clear();
    m_baselineIndex.clear();
    ++m_generation;
}

void M_SuppressionCollection::processSuppressionRecord(U_BPtr<M_SuppressionRecord> const& record)
{
    unsigned int const kind = record->getKind();
    U_Location const& start = record->getStartLocation();
    if ((kind != 1 && kind != 2) || !start.isSet())
        return;
    U_Location const& end = record->getEndLocation();
    LocationRange const range{{start.getLine(), start.getColumn()},
                              end.isSet() ? std::make_pair(end.getLine(), end.getColumn())
                                          : std::make_pair(start.getLine(), start.getColumn())};
    M_MessageKey key;
    key.constructFromString(record->getMessages());
    for (MessageRange const& messages : key)
        enter(kind == 1 ? m_commentIndex : m_baselineIndex, start.getFilename(), messages, range,
              record);
}

void M_SuppressionCollection::enter(MessageIndex& index, U_Filename const& file,
                                    MessageRange const& messages, LocationRange const& range,
                                    U_BPtr<M_SuppressionRecord> const& record)
{
    FilePlaces& filePlaces = index[file];
    auto const [rangePlaces, newRange] = filePlaces.ranges.try_emplace(messages);
    filePlaces.changed = filePlaces.changed || newRange;
    auto const [entry, newPlace] = rangePlaces->second.places.try_emplace(range);
    Place& place = entry->second;
    if (newPlace) {
        place.range = range;
        rangePlaces->second.changed = true;
    }
    place.records.push_back(record);
    // A record equal to an earlier one (the same comment read again from the diagnostic file of
    // another source) changes nothing that the reading layer learnt from the place.
    if (place.seen.insert(record.pointer()).second) {
        place.distinct.push_back(record.pointer());
        ++m_generation;
    }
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

namespace {

// The lines that a place can cover: a range that ends before it starts covers none.
bool coveredLines(M_SuppressionCollection::LocationRange const& range, bool exactStart,
                  long long& first, long long& last)
{
    first = range.first.first;
    last = range.second.first;
    if (first != last && range.second.second == 0)
        last -= 1;
    if (last < first)
        return false;
    if (exactStart)
        last = first;
    return true;
}

}  // namespace

// Calls visit with every place whose message range contains the number and whose location range
// covers the location, until visit returns true; true when it did.
template <class Visit>
bool M_SuppressionCollection::visitCovering(MessageIndex const& index, int msgNumber,
                                            U_Location const& location, bool exactStart,
                                            Visit visit)
{
    auto const file = index.find(location.getFilename());
    if (file == index.end())
        return false;
    FilePlaces const& filePlaces = file->second;
    if (filePlaces.changed) {
        std::vector<M_IntervalIndex<RangePlaces const*>::Interval> numbers;
        for (auto const& [messages, rangePlaces] : filePlaces.ranges)
            if (messages.first <= messages.second)
                numbers.push_back({messages.first, messages.second, &rangePlaces});
        filePlaces.numbers = M_IntervalIndex<RangePlaces const*>(std::move(numbers));
        filePlaces.changed = false;
    }
    int const line = location.getLine();
    int const column = location.getColumn();
    return filePlaces.numbers.visit(msgNumber, [&](RangePlaces const* rangePlaces) {
        if (rangePlaces->changed) {
            std::vector<M_IntervalIndex<Place const*>::Interval> lines;
            for (auto const& [range, place] : rangePlaces->places) {
                long long first = 0;
                long long last = 0;
                if (coveredLines(range, exactStart, first, last))
                    lines.push_back({first, last, &place});
            }
            rangePlaces->lines = M_IntervalIndex<Place const*>(std::move(lines));
            rangePlaces->changed = false;
        }
        return rangePlaces->lines.visit(line, [&](Place const* place) {
            return covers(place->range, line, column, exactStart) && visit(*place);
        });
    });
}

bool M_SuppressionCollection::isSuppressed(MessageIndex const& index, int msgNumber,
                                           U_Location location, bool exactStart)
{
    for (; location.isSet(); location = location.getInclLocation()) {
        if (visitCovering(index, msgNumber, location, exactStart,
                          [](Place const&) { return true; }))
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

M_SuppressionCollection::Places M_SuppressionCollection::placesOf(
    U_BPtr<M_Diagnostic> const& diagnostic, bool withBaseline) const
{
    Places places;
    auto const collect = [&](Place const& place) {
        places.push_back(&place);
        return false;
    };
    for (U_Location location = diagnostic->m_location; location.isSet();
         location = location.getInclLocation()) {
        visitCovering(m_commentIndex, diagnostic->m_msgNumber, location, false, collect);
        if (withBaseline)
            visitCovering(m_baselineIndex, diagnostic->m_msgNumber, location, true, collect);
    }
    return places;
}

M_SuppressionRecordSet M_SuppressionCollection::suppressedBy(U_BPtr<M_Diagnostic> const& diagnostic,
                                                             bool withBaseline) const
{
    M_SuppressionRecordSet records;
    for (Place const* place : placesOf(diagnostic, withBaseline))
        records.insert(place->records.begin(), place->records.end());
    return records;
}
