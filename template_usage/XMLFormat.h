#pragma once

#include "template_usage/OutputFormat.h"

#include <map>
#include <set>

namespace tessamor {

class XMLFormat : public OutputFormat {
public:
    // Removes from the directory the temporaries of copies that killed runs left there.
    explicit XMLFormat(U_String const& directory);

    void sectionStart(U_String const& title) override;
    void sectionEnd() override;
    void dividerMarker(U_String const& text) override;
    void new_line() override;
    void line_separator() override;
    void nbsp() override;
    void main_heading_h2(U_String const& text) override;
    void sub_heading_h3(U_String const& text) override;
    void sub_heading_h4(U_String const& text) override;
    void sub_heading_h5(U_String const& text) override;
    void printFileLink(U_String const& file) override;
    void printPlainText(U_String const& text) override;
    void printPlainBoldText(U_String const& text) override;
    void printPlainTextRaw(U_String const& text) override;
    void textInFrame(U_String const& text) override;
    void tableEnd() override;
    void verbatimStart() override;
    void verbatimEnd() override;
    void verbatimLine(U_String const& line) override;
    void writeSummary(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, U_String const&,
                      U_String const&, U_String const&, U_String const&, U_String const&, unsigned,
                      unsigned, unsigned, unsigned, U_String const&, bool) override;
    void startAppendix(std::vector<U_String>& lines) override;
    void writeFileList(std::vector<U_String> const& files) override;
    void writeAnalysisOptions() override;
    void writePersonOptions(std::vector<U_String>& lines) override;
    void writeStart() override;
    void writeEnd() override;

    void writeStandardNote();
    void writeLinesOfText(std::vector<U_String>& lines);
    void writeMessGroupOn();
    void writeMessGroupOff();
    void writeMessSummary();

    // Every source linked in this run, as passed to printFileLink, with the path of its copy;
    // those paths; and for each name in a directory the number to try next, every lower one
    // being taken. A free copy name is found without walking the copies made so far.
    struct CopiedSources {
        std::map<U_String, U_String> copyOf;
        std::set<U_String> copyPaths;
        std::map<U_String, unsigned> nextNumber;
        void clear()
        {
            copyOf.clear();
            copyPaths.clear();
            nextNumber.clear();
        }
    };
    static CopiedSources& copied_source_files();
};

// The path of the numbered copy of a source: the source's last component and ".txt" in the
// directory, or "<name>.2.txt", "<name>.3.txt", ... when a copy of another source already holds
// that path in this run or the path names a file that is no numbered copy (an analysed source
// must never be overwritten). Both texts are in the local encoding.
U_String chooseCopyPath(U_String const& directory, U_String const& localSource);

// Writes the numbered-line copy of a source (a name of the internal encoding) to the path, which
// it takes only once complete. Throws ZSourceFileException when the source does not exist or
// cannot be read and U_StatusException (10) when the copy cannot be created or written.
void writeNumberedSourceCopy(U_String const& source, U_String const& copyPath);

}  // namespace tessamor
