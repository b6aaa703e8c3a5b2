#pragma once

#include <list>
#include <memory>
#include <vector>

#include "M_Diagnostic.h"

// A location with the locations that included its file, outermost last.
using M_LocStack = std::vector<U_Location>;

// A stretch of source in which a pragma switched messages off; an empty end is still open.
struct M_LocRange {
    M_LocStack m_from;
    M_LocStack m_to;
};
using M_LocRanges = std::vector<M_LocRange>;

struct M_MessageOff {
    int m_number;
    M_LocRanges m_locRanges;
};

struct M_MessageRangeOff {
    int m_from;
    int m_to;
    M_LocRanges m_locRanges;
};

// Where pragmas switched messages off and on again: per message number, per range of numbers,
// and for all messages.
class M_PragmaSuppressions {
public:
    struct Data {
        std::list<M_MessageOff> m_individual;
        std::list<M_MessageRangeOff> m_ranges;
        M_LocRanges m_all;

        bool anySuppressions() const;
        std::list<M_MessageOff>::iterator findIndividual(int number);
        std::list<M_MessageOff>::const_iterator findIndividual(int number) const;
        std::list<M_MessageRangeOff>::iterator findInRange(int number);
        std::list<M_MessageRangeOff>::const_iterator findInRange(int number) const;
        void addIndividual(M_MessageOff const& entry);
        // A range of one number becomes an individual entry, an empty one is dropped; true when
        // a range entry was added.
        bool addRange(M_MessageRangeOff const& entry);
    };

    M_PragmaSuppressions();
    ~M_PragmaSuppressions();

    // An unset location is never suppressed.
    bool isMessageSuppressed(int number, U_Location const& location) const;
    void updateAllSuppression(U_Location const& location, bool off);
    void updateMsgSuppression(int number, U_Location const& location, bool off);
    // A reversed range (to below from) holds no number and changes nothing.
    void updateRangeSuppression(int from, int to, U_Location const& location, bool off);
    // Forgets every pragma read so far.
    void reset();

    Data const& data() const { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};

M_PragmaSuppressions& M_getPragmaSuppressions();

// One pragma switch, applied to the last stretch of a list.
class UpdateSuppression {
public:
    UpdateSuppression(M_LocStack const& stack, bool off) : m_stack(stack), m_off(off) {}
    void updateSuppression(M_LocRanges& ranges) const;

private:
    M_LocStack const& m_stack;
    bool m_off;
};

M_LocStack makeLocStack(U_Location const& location);
bool isLocInRangeStack(M_LocStack const& stack, M_LocRanges const& ranges);

class PragmaSuppressHandler {
public:
    static void configure() {}
    static bool isSuppressed(U_Location const& location, int number);
    // For the handles of the layers above, which specialise it beside their handle's class:
    // this layer names none of them.
    template <class Handle>
    static bool isSuppressed(Handle* handle);
};
