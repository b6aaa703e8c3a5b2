#pragma once

// One plain value made a type of its own by an empty tag, so that a flag cannot be passed where
// a different flag of the same plain type is expected.
template <class T, class Tag>
class U_StrongType {
public:
    U_StrongType() : m_value() {}
    explicit U_StrongType(T const& value) : m_value(value) {}

    operator T() const { return m_value; }

    T const& getValueType() const { return m_value; }
    T& getValueType() { return m_value; }

private:
    T m_value;
};
