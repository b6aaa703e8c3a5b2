/*
 * Indexes suppression records so that a diagnostic's message number and location can be matched
 * against them. Comment records (kind 1) and baseline records (kind 2) live in separate indices,
 * keyed by file, then message range, then location range; each location range is a Place holding
 * its records. Lookups rebuild interval indices lazily after additions, visit the places covering
 * a location, and then check the location's include chain, keeping a memo for each level.
 * m_generation counts changes, and the memo is dropped whenever it differs.
 */
#include "M_SuppressionCollection.h"

void M_SuppressionCollection::reset()
{
    m_commentIndex.clear();
    m_baselineIndex.clear();
    // The new generation makes coveredFrom drop its memo of include chains on the next lookup.
    ++m_generation;
}

void M_SuppressionCollection::processSuppressionRecord(U_BPtr<M_SuppressionRecord> const& record)
{
    unsigned int const kind = record->getKind();
    U_Location const& start = record->getStartLocation();
    if ((kind != 1 && kind != 2) || !start.isSet())
        return;
    U_Location const& end = record->getEndLocation();
    // Without an end location a record covers only its start position. Only line and column are
    // kept, since the file is the index key.
    LocationRange const range{{start.getLine(), start.getColumn()},
                              end.isSet() ? std::make_pair(end.getLine(), end.getColumn())
                                          : std::make_pair(start.getLine(), start.getColumn())};
    M_MessageKey key;
    key.constructFromString(record->getMessages());
    // A record naming several message ranges is entered once per range, each time at the same
    // location range.
    for (MessageRange const& messages : key)
        enter(kind == 1 ? m_commentIndex : m_baselineIndex, start.getFilename(), messages, range,
              record);
}

void M_SuppressionCollection::enter(MessageIndex& index, U_Filename const& file,
                                    MessageRange const& messages, LocationRange const& range,
                                    U_BPtr<M_SuppressionRecord> const& record)
{
    FilePlaces& filePlaces = index[file];
    // The changed flags make visitCovering rebuild the index for message numbers (per file) or for
    // lines (per message range) before the next lookup.
    auto const [rangePlaces, newRange] = filePlaces.ranges.try_emplace(messages);
    filePlaces.changed = filePlaces.changed || newRange;
    auto const [entry, newPlace] = rangePlaces->second.places.try_emplace(range);
    Place& place = entry->second;
    if (newPlace) {
        place.range = range;
        rangePlaces->second.changed = true;
    }
    // records keeps every entry, repeats included; seen and distinct hold each record object only
    // once.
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
    // Baseline lookups pass exactStart, so only the exact start position matches.
    if (exactStart)
        return line == startLine && column == startColumn;
    bool const anyColumn = endColumn == -1;
    if (startLine < line && line < endLine)
        return true;
    // On the last line of a multi-line range the column must not pass the end column; on its first
    // line every column counts.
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
    // Uses the same end-of-previous-line rule as covers, so the line index and covers agree on
    // which lines a range spans. exactStart narrows the span to the start line.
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
    // Message ranges whose first number is above the second are left out of the number index, so
    // they never match.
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
    // The visit stops at the first callback that returns true, and the result tells whether one
    // did.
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
            // The line index only narrows candidates by line; covers still checks the columns
            // before visit sees the place.
            return covers(place->range, line, column, exactStart) && visit(*place);
        });
    });
}

M_SuppressionCollection::Places M_SuppressionCollection::levelPlaces(U_Location const& level,
                                                                     int msgNumber,
                                                                     Indices indices) const
{
    Places places;
    // The collector always returns false, so every covering place is gathered instead of the first
    // only.
    auto const collect = [&](Place const& place) {
        places.push_back(&place);
        return false;
    };
    if (indices & COMMENTS)
        visitCovering(m_commentIndex, msgNumber, level, false, collect);
    if (indices & BASELINE)
        visitCovering(m_baselineIndex, msgNumber, level, true, collect);
    return places;
}

std::size_t M_SuppressionCollection::ChainKeyHash::operator()(ChainKey const& key) const
{
    return std::hash<void const*>()(key.record) ^
           (static_cast<std::size_t>(static_cast<unsigned int>(key.msgNumber)) << 2 |
            static_cast<std::size_t>(key.indices));
}

void M_SuppressionCollection::ChainMemo::clear()
{
    levels.clear();
    covered.clear();
}

// Walks out to the first level already worked out, then works the new levels out from the
// outermost inwards, each from the one outside it.
M_SuppressionCollection::Covered const* M_SuppressionCollection::coveredFrom(
    U_Location const& inclLocation, int msgNumber, Indices indices) const
{
    // Any record added, or a reset, since the memo was made can change a level's answer, so the
    // whole memo is thrown away.
    if (m_chains.generation != m_generation) {
        m_chains.clear();
        m_chains.generation = m_generation;
    }
    std::vector<U_Location> levels;
    Covered const* covered = nullptr;
    // A level already in the memo answers for itself and every level outside it, so the walk stops
    // there.
    for (U_Location level = inclLocation; level.isSet(); level = level.getInclLocation()) {
        auto const known =
            m_chains.levels.find({level.getLocationData().getHandle(), msgNumber, indices});
        if (known != m_chains.levels.end()) {
            covered = known->second.second;
            break;
        }
        levels.push_back(level);
    }
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        Places places = levelPlaces(*level, msgNumber, indices);
        // A level with no places reuses the outer result instead of adding a node, so the chain
        // links only levels that have places. Pointers into m_chains.covered are kept, so adding
        // to it must not move its elements.
        if (!places.empty())
            covered = &m_chains.covered.emplace_back(Covered{std::move(places), covered});
        // Each level's memo entry is null when neither that level nor any level outside it has
        // places.
        m_chains.levels.try_emplace({level->getLocationData().getHandle(), msgNumber, indices},
                                    level->getLocationData(), covered);
    }
    return covered;
}

bool M_SuppressionCollection::isSuppressed(int msgNumber, U_Location const& location,
                                           Indices indices) const
{
    if (!location.isSet())
        return false;
    // The location's own position is checked first, then its include chain from the include
    // location outwards.
    return !levelPlaces(location, msgNumber, indices).empty() ||
           coveredFrom(location.getInclLocation(), msgNumber, indices) != nullptr;
}

bool M_SuppressionCollection::isSuppressedByComment(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return isSuppressed(diagnostic->m_msgNumber, diagnostic->m_location, COMMENTS);
}

bool M_SuppressionCollection::isSuppressedByBaseline(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return isSuppressed(diagnostic->m_msgNumber, diagnostic->m_location, BASELINE);
}

bool M_SuppressionCollection::isSuppressed(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return isSuppressedByComment(diagnostic) || isSuppressedByBaseline(diagnostic);
}

M_SuppressionCollection::Places M_SuppressionCollection::placesOf(
    U_BPtr<M_Diagnostic> const& diagnostic, bool withBaseline) const
{
    U_Location const& location = diagnostic->m_location;
    if (!location.isSet())
        return Places();
    Indices const indices = withBaseline ? BOTH : COMMENTS;
    Places places = levelPlaces(location, diagnostic->m_msgNumber, indices);
    // The location's own places come first, then each including level's places, from the innermost
    // including level outwards by following outer.
    for (Covered const* level =
             coveredFrom(location.getInclLocation(), diagnostic->m_msgNumber, indices);
         level; level = level->outer)
        places.insert(places.end(), level->places.begin(), level->places.end());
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
