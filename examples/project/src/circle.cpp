/*
 * Defines the circle shape: its area is the radius squared times 3.14159, and its name is always
 * "circle".
 */
#include "shape.h"

namespace geo {

Circle::Circle(int id, double radius) : Shape(id), m_radius(radius) {}

double Circle::area() const
{
    return 3.14159 * m_radius * m_radius;
}

const char* Circle::name() const
{
    return "circle";
}

}  // namespace geo
