/*
 * deepest returns the largest value given, or 0 when count is 0 or no value is positive; values
 * past the 64th are dropped by push. widest returns the larger of two doubles.
 */
#include "stack.h"

int deepest(const int* values, int count)
{
    Stack<int> stack;
    Stack<bool> flags;
    int best = 0;
    for (int i = 0; i < count; ++i) {
        stack.push(values[i]);
        flags.push(values[i] > 0);
    }
    while (!stack.empty())
        best = maxOf(best, stack.pop());
    return best;
}

double widest(double a, double b)
{
    return maxOf(a, b);
}
