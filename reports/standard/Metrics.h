#pragma once

#include "foundation/U_String.h"

#include <istream>
#include <map>
#include <vector>

// The Quality report's metric lists and the descriptions of the metric codes known to the run,
// from its settings and the product's metric definition file; and the metric values.
class Metrics {
public:
    Metrics() = delete;

    static std::vector<U_String>& projMetNames();
    static std::vector<U_String>& classMetNames();
    static std::vector<U_String>& funcMetNames();
    static std::vector<U_String>& fileMetNames();
    static std::map<U_String, U_String>& metricDescription();

    static void getMetFileName(U_String& name);
    // Reads the definition file into the descriptions; each flag lets the definitions of one kind
    // (function, file, class, project) join that kind's list, each code once where it first
    // came; a code's first description stands.
    // False when the file cannot be opened or read to its end, or a description is bad.
    static bool readMetricFile(bool func, bool file, bool klass, bool proj);
    // The definitions of an open file; false at a bad description, after its message.
    static bool readMetricDefinitions(std::istream& in, bool func, bool file, bool klass,
                                      bool proj);
    static bool setupMetrics();

    static double getProjectMetrics(char const* code);
    static void getFileMetric(char const* code, std::vector<double>& values);
    static void getClassMetric(char const* code, std::vector<double>& values);
    static void getFuncMetric(char const* code, std::vector<double>& values);
    static void getAllFileMetrics(std::vector<std::vector<double>>& matrix);
    static void getAllClassMetrics(std::vector<std::vector<double>>& matrix);
    static void getAllFuncMetrics(std::vector<std::vector<double>>& matrix);
};
