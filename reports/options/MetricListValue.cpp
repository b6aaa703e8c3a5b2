/*
 * Reads a metric-list setting as JSON and appends its string elements to a list up to a limit. The
 * returned Read reports whether the value was taken as a list and how many codes were appended.
 */
#include "reports/options/MetricListValue.h"

#include "frame/Json.h"

namespace MetricListValue {

Read appendCodes(U_String const& value, std::vector<U_String>& list, unsigned int limit,
                 std::FILE* errors)
{
    Read result;
    JsonValue json;
    try {
        // A zero return from the reader gives an empty result and writes no line. A thrown
        // JsonError writes its message, line and column.
        if (Json::readJsonFromString(json, value.c_str(), -1) == 0)
            return result;
    } catch (JsonError const& error) {
        std::fprintf(errors, "ERROR: option parsing: %s line:%d column: %d\n",
                     error.message.c_str(), error.line, error.column);
        std::fflush(errors);
        return result;
    } catch (...) {
        // A failure of another kind, such as memory running out, is no reason to stop reading.
        std::fprintf(errors, "ERROR: option parsing\n");
        std::fflush(errors);
        return result;
    }
    // A value of any other JSON type returns with array false and nothing appended.
    if (json.type != 5)
        return result;
    result.array = true;
    for (JsonValue const& element : json.elements) {
        // The limit is checked before each element, so a limit of 0 appends nothing yet still
        // reports array. Skipped elements do not count toward the limit.
        if (result.appended >= limit)
            break;
        if (element.type == 4) {
            list.push_back(element.text);
            ++result.appended;
        }
    }
    return result;
}

}  // namespace MetricListValue
