/*
 * Builds the sub-messages that explain where a location came from: a function call, a template
 * instantiation, an include or a chain of macro expansions. makeSubMsg makes each one as an
 * M_Diagnostic and adds its arguments as parameters, and the members generated from M_SubMsgs.def
 * wrap it. M_getLocationSubMsgList fills a list for one location. Then, through a work list of
 * Pending entries, it gives each sub-message a nested list for the context it points at, until a
 * context has no more history.
 */
#include "M_SubMsgs.h"

#include <vector>

namespace {

struct EntityArg {
    // Held by reference, so the pointer passed to M_plain or M_qualified must live until the
    // argument has been added.
    U_BPtr<U_EntityDisplayName> const& name;
    bool qualified;
};
EntityArg M_plain(U_BPtr<U_EntityDisplayName> const& name)
{
    return {name, false};
}
EntityArg M_qualified(U_BPtr<U_EntityDisplayName> const& name)
{
    return {name, true};
}

void add(M_Diagnostic& d, unsigned int number)
{
    d.addParameter(static_cast<int>(number));
}
void add(M_Diagnostic& d, U_String const& text)
{
    d.addParameter(text);
}
void add(M_Diagnostic& d, M_DiagnosticMsgList const& list)
{
    d.addParameter(list);
}
void add(M_Diagnostic& d, EntityArg const& entity)
{
    d.addParameter(entity.name, M_Diagnostic::Qualified(entity.qualified));
}

template <class... Args>
U_BPtr<M_Diagnostic> makeSubMsg(int number, U_Location const& location, Args const&... args)
{
    U_BPtr<M_Diagnostic> diagnostic(new M_Diagnostic(number, location));
    (add(*diagnostic, args), ...);
    return diagnostic;
}

// The sub-message shows the bare place: its own file, line and column without any history.
U_Location contextFree(U_Location const& location)
{
    if (!location.isSet())
        return U_Location();
    return U_Location(location.getFilename(), location.getLine(), location.getColumn());
}

// A sub-message whose nested list, the context of its own location, is still to be made.
struct Pending {
    U_BPtr<M_Diagnostic> sub;
    U_Location context;
};

void appendPending(U_BPtr<M_Diagnostic> const& sub, U_Location const& context,
                   M_DiagnosticMsgList& list, std::vector<Pending>& pending)
{
    list.push_back(sub);
    pending.push_back({sub, context});
}

// Appends the sub-messages of the location's own context, their nested lists left pending;
// true when it appended at least one.
bool appendLevel(U_Location const& location, M_SubMsgFlags flags, M_DiagnosticMsgList& list,
                 std::vector<Pending>& pending)
{
    unsigned int const selected = flags;
    bool appended = false;
    if (!location.isSet())
        return false;
    // The checks run in a fixed order (call, instantiation, include, macros), and the sub-messages
    // appear in the list in that order.
    if ((selected & M_SUBMSG_CALLED_FROM) && location.isFromFnCall()) {
        U_Location const context = location.getFnCallLocation();
        appendPending(M_SubMsgs::getCalledFrom(contextFree(context)), context, list, pending);
        appended = true;
    }
    if ((selected & M_SUBMSG_INSTANTIATION) && location.isFromInstantiation()) {
        U_Location const context = location.getInstLocation();
        U_BPtr<U_EntityDisplayName> const name = location.getInstArgs();
        U_String const text = name.isSet() ? name->getAliasName() : U_String();
        appendPending(M_SubMsgs::getInstantiatedFrom(contextFree(context), text), context, list,
                      pending);
        appended = true;
    }
    if ((selected & M_SUBMSG_INCLUDE) && location.hasInclLocation()) {
        U_Location const context = location.getInclLocation();
        appendPending(M_SubMsgs::getIncludedFrom(contextFree(context)), context, list, pending);
        appended = true;
    }
    if ((selected & M_SUBMSG_MACRO) && location.isFromMacro()) {
        std::vector<U_BPtr<U_MacroHistory>> chain;
        for (U_BPtr<U_MacroHistory> entry = location.getMacroHistory(); entry.isSet();
             entry = entry->m_next)
            chain.push_back(entry);
        // The chain is walked backwards, so the last linked entry is appended first: for entries
        // A, B, C linked in that order, the list gets C, B, A.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            U_Location const& context = (*it)->m_location;
            U_String const macroName((*it)->m_name.c_str() ? (*it)->m_name.c_str() : "");
            appendPending(M_SubMsgs::getExpandedFrom(contextFree(context), macroName), context,
                          list, pending);
            appended = true;
        }
    }
    return appended;
}

}  // namespace

// Each entry of M_SubMsgs.def becomes a member function. The body uses a parameter named location,
// so every entry's parameter list must declare one; the remaining macro arguments become the
// message's parameters.
#define M_SUBMSG(name, number, params, ...)                               \
    U_BPtr<M_Diagnostic> M_SubMsgs::name(M_SUBMSG_PARAMS params) noexcept \
    {                                                                     \
        return makeSubMsg(number, location __VA_OPT__(, ) __VA_ARGS__);   \
    }
#include "M_SubMsgs.def"

// The tree is made level by level from a list of pending sub-messages, not by recursion: an
// include or instantiation chain can be as long as the diagnostic file it came from.
bool M_getLocationSubMsgList(U_Location const& location, M_SubMsgFlags flags,
                             M_DiagnosticMsgList& list)
{
    std::vector<Pending> pending;
    bool const appended = appendLevel(location, flags, list, pending);
    while (!pending.empty()) {
        // Taking from the back makes the work list a stack. The order leaves the tree unchanged,
        // because each nested list goes to the sub-message it was made for.
        Pending const next = std::move(pending.back());
        pending.pop_back();
        M_DiagnosticMsgList nested;
        // A nested list is added only when it has entries. Through the pointer kept in Pending,
        // the sub-message already placed in its parent list receives it.
        if (appendLevel(next.context, flags, nested, pending))
            next.sub->addParameter(nested);
    }
    // Tells only whether the location itself had history; nested levels don't change the result.
    return appended;
}
