#pragma once

// The concrete location records: one type per combination of the five kinds of history, so that
// a record stores only the history it has and answers the five tests with constants. Private to
// the records' implementation.
//
// The parts are plain structs: a record is found to have a part by a cast from the polymorphic
// record, which needs no table of the part's own. A part of its own table would cost every
// record of the model a pointer per kind of history, absent kinds included.

#include "foundation/U_Location.h"

#include <type_traits>

// The outermost record of the include chain is kept with the include location, unset when that
// is the include location itself: the orders of diagnostics ask for it per diagnostic, and a file
// can make the chain as long as its number of locations.
struct InclLoc {
    explicit InclLoc(U_BPtr<U_LocationData> const& record)
        : inclLocation(record), outermost(record->getOutermostInclLocation())
    {
    }
    U_BPtr<U_LocationData> const& outermostInclLocation() const
    {
        return outermost.isSet() ? outermost : inclLocation;
    }
    U_BPtr<U_LocationData> inclLocation;
    U_BPtr<U_LocationData> outermost;
};
struct NoInclLoc {};

struct MacroHist {
    explicit MacroHist(U_BPtr<U_MacroHistory> const& history) : macroHistory(history) {}
    U_BPtr<U_MacroHistory> macroHistory;
};
struct NoMacroHist {};

struct HLLoc {
    HLLoc(U_Filename const& file, int line) : hashLineFile(file), hashLineLine(line) {}
    U_Filename hashLineFile;
    int hashLineLine;
};
struct NoHLLoc {};

struct InstFromLoc {
    InstFromLoc(U_BPtr<U_LocationData> const& record, U_BPtr<U_EntityDisplayName> const& name,
                int depth)
        : instLocation(record), instArgs(name), instDepth(depth)
    {
    }
    U_BPtr<U_LocationData> instLocation;
    U_BPtr<U_EntityDisplayName> instArgs;
    int instDepth;
};
struct NoInstFromLoc {};

struct CalledFromLoc {
    explicit CalledFromLoc(U_BPtr<U_LocationData> const& record) : calledFrom(record) {}
    U_BPtr<U_LocationData> calledFrom;
};
struct NoCalledFromLoc {};

template <class Incl, class Macro, class HL, class Inst, class CalledFrom>
class LocDataPropertyMap final : public U_LocationData,
                                 public Incl,
                                 public Macro,
                                 public HL,
                                 public Inst,
                                 public CalledFrom {
public:
    LocDataPropertyMap(U_Filename const& file, int line, int column, Incl const& incl,
                       Macro const& macro, HL const& hashLine, Inst const& inst,
                       CalledFrom const& calledFrom)
        : U_LocationData(file, line, column),
          Incl(incl),
          Macro(macro),
          HL(hashLine),
          Inst(inst),
          CalledFrom(calledFrom)
    {
    }

    bool hasInclLocation() const override { return std::is_same_v<Incl, InclLoc>; }
    bool isFromMacro() const override { return std::is_same_v<Macro, MacroHist>; }
    bool isFromHashLine() const override { return std::is_same_v<HL, HLLoc>; }
    bool isFromInstantiation() const override { return std::is_same_v<Inst, InstFromLoc>; }
    bool isFromFnCall() const override { return std::is_same_v<CalledFrom, CalledFromLoc>; }

    U_BPtr<U_LocationData> getInclLocation() const override
    {
        if constexpr (std::is_same_v<Incl, InclLoc>) {
            return InclLoc::inclLocation;
        }
        return U_BPtr<U_LocationData>();
    }

    U_BPtr<U_LocationData> getOutermostInclLocation() const override
    {
        if constexpr (std::is_same_v<Incl, InclLoc>) {
            return InclLoc::outermostInclLocation();
        }
        return U_BPtr<U_LocationData>();
    }

    U_BPtr<U_LocationData> addHashLine(U_Filename const& file, int line) const override
    {
        return extended(incl(), macro(), HLLoc(file, line), inst(), calledFrom());
    }

    // The depth counts the instantiations nested at the instantiation location; this record's
    // own instantiation, if any, is replaced and does not count.
    U_BPtr<U_LocationData> instantiateLocation(U_Location const& instantiation,
                                               U_BPtr<U_EntityDisplayName> name) const override
    {
        U_BPtr<U_LocationData> const& record = instantiation.getLocationData();
        int const depth = record->isFromInstantiation()
                              ? dynamic_cast<InstFromLoc const&>(*record).instDepth + 1
                              : 1;
        return extended(incl(), macro(), hashLine(), InstFromLoc(record, name, depth),
                        calledFrom());
    }

    // The new location goes to the far end of the called-from chain: each link of this record's
    // chain is copied with its next link replaced, and the old chain stays as it was.
    U_BPtr<U_LocationData> addCalledFromLocation(U_Location const& location) const override
    {
        U_BPtr<U_LocationData> end = location.getLocationData();
        if constexpr (std::is_same_v<CalledFrom, CalledFromLoc>) {
            end = CalledFromLoc::calledFrom->addCalledFromLocation(location);
        }
        return extended(incl(), macro(), hashLine(), inst(), CalledFromLoc(end));
    }

private:
    Incl const& incl() const { return *this; }
    Macro const& macro() const { return *this; }
    HL const& hashLine() const { return *this; }
    Inst const& inst() const { return *this; }
    CalledFrom const& calledFrom() const { return *this; }

    template <class I, class M, class H, class N, class C>
    U_BPtr<U_LocationData> extended(I const& i, M const& m, H const& h, N const& n,
                                    C const& c) const
    {
        return U_BPtr<U_LocationData>(new LocDataPropertyMap<I, M, H, N, C>(
            getFilename(), getLine(), getColumn(), i, m, h, n, c));
    }
};
