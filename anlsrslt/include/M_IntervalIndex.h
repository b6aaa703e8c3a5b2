#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

// Closed intervals of numbers, each with a value, built once: finds the intervals that hold a
// number in time logarithmic in their count plus the number found, where a walk over all of them
// made matching quadratic once many suppressions lay over one file. The intervals are sorted by
// their low end, with a tree of the highest high end over every stretch of them, so that a
// search leaves out at once each stretch that ends before the number.
template <class Value>
class M_IntervalIndex {
public:
    struct Interval {
        long long low;
        long long high;
        Value value;
    };

    M_IntervalIndex() = default;
    explicit M_IntervalIndex(std::vector<Interval> intervals) : m_intervals(std::move(intervals))
    {
        std::stable_sort(m_intervals.begin(), m_intervals.end(),
                         [](Interval const& a, Interval const& b) { return a.low < b.low; });
        m_highest.assign(4 * m_intervals.size(), LLONG_MIN);
        if (!m_intervals.empty())
            build(1, 0, m_intervals.size());
    }

    // Calls visit with the value of each interval that holds the number, in the order of their
    // low ends, until visit returns true; true when it did.
    template <class Visit>
    bool visit(long long number, Visit&& visit) const
    {
        auto const end = std::upper_bound(
            m_intervals.begin(), m_intervals.end(), number,
            [](long long n, Interval const& interval) { return n < interval.low; });
        std::size_t const count = static_cast<std::size_t>(end - m_intervals.begin());
        return count != 0 && collect(1, 0, m_intervals.size(), count, number, visit);
    }

private:
    long long build(std::size_t node, std::size_t first, std::size_t last)
    {
        if (last - first == 1)
            return m_highest[node] = m_intervals[first].high;
        std::size_t const middle = first + (last - first) / 2;
        return m_highest[node] =
                   std::max(build(2 * node, first, middle), build(2 * node + 1, middle, last));
    }

    template <class Visit>
    bool collect(std::size_t node, std::size_t first, std::size_t last, std::size_t count,
                 long long number, Visit& visit) const
    {
        if (first >= count || m_highest[node] < number)
            return false;
        if (last - first == 1)
            return visit(m_intervals[first].value);
        std::size_t const middle = first + (last - first) / 2;
        return collect(2 * node, first, middle, count, number, visit) ||
               collect(2 * node + 1, middle, last, count, number, visit);
    }

    std::vector<Interval> m_intervals;
    std::vector<long long> m_highest;
};
