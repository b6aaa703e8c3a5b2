#pragma once

#include <set>
#include <utility>
#include <vector>

#include "foundation/U_BPtr.h"
#include "foundation/U_Location.h"
#include "foundation/U_String.h"

// One suppression as the analyser reports it: kind 0 a location record, 1 a comment
// suppression, 2 a baseline suppression; a file may store any other kind.
class M_SuppressionRecord : public U_Ref {
public:
    using MessageTexts = std::vector<std::pair<U_String, U_String>>;

    M_SuppressionRecord(unsigned int kind, U_Location const& tagLocation, U_String const& tag,
                        MessageTexts const& messages, U_Location const& startLocation,
                        U_Location const& endLocation);
    ~M_SuppressionRecord() override;

    unsigned int getKind() const { return m_kind; }
    U_Location const& getTagLocation() const { return m_tagLocation; }
    U_String const& getTag() const { return m_tag; }
    MessageTexts const& getMessages() const { return m_messages; }
    U_Location const& getStartLocation() const { return m_startLocation; }
    U_Location const& getEndLocation() const { return m_endLocation; }
    U_String const& getEntity() const { return m_entity; }
    void setEntity(U_String const& entity) { m_entity = entity; }

    // Records are numbered as they are made, so that sets of records have the same order in
    // every run.
    unsigned long long getSerial() const { return m_serial; }

private:
    unsigned long long m_serial;
    unsigned int m_kind;
    U_Location m_tagLocation;
    U_String m_tag;
    MessageTexts m_messages;
    U_Location m_startLocation;
    U_Location m_endLocation;
    U_String m_entity;
};

struct M_SuppressionRecordLess {
    bool operator()(U_BPtr<M_SuppressionRecord> const& a,
                    U_BPtr<M_SuppressionRecord> const& b) const
    {
        return a->getSerial() < b->getSerial();
    }
};

// Orders records by what they say: the covered stretch, the tag place, the kind, the tag and the
// set of message ranges, whatever their entity, the order of their ranges and the include history
// of their locations. Records that neither orders first are equal: the reading layer gives them
// one handle.
struct M_SuppressionRecordContentLess {
    bool operator()(M_SuppressionRecord const* a, M_SuppressionRecord const* b) const;
};

// Records in the order they were made.
using M_SuppressionRecordSet = std::set<U_BPtr<M_SuppressionRecord>, M_SuppressionRecordLess>;

// A set of message-number ranges (from, to), inclusive; a range whose from is above its to
// covers nothing. Ranges are held as given, never merged or expanded.
class M_MessageKey {
public:
    using Range = std::pair<int, int>;
    using Ranges = std::set<Range>;
    using iterator = Ranges::iterator;
    using const_iterator = Ranges::const_iterator;

    size_t size() const { return m_ranges.size(); }
    iterator begin() { return m_ranges.begin(); }
    iterator end() { return m_ranges.end(); }
    const_iterator begin() const { return m_ranges.begin(); }
    const_iterator end() const { return m_ranges.end(); }

    iterator addMessage(int n) { return addMessage(n, n); }
    iterator addMessage(int from, int to) { return m_ranges.insert(Range(from, to)).first; }
    void removeMessage(int n) { removeMessage(n, n); }
    void removeMessage(int from, int to) { m_ranges.erase(Range(from, to)); }
    bool covers(int n) const;

    // Adds the ranges that a record's message texts denote: the leading numbers of both texts,
    // a range starting at 0 skipped, an end of 0 meaning a single number.
    void constructFromString(M_SuppressionRecord::MessageTexts const& texts);

private:
    Ranges m_ranges;
};
