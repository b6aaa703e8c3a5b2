#pragma once

#include <vector>

class OutputFormat;
class P_Define;

// The section "Code Review Functions": an entry per function definition of the list, in list
// order, with its metrics, its structure diagram, its messages over its lines and its callers.
class CodeRevFuncSection {
public:
    CodeRevFuncSection() = delete;

    static void writeFuncSection(OutputFormat* out, std::vector<P_Define*> const& defines);
};
