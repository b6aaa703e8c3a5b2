/*
 * Accumulates a count and a total area of shapes and prints them, with wording chosen for zero,
 * one or more shapes.
 */
#include "shape.h"

#include <stdio.h>

class Summary {
public:
    Summary() : m_count(0), m_total(0.0) {}
    void add(const geo::Shape& shape);
    void print() const;

private:
    int m_count;
    double m_total;
};

void Summary::add(const geo::Shape& shape)
{
    ++m_count;
    m_total += shape.area();
}

void Summary::print() const
{
    // E.g. two shapes of area 4 and 6 print "2 shapes, area 10.00".
    if (m_count == 0)
        printf("no shapes\n");
    else if (m_count == 1)
        printf("one shape, area %.2f\n", m_total);
    else
        printf("%d shapes, area %.2f\n", m_count, m_total);
}
