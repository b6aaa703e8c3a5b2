/*
 * Defines the rectangle shape, named "square" when width and height are exactly equal and "rect"
 * otherwise.
 */
#include "shape.h"

namespace geo {

Rect::Rect(int id, double width, double height) : Shape(id), m_width(width), m_height(height) {}

double Rect::area() const
{
    return m_width * m_height;
}

const char* Rect::name() const
{
    return isSquare() ? "square" : "rect";
}

bool Rect::isSquare() const
{
    return m_width == m_height;
}

}  // namespace geo
