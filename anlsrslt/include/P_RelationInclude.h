#pragma once

#include "FilenameProxy.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Heap.h"

// One include directive of the analysed code: the including file (object), the included file
// (subject), the directive's line and the flag word (bit 256: a system header).
class P_RelationInclude : public U_Pooled {
public:
    enum Flag : unsigned int { relSystemHeader = 256 };

    U_BPtr<FilenameProxy> m_object;
    U_BPtr<FilenameProxy> m_subject;
    int m_line = 0;
    unsigned int m_flags = 0;
};

char const* P_getRelationIncludeObject(P_RelationInclude* rel);
char const* P_getRelationIncludeSubject(P_RelationInclude* rel);
int P_getRelationIncludeLine(P_RelationInclude* rel);
bool P_isRelationSystemHeader(P_RelationInclude* rel);
