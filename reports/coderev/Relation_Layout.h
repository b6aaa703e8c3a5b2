#pragma once

#include "foundation/U_String.h"

namespace Relation_Layout {

// One laid-out box of a relation diagram; the subject of the diagram comes first.
struct ResultRecord {
    U_String name;   // "More..." for the box of the entities that did not fit
    double x = 0.0;  // left edge, in centimetres
    double y = 0.0;  // upper edge, in centimetres, larger values higher up
    char justification = 'c';
};

}  // namespace Relation_Layout
