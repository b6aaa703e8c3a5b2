/*
 * Maps a kind word to a newly allocated shape: a circle of radius 1, a 2 by 2 Rect or a 2 by 3
 * Rect. Any other word gives null.
 */
#include "shape.h"
#include "registry.h"

#include <string.h>

geo::Shape* makeShape(const char* kind, int id)
{
    if (strcmp(kind, "circle") == 0)
        return new geo::Circle(id, 1.0);
    if (strcmp(kind, "square") == 0)
        return new geo::Rect(id, 2.0, 2.0);
    if (strcmp(kind, "rect") == 0)
        return new geo::Rect(id, 2.0, 3.0);
    return 0;
}
