/*
 * Defines one accessor per kind of iteration container, each returning a function-local static
 * that is built on its first call and shared by every later caller.
 */
#include "P_IterConts.h"

#define ITER_CONT(Kind)                         \
    P_##Kind##IterCont& P_get##Kind##IterCont() \
    {                                           \
        static P_##Kind##IterCont store;        \
        return store;                           \
    }

ITER_CONT(Symbol)
ITER_CONT(Template)
ITER_CONT(Relation)
ITER_CONT(RelationInclude)
ITER_CONT(Define)
ITER_CONT(Literal)
ITER_CONT(ExternVar)
ITER_CONT(ControlGraphEdges)
ITER_CONT(ControlGraphLines)
ITER_CONT(Option)

#undef ITER_CONT
