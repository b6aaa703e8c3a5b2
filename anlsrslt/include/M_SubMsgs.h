#pragma once

#include "M_Diagnostic.h"

// The chains of a location's context that M_getLocationSubMsgList turns into sub-messages.
struct M_SUBMSGFLAGS {};
using M_SubMsgFlags = U_StrongType<unsigned int, M_SUBMSGFLAGS>;
enum : unsigned int {
    M_SUBMSG_MACRO = 2,
    M_SUBMSG_INCLUDE = 4,
    M_SUBMSG_INSTANTIATION = 8,
    M_SUBMSG_CALLED_FROM = 16,
};

#define M_SUBMSG_PARAMS(...) U_Location const& location __VA_OPT__(, ) __VA_ARGS__

// One factory per kind of sub-message: the diagnostic of that kind at the location.
class M_SubMsgs {
public:
#define M_SUBMSG(name, number, params, ...) \
    static U_BPtr<M_Diagnostic> name(M_SUBMSG_PARAMS params) noexcept;
#include "M_SubMsgs.def"
};

// Appends the selected context of the location as a tree of sub-messages; true when this call
// appended at least one.
bool M_getLocationSubMsgList(U_Location const& location, M_SubMsgFlags flags,
                             M_DiagnosticMsgList& list);
