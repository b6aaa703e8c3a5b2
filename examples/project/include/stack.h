/*
 * A stack backed by a fixed array of 64 items, a bool specialization that packs pushed values into
 * the bits of one unsigned long, and a maxOf helper.
 */
#ifndef STACK_H
#define STACK_H

template <class T>
class Stack {
public:
    Stack() : m_size(0) {}
    void push(T value);
    T pop();
    bool empty() const { return m_size == 0; }

private:
    T m_items[64];
    int m_size;
};

template <class T>
void Stack<T>::push(T value)
{
    /* A push onto a full stack is silently dropped. */
    if (m_size < 64)
        m_items[m_size++] = value;
}

template <class T>
T Stack<T>::pop()
{
    return m_items[--m_size];
}

template <>
class Stack<bool> {
public:
    Stack() : m_bits(0), m_size(0) {}
    void push(bool value)
    {
        /* Each push shifts earlier bits left, so the latest value sits in bit 0. */
        m_bits = (m_bits << 1) | (value ? 1u : 0u);
        ++m_size;
    }

private:
    unsigned long m_bits;
    int m_size;
};

template <class T>
T maxOf(T a, T b)
{
    /* Gives a when the two compare equal. */
    return a < b ? b : a;
}

#endif
