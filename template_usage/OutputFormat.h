#pragma once

#include "foundation/U_String.h"
#include "reports/writer/TamfSection.h"

#include <vector>

namespace tessamor {

// The report writer of the template usage program: a smaller interface than the first
// program's, with a separator, framed text and links to numbered copies of the sources of its
// own. Every section is written through one TamfSection; a section or copy that cannot be
// created or written ends the run through U_StatusException (status 10) instead of losing the
// section unnoticed.
class OutputFormat {
public:
    explicit OutputFormat(U_String const& directory);
    virtual ~OutputFormat();
    OutputFormat(OutputFormat const&) = delete;
    OutputFormat& operator=(OutputFormat const&) = delete;

    virtual void sectionStart(U_String const& title) = 0;
    virtual void sectionEnd() = 0;
    virtual void dividerMarker(U_String const& text) = 0;
    virtual void new_line() = 0;
    virtual void line_separator() = 0;
    virtual void nbsp() = 0;
    virtual void main_heading_h2(U_String const& text) = 0;
    virtual void sub_heading_h3(U_String const& text) = 0;
    virtual void sub_heading_h4(U_String const& text) = 0;
    virtual void sub_heading_h5(U_String const& text) = 0;
    // The file is a name of the internal encoding.
    virtual void printFileLink(U_String const& file) = 0;
    virtual void printPlainText(U_String const& text) = 0;
    virtual void printPlainBoldText(U_String const& text) = 0;
    virtual void printPlainTextRaw(U_String const& text) = 0;
    // The text is source text quoted from disk, in the local encoding.
    virtual void textInFrame(U_String const& text) = 0;
    virtual void tableEnd() = 0;
    virtual void verbatimStart() = 0;
    virtual void verbatimEnd() = 0;
    // A line of settings as the run was given them, in the local encoding.
    virtual void verbatimLine(U_String const& line) = 0;
    virtual void writeSummary(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                              U_String const&, U_String const&, U_String const&, U_String const&,
                              U_String const&, unsigned, unsigned, unsigned, unsigned,
                              U_String const&, bool) = 0;
    virtual void startAppendix(std::vector<U_String>& lines) = 0;
    virtual void writeFileList(std::vector<U_String> const& files) = 0;
    virtual void writeAnalysisOptions() = 0;
    virtual void writePersonOptions(std::vector<U_String>& lines) = 0;
    virtual void writeStart() = 0;
    virtual void writeEnd() = 0;

    void initialiseDividerMarkerCounter() { m_dividerMarkerCounter = 0; }
    void write(U_String const& text) { m_out.raw(text); }

protected:
    U_String m_directory;
    TamfSection m_out;
    int m_dividerMarkerCounter;
};

}  // namespace tessamor
