/*
 * Records over which stretches of source each message number is switched off, and answers whether
 * a message at a location is suppressed. A location is turned into a stack of itself and its
 * include locations, and a stretch runs from one such stack to another; it stays open while its
 * end stack is empty. There are three levels of entry: single numbers kept ascending, number
 * ranges kept by start, and the stretches for all other numbers. A lookup uses the first level
 * that holds the number. Switching a number or range inside a wider range splits that range, and
 * each piece keeps a copy of its stretches.
 */
#include "M_PragmaSuppressions.h"

#include <algorithm>

namespace {

// Stacks are compared from the main file inwards, line by line while both levels are in the
// same file; columns play no part.
bool isLocStackAtOrBefore(M_LocStack const& a, M_LocStack const& b)
{
    // An empty b is the open end of a stretch that is still switched off, so every stack lies
    // before it.
    if (a.empty())
        return false;
    if (b.empty())
        return true;
    // Stacks hold the innermost location first, so reverse iteration starts at the main file.
    auto ia = a.rbegin();
    auto ib = b.rbegin();
    for (; ia != a.rend() && ib != b.rend(); ++ia, ++ib) {
        // Once a level is in a different file, the result is true whatever the order of the two
        // files.
        if (!ia->isSameFilename(*ib))
            return true;
        // Equal lines go on to the next include level. For example, main:5 > h.h:3 against main:5
        // > h.h:2 gives false at the h.h level.
        if (ia->getLine() > ib->getLine())
            return false;
    }
    // Reached when one stack runs out with every shared level at or before the other, for example
    // a shallower stack on the same line.
    return true;
}

bool coversStack(M_LocRange const& range, M_LocStack const& stack)
{
    // Both ends count as inside, at line granularity.
    return isLocStackAtOrBefore(range.m_from, stack) && isLocStackAtOrBefore(stack, range.m_to);
}

}  // namespace

M_LocStack makeLocStack(U_Location const& location)
{
    // The location itself comes first and each include location is pushed after it, so the
    // main-file location ends up last. An unset location stops the walk but stays in the stack.
    M_LocStack stack{location};
    while (stack.back().isSet() && stack.back().hasInclLocation())
        stack.push_back(stack.back().getInclLocation());
    return stack;
}

bool isLocInRangeStack(M_LocStack const& stack, M_LocRanges const& ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](M_LocRange const& range) { return coversStack(range, stack); });
}

void UpdateSuppression::updateSuppression(M_LocRanges& ranges) const
{
    // Switching off while a stretch is already open, or on while none is open, changes nothing, so
    // repeated switches of the same kind do not nest.
    bool const open = !ranges.empty() && ranges.back().m_to.empty();
    if (open && !m_off)
        ranges.back().m_to = m_stack;
    if (!open && m_off)
        ranges.push_back(M_LocRange{m_stack, M_LocStack()});
}

// Data ---------------------------------------------------------------------------------------

bool M_PragmaSuppressions::Data::anySuppressions() const
{
    return !m_individual.empty() || !m_ranges.empty() || !m_all.empty();
}

std::list<M_MessageOff>::iterator M_PragmaSuppressions::Data::findIndividual(int number)
{
    return std::find_if(m_individual.begin(), m_individual.end(),
                        [&](M_MessageOff const& e) { return e.m_number == number; });
}

std::list<M_MessageOff>::const_iterator M_PragmaSuppressions::Data::findIndividual(int number) const
{
    return std::find_if(m_individual.begin(), m_individual.end(),
                        [&](M_MessageOff const& e) { return e.m_number == number; });
}

namespace {

bool ContainsMsg(M_MessageRangeOff const& entry, int number)
{
    return entry.m_from <= number && number <= entry.m_to;
}

bool OverlapsRange(M_MessageRangeOff const& entry, int from, int to)
{
    return entry.m_from <= to && entry.m_to >= from;
}

}  // namespace

std::list<M_MessageRangeOff>::iterator M_PragmaSuppressions::Data::findInRange(int number)
{
    return std::find_if(m_ranges.begin(), m_ranges.end(),
                        [&](M_MessageRangeOff const& e) { return ContainsMsg(e, number); });
}

std::list<M_MessageRangeOff>::const_iterator M_PragmaSuppressions::Data::findInRange(
    int number) const
{
    return std::find_if(m_ranges.begin(), m_ranges.end(),
                        [&](M_MessageRangeOff const& e) { return ContainsMsg(e, number); });
}

void M_PragmaSuppressions::Data::addIndividual(M_MessageOff const& entry)
{
    // Inserting before the first larger number keeps the list ascending.
    auto const after =
        std::find_if(m_individual.begin(), m_individual.end(),
                     [&](M_MessageOff const& e) { return e.m_number > entry.m_number; });
    m_individual.insert(after, entry);
}

bool M_PragmaSuppressions::Data::addRange(M_MessageRangeOff const& entry)
{
    // A reversed range is dropped.
    if (entry.m_to < entry.m_from)
        return false;
    // A one-number range is stored as an individual entry. The result is true only when a range
    // entry was added.
    if (entry.m_to == entry.m_from) {
        addIndividual(M_MessageOff{entry.m_from, entry.m_locRanges});
        return false;
    }
    auto const after =
        std::find_if(m_ranges.begin(), m_ranges.end(),
                     [&](M_MessageRangeOff const& e) { return e.m_from > entry.m_from; });
    m_ranges.insert(after, entry);
    return true;
}

// Register -----------------------------------------------------------------------------------

M_PragmaSuppressions::M_PragmaSuppressions() : m_data(std::make_unique<Data>()) {}

M_PragmaSuppressions::~M_PragmaSuppressions() = default;

bool M_PragmaSuppressions::isMessageSuppressed(int number, U_Location const& location) const
{
    // A message with no location is never suppressed.
    if (!m_data->anySuppressions() || !location.isSet())
        return false;
    M_LocStack const stack = makeLocStack(location);
    // Lookup order is individual entry, then the range that holds the number, then the
    // all-messages stretches.
    auto const individual = m_data->findIndividual(number);
    if (individual != m_data->m_individual.end())
        return isLocInRangeStack(stack, individual->m_locRanges);
    auto const range = m_data->findInRange(number);
    if (range != m_data->m_ranges.end())
        return isLocInRangeStack(stack, range->m_locRanges);
    return isLocInRangeStack(stack, m_data->m_all);
}

void M_PragmaSuppressions::reset()
{
    // Drops every entry and stretch at once.
    m_data = std::make_unique<Data>();
}

// Switches every entry as well as the all-messages stretches, so each number is turned off or on
// whichever level holds it.
void M_PragmaSuppressions::updateAllSuppression(U_Location const& location, bool off)
{
    M_LocStack const stack = makeLocStack(location);
    UpdateSuppression const update(stack, off);
    for (M_MessageOff& entry : m_data->m_individual)
        update.updateSuppression(entry.m_locRanges);
    for (M_MessageRangeOff& entry : m_data->m_ranges)
        update.updateSuppression(entry.m_locRanges);
    update.updateSuppression(m_data->m_all);
}

namespace {

using Bounds = std::pair<long long, long long>;

// Adds the range from..to when it holds any number; the bounds may lie outside the int range.
void addGap(M_PragmaSuppressions::Data& data, long long from, long long to,
            M_LocRanges const& ranges)
{
    if (from > to)
        return;
    // The casts come only after the check, and in every caller the bounds then lie within an
    // existing range, so they fit in int.
    data.addRange(M_MessageRangeOff{static_cast<int>(from), static_cast<int>(to), ranges});
}

}  // namespace

void M_PragmaSuppressions::updateMsgSuppression(int number, U_Location const& location, bool off)
{
    M_LocStack const stack = makeLocStack(location);
    UpdateSuppression const update(stack, off);
    auto const individual = m_data->findIndividual(number);
    if (individual != m_data->m_individual.end()) {
        update.updateSuppression(individual->m_locRanges);
        return;
    }
    // A new entry starts from the all-messages stretches, so it keeps the switches made for all
    // messages before this one.
    M_MessageOff entry{number, m_data->m_all};
    auto const range = m_data->findInRange(number);
    if (range != m_data->m_ranges.end()) {
        // The entry is copied before it is erased, because erasing leaves the iterator unusable.
        M_MessageRangeOff const old = *range;
        m_data->m_ranges.erase(range);
        entry.m_locRanges = old.m_locRanges;
        update.updateSuppression(entry.m_locRanges);
        m_data->addIndividual(entry);
        // The number may be the smallest or largest int, so the pieces' bounds are computed wide.
        addGap(*m_data, old.m_from, number - 1LL, old.m_locRanges);
        // For example, range 10..20 switched at 15 leaves 10..14, 15 and 16..20. Switched at 10,
        // the lower piece 10..9 is empty and skipped.
        addGap(*m_data, number + 1LL, old.m_to, old.m_locRanges);
        return;
    }
    update.updateSuppression(entry.m_locRanges);
    m_data->addIndividual(entry);
}

namespace {

// Switches the individual entries inside from..to; returns their numbers, ascending.
std::vector<long long> updateIndividualsIn(M_PragmaSuppressions::Data& data, int from, int to,
                                           UpdateSuppression const& update)
{
    // Entries are visited in list order, so the numbers come out ascending.
    std::vector<long long> numbers;
    for (M_MessageOff& entry : data.m_individual) {
        if (from <= entry.m_number && entry.m_number <= to) {
            update.updateSuppression(entry.m_locRanges);
            numbers.push_back(entry.m_number);
        }
    }
    return numbers;
}

// Switches the range entries that overlap from..to, splitting off the parts outside it first;
// returns the bounds of the switched parts, ascending. The entries to visit are taken before any
// is split, so no entry is visited twice.
std::vector<Bounds> updateRangesIn(M_PragmaSuppressions::Data& data, int from, int to,
                                   UpdateSuppression const& update)
{
    // std::list iterators stay valid when other elements are erased or inserted. Pieces that
    // addRange inserts later are not in this list, so they are never visited.
    std::vector<std::list<M_MessageRangeOff>::iterator> overlapping;
    for (auto it = data.m_ranges.begin(); it != data.m_ranges.end(); ++it)
        if (OverlapsRange(*it, from, to))
            overlapping.push_back(it);
    std::vector<Bounds> covered;
    for (auto it : overlapping) {
        // An entry lying wholly inside from..to is switched where it stands.
        if (it->m_from >= from && it->m_to <= to) {
            update.updateSuppression(it->m_locRanges);
            covered.emplace_back(it->m_from, it->m_to);
            continue;
        }
        M_MessageRangeOff range = *it;
        data.m_ranges.erase(it);
        // For example, entry 5..30 against 10..20 leaves 5..9 and 21..30 with the old stretches
        // and switches 10..20.
        if (from > range.m_from) {
            data.addRange(M_MessageRangeOff{range.m_from, from - 1, range.m_locRanges});
            range.m_from = from;
        }
        if (to < range.m_to) {
            data.addRange(M_MessageRangeOff{to + 1, range.m_to, range.m_locRanges});
            range.m_to = to;
        }
        update.updateSuppression(range.m_locRanges);
        covered.emplace_back(range.m_from, range.m_to);
        data.addRange(range);
    }
    return covered;
}

// Fills the numbers of from..to that no entry holds with the all-messages stretches switched.
void fillGaps(M_PragmaSuppressions::Data& data, int from, int to, UpdateSuppression const& update,
              std::vector<long long> const& numbers, std::vector<Bounds> const& covered)
{
    // Numbers of from..to that no entry held until now get the all-messages stretches with this
    // switch applied.
    M_LocRanges base = data.m_all;
    update.updateSuppression(base);
    long long cur = from;
    size_t n = 0;
    size_t p = 0;
    while (n < numbers.size() || p < covered.size()) {
        // Merges the two ascending lists, which never share a number. For example, 1..10 with the
        // number 3 and the piece (6,8) adds 1..2, 4..5 and 9..10.
        if (p == covered.size() || (n < numbers.size() && numbers[n] < covered[p].first)) {
            addGap(data, cur, numbers[n] - 1, base);
            cur = numbers[n++] + 1;
        } else {
            addGap(data, cur, covered[p].first - 1, base);
            cur = covered[p++].second + 1;
        }
    }
    // Covers whatever remains after the last individual number or range piece, up to to.
    addGap(data, cur, to, base);
}

}  // namespace

void M_PragmaSuppressions::updateRangeSuppression(int from, int to, U_Location const& location,
                                                  bool off)
{
    // A reversed range holds no number, as a reversed message range of a suppression record
    // does. Taken further it "overlaps" every entry that spans it and splits each into
    // overlapping pieces, after which numbers of one former entry answer differently.
    if (to < from)
        return;
    M_LocStack const stack = makeLocStack(location);
    UpdateSuppression const update(stack, off);
    // Individuals and ranges are switched first, because the gaps are the numbers that neither of
    // them holds.
    std::vector<long long> const numbers = updateIndividualsIn(*m_data, from, to, update);
    std::vector<Bounds> const covered = updateRangesIn(*m_data, from, to, update);
    fillGaps(*m_data, from, to, update, numbers, covered);
}

M_PragmaSuppressions& M_getPragmaSuppressions()
{
    // One shared register for the whole process, built on first use.
    static M_PragmaSuppressions suppressions;
    return suppressions;
}

bool PragmaSuppressHandler::isSuppressed(U_Location const& location, int number)
{
    // The arguments are passed on in the order isMessageSuppressed takes them, number first.
    return M_getPragmaSuppressions().isMessageSuppressed(number, location);
}
