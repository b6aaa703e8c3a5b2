/*
 * Answers whether a diagnostic is suppressed, in two separate ways. Suppression records feed an
 * M_SuppressionCollection, which answers by comment or by baseline and names the records and
 * places that apply; a hard error always gets a negative or empty answer. Separately, named tags
 * link suppression tags to message numbers, files, exact locations and location ranges.
 * suppressionTags returns the tags whose message part and location part both match a diagnostic.
 */
#include "M_Suppression.h"

#include <algorithm>
#include <climits>

#include "foundation/U_LocationOrder.h"
#include "frame/C_MainSourceFiles.h"

void M_Suppression::reset()
{
    m_supCollection.reset();
}

void M_Suppression::addSuppressionRecord(U_BPtr<M_SuppressionRecord> const& record)
{
    m_supCollection.processSuppressionRecord(record);
}

namespace {

bool inSuppressedFile(U_Location const& location)
{
    return location.isSet() && C_isSuppressedFile(location);
}

}  // namespace

// Records whose tag or start lies in a file the options suppress are skipped. Kind 1 always enters
// the collection, kind 2 only with withBaseline, and any other kind is dropped.
void M_Suppression::populate(RecordIterator first, RecordIterator last, bool withBaseline)
{
    for (; first != last; ++first) {
        U_BPtr<M_SuppressionRecord> const& record = *first;
        if (inSuppressedFile(record->getTagLocation()) ||
            inSuppressedFile(record->getStartLocation()))
            continue;
        unsigned int const kind = record->getKind();
        if ((withBaseline && kind == 2) || kind == 1)
            m_supCollection.processSuppressionRecord(record);
    }
}

bool M_Suppression::isSuppressed(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    // The hard-error test comes first, so the collection is never asked about hard errors.
    return !diagnostic->m_hardError && m_supCollection.isSuppressed(diagnostic);
}

bool M_Suppression::isSuppressedByComment(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return !diagnostic->m_hardError && m_supCollection.isSuppressedByComment(diagnostic);
}

bool M_Suppression::isSuppressedByBaseline(U_BPtr<M_Diagnostic> const& diagnostic) const
{
    return !diagnostic->m_hardError && m_supCollection.isSuppressedByBaseline(diagnostic);
}

M_SuppressionRecordSet M_Suppression::getSuppressionRecordsForDiagnostic(
    U_BPtr<M_Diagnostic> const& diagnostic, bool withBaseline) const
{
    if (diagnostic->m_hardError)
        return M_SuppressionRecordSet();
    return m_supCollection.suppressedBy(diagnostic, withBaseline);
}

M_SuppressionCollection::Places M_Suppression::getSuppressionPlacesForDiagnostic(
    U_BPtr<M_Diagnostic> const& diagnostic, bool withBaseline) const
{
    if (diagnostic->m_hardError)
        return {};
    return m_supCollection.placesOf(diagnostic, withBaseline);
}

// Tags ---------------------------------------------------------------------------------------

void M_Suppression::insert(U_String const& suppressionTag, U_String const& messageTag,
                           U_String const& locationTag)
{
    // One suppression tag goes into three containers: with its message tag, with its location tag,
    // and into the set of all suppression tags.
    m_msgSupTags.insert(suppressionTag, messageTag);
    m_locSupTags.insert(suppressionTag, locationTag);
    m_supTags.insert(suppressionTag);
}

void M_Suppression::insertMessage(U_String const& messageTag, int message)
{
    m_messageTagCont.insert(messageTag, message);
}

void M_Suppression::insertFilename(U_String const& locationTag, KX_Filename const& file)
{
    m_filenameTagCont.insert(locationTag, file);
}

void M_Suppression::insertLocation(U_String const& locationTag, U_Location const& location)
{
    m_locationTagCont.insert(locationTag, location);
}

void M_Suppression::insertRange(U_String const& locationTag,
                                std::pair<U_Location, U_Location> const& range)
{
    m_locationRangeTagCont.insert(locationTag, range);
}

namespace {

// The suppression tags defined with any of the names, name by name.
std::vector<U_String> tagsForNames(std::set<U_String> const& names,
                                   M_Suppression::TagCont const& container)
{
    std::vector<U_String> tags;
    for (U_String const& name : names) {
        auto const found = container.find(name);
        if (found != container.end())
            tags.insert(tags.end(), found->second.begin(), found->second.end());
    }
    return tags;
}

void append(std::vector<U_String>& tags, std::vector<U_String> const& more)
{
    tags.insert(tags.end(), more.begin(), more.end());
}

// Each name stored under the key is looked up in definitions to give suppression tags. An absent
// key gives an empty list. The result is sorted because commonTags merges sorted lists.
template <class Container, class Key>
std::vector<U_String> tagsOfKey(Container const& container, Key const& key,
                                M_Suppression::TagCont const& definitions)
{
    auto const found = container.find(key);
    if (found == container.end())
        return {};
    std::vector<U_String> tags = tagsForNames(found->second, definitions);
    std::sort(tags.begin(), tags.end());
    return tags;
}

// Orders by top-level position only, so the macro and include history of either location plays no
// part.
bool atOrBefore(U_Location const& a, U_Location const& b)
{
    return U_orderLocationByTopLevelOnly(a, b) <= 0;
}

}  // namespace

std::vector<U_String> M_Suppression::messageSuppressionTags(int message) const
{
    return tagsOfKey(m_messageTagCont, message, m_msgSupTags);
}

std::vector<U_String> M_Suppression::filenameSuppressionTags(KX_Filename const& file) const
{
    return tagsOfKey(m_filenameTagCont, file, m_locSupTags);
}

std::vector<U_String> M_Suppression::locationSuppressionTags(U_Location const& location) const
{
    if (!location.isSet())
        return {};
    return tagsOfKey(m_locationTagCont, location, m_locSupTags);
}

std::vector<U_String> M_Suppression::locationRangeSuppressionTags(U_Location const& location) const
{
    std::vector<U_String> tags;
    if (!location.isSet())
        return tags;
    // INT_MIN line and column form the smallest location of the file. lower_bound therefore lands
    // on the first range starting in it, provided the container orders ranges by start, file
    // first.
    U_Location const fileStart(location.getFilename(), INT_MIN, INT_MIN);
    for (auto it = m_locationRangeTagCont.lower_bound({fileStart, fileStart});
         it != m_locationRangeTagCont.end(); ++it) {
        U_Location const& start = it->first.first;
        U_Location const& end = it->first.second;
        // Because of that order, the first range in another file or starting after the location
        // ends the walk; no later range can start before it.
        if (!start.isSameFilename(location) || !atOrBefore(start, location))
            break;
        // A range counts only when it also ends in this file, at or after the location.
        if (end.isSameFilename(location) && atOrBefore(location, end))
            append(tags, tagsForNames(it->second, m_locSupTags));
    }
    std::sort(tags.begin(), tags.end());
    return tags;
}

// Both inputs must be sorted; the merge walk keeps each tag found in both. Example: {A,B,B,C} and
// {B,C,D} give {B,C}, because the second B finds no partner.
std::vector<U_String> M_Suppression::commonTags(std::vector<U_String> first,
                                                std::vector<U_String> second) const
{
    std::vector<U_String> common;
    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() && b != second.end()) {
        if (*a < *b) {
            ++a;
        } else if (*b < *a) {
            ++b;
        } else {
            common.push_back(*a);
            ++a;
            ++b;
        }
    }
    return common;
}

std::vector<U_String> M_Suppression::suppressionTags(U_BPtr<M_Diagnostic> diagnostic) const
{
    if (diagnostic->m_hardError || !diagnostic->m_location.isSet())
        return {};
    U_Location const& location = diagnostic->m_location;
    std::vector<U_String> const byMessage = messageSuppressionTags(diagnostic->m_msgNumber);
    // A tag counts only when both the message and the location carry it. Example: message {A,B,C},
    // exact location {B}, range {C,D} and file {} give {B,C}.
    std::vector<U_String> tags = commonTags(byMessage, locationSuppressionTags(location));
    std::vector<U_String> const byRange =
        commonTags(byMessage, locationRangeSuppressionTags(location));
    std::vector<U_String> const byFile =
        commonTags(byMessage, filenameSuppressionTags(KX_Filename(location.getFilename())));
    // The groups are joined without sorting or removing repeats, so a tag matched both exactly and
    // by a range appears twice.
    append(tags, byRange);
    append(tags, byFile);
    return tags;
}
