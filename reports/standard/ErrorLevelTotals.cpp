#include "reports/standard/ErrorLevelTotals.h"

#include "reports/writer/OutputFormat.h"
#include "reports/writer/Xutil.h"

#include <algorithm>
#include <iterator>

std::map<U_String, int> ErrorLevelTotals::errlevs[11];
std::map<U_String, std::map<int, std::vector<int>>> ErrorLevelTotals::errlines;

namespace {

// "%.3lf" in the C locale: the reports' numbers never take the user's decimal comma.
U_String threeDecimals(double value)
{
    U_String text = Xutil::format_3dp(value);
    text.pop_back();
    return text;
}

// The lines from first to last, both included, of a sorted list.
long long linesWithin(std::vector<int> const& lines, long long first, long long last)
{
    auto const from = std::lower_bound(lines.begin(), lines.end(), first,
                                       [](int line, long long value) { return line < value; });
    auto const to = std::upper_bound(from, lines.end(), last,
                                     [](long long value, int line) { return value < line; });
    return to - from;
}

}  // namespace

void ErrorLevelTotals::count(U_String const& file, int level, int line)
{
    if (level > 9)
        level = 9;
    if (level < 0)
        return;
    ++errlevs[level][file];
    errlines[file][level].push_back(line);
}

std::vector<int>& ErrorLevelTotals::getLevels()
{
    static std::vector<int> levels;
    return levels;
}

int ErrorLevelTotals::findLevels()
{
    bool present[10] = {};
    // Reading is over: the lines are sorted once here, so that each function takes its range by
    // binary search instead of scanning every message line of its file.
    for (auto& [file, levels] : errlines)
        for (auto& [level, lines] : levels) {
            if (level >= 0 && level <= 9)
                present[level] = true;
            std::sort(lines.begin(), lines.end());
        }
    std::vector<int>& list = getLevels();
    for (int level = 9; level >= 0; --level)
        if (present[level])
            list.push_back(level);
    return static_cast<int>(list.size());
}

void ErrorLevelTotals::printMessLinesFunc(OutputFormat* out, char const**, char const** file,
                                          int firstLine, int lineCount)
{
    long long const span = static_cast<long long>(lineCount) + 1;
    long long const last = static_cast<long long>(firstLine) + lineCount + 1;
    // Read in place: the function section asks once per function, and a copy of the file's lines
    // each time would make a file of many functions and messages cost their product.
    std::map<int, std::vector<int>> const& lines = errlines[U_String(*file ? *file : "")];
    auto density = [span](long long count) {
        return span > 0 ? static_cast<double>(count) / static_cast<double>(span) : 0.0;
    };
    // Asked once per function: the rows are sized up front rather than grown level by level.
    std::size_t const cells = getLevels().size() + 2;
    std::vector<U_String> counts;
    counts.reserve(cells);
    counts.emplace_back("total");
    std::vector<U_String> densities;
    densities.reserve(cells);
    densities.emplace_back("density");
    long long total = 0;
    for (int level : getLevels()) {
        long long count = 0;
        auto const found = lines.find(level);
        if (found != lines.end())
            count = linesWithin(found->second, firstLine, last);
        counts.push_back(std::to_string(count));
        densities.push_back(threeDecimals(density(count)));
        total += count;
    }
    counts.push_back(std::to_string(total));
    densities.push_back(threeDecimals(density(total)));
    out->functionLevelsEntries(counts, densities);
}
