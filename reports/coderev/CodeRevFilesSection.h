#pragma once

class OutputFormat;

// The section "Code Review Files": an entry per analysed source, included header and, last, the
// cross-module file, with its metrics, its messages per level and the files it includes.
class CodeRevFilesSection {
public:
    CodeRevFilesSection() = delete;

    static void writeFilesSection(OutputFormat* out);
};
