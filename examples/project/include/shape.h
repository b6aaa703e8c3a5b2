/*
 * Declares an abstract shape that carries an id, and two concrete kinds, circle and rectangle,
 * that each give an area and a name. The virtual destructor lets derived objects be destroyed
 * through a Shape pointer.
 */
#ifndef SHAPE_H
#define SHAPE_H

namespace geo {

class Shape {
public:
    explicit Shape(int id) : m_id(id) {}
    virtual ~Shape() {}
    virtual double area() const = 0;
    virtual const char* name() const = 0;
    int id() const { return m_id; }

protected:
    int m_id;
};

class Circle : public Shape {
public:
    Circle(int id, double radius);
    double area() const;
    const char* name() const;

private:
    double m_radius;
};

class Rect : public Shape {
public:
    Rect(int id, double width, double height);
    double area() const;
    const char* name() const;
    bool isSquare() const;

private:
    double m_width;
    double m_height;
};

}  // namespace geo

#endif
