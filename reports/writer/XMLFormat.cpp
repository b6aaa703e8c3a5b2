/*
 * Writes report content as tamf XML, one file per section, through the inherited stream m_stream.
 * sectionStart builds the file path from the output directory and the section title, traces it,
 * and opens the stream with the format version. The heading, text, verbatim, divider and file-list
 * calls then append elements to that file, most through TamfElements helpers. sectionEnd writes
 * the closing section tag and closes the file; it alone checks whether a file is open, so the
 * content calls rely on sectionStart having run first.
 */
#include "reports/writer/XMLFormat.h"

#include "foundation/U_FileStat.h"
#include "reports/standard/Trace.h"
#include "reports/writer/Xutil.h"

namespace {

// Handed to every stream opened by sectionStart, so all section files of a run carry the same
// version.
char const version[] = "1.3";

}  // namespace

XMLFormat::XMLFormat(U_String const& outputDirectory) : OutputFormat(outputDirectory) {}

XMLFormat::~XMLFormat() = default;

void XMLFormat::sectionStart(U_String const& title)
{
    // The title is reduced by link_target and given the suffix .tamf.xml, so titles with the same
    // link target share one path.
    U_String const path =
        U_FileStat::join(m_outputDirectory, Xutil::link_target(title) + ".tamf.xml");
    do_trace().writeln("Opening: " + path);
    m_stream.open(path, version);
}

void XMLFormat::sectionEnd()
{
    // When no file is open the call writes nothing.
    if (!m_stream.isOpen())
        return;
    // The closing tag goes out before close so it lands in the file being finished.
    m_stream.line("</tamf:section>");
    m_stream.close();
}

void XMLFormat::dividerMarker(U_String const& text)
{
    // Incremented before use, so the first divider is numbered 1; sectionStart does not reset it,
    // so numbering continues across sections.
    ++m_dividerMarkerCounter;
    TamfElements::divider(m_stream, m_dividerMarkerCounter, text);
}

void XMLFormat::writeLinesOfText(std::vector<U_String>&)
{
    TamfElements::comment(m_stream, "writeLinesOfText");
}

void XMLFormat::writeStandardNote() {}

void XMLFormat::writeSummary(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                             U_String const&, U_String const&, U_String const&, U_String const&,
                             U_String const&, unsigned, unsigned, unsigned, unsigned,
                             U_String const&, bool)
{
    TamfElements::comment(m_stream, "writeSummary");
}

void XMLFormat::startAppendix(std::vector<U_String>&)
{
    TamfElements::comment(m_stream, "startAppendix");
}

void XMLFormat::writeAnalysisOptions()
{
    TamfElements::comment(m_stream, "writeAnalysisOptions");
}

void XMLFormat::writeMessGroupOn()
{
    TamfElements::comment(m_stream, "writeMessGroupOn");
}

void XMLFormat::writeMessGroupOff()
{
    TamfElements::comment(m_stream, "writeMessGroupOff");
}

void XMLFormat::writeMessSummary()
{
    TamfElements::comment(m_stream, "writeMessSummary");
}

void XMLFormat::writePersonOptions(std::vector<U_String>&)
{
    TamfElements::comment(m_stream, "writePersonOptions");
}

void XMLFormat::messSetHeader()
{
    TamfElements::comment(m_stream, "messSetHeader");
}

void XMLFormat::messSetFirstEntry(U_String const&, int, U_String const&, int)
{
    TamfElements::comment(m_stream, "messSetFirstEntry");
}

void XMLFormat::messSetNextEntry(int, U_String const&)
{
    TamfElements::comment(m_stream, "messSetNextEntry");
}

void XMLFormat::messSumSetHeader()
{
    TamfElements::comment(m_stream, "messSumSetHeader");
}

void XMLFormat::messSumSetFirstEntry(int, U_String const&, U_String const&, int)
{
    TamfElements::comment(m_stream, "messSumSetFirstEntry");
}

void XMLFormat::messSumSetNextEntry(U_String const&, U_String const&)
{
    TamfElements::comment(m_stream, "messSumSetNextEntry");
}

void XMLFormat::writeStart() {}

void XMLFormat::writeEnd()
{
    TamfElements::comment(m_stream, "writeEnd");
}

// Running text.

void XMLFormat::new_line()
{
    // line ends the output line after the marker, while nbsp below uses raw and stays on the
    // current line.
    m_stream.line("<tamf:eoln/>");
}

void XMLFormat::nbsp()
{
    m_stream.raw("<tamf:nbsp/>");
}

void XMLFormat::main_heading_h2(U_String const& text)
{
    // The four heading methods differ only in the level, 2 to 5, passed to TamfElements::heading.
    TamfElements::heading(m_stream, 2, text);
}

void XMLFormat::sub_heading_h3(U_String const& text)
{
    TamfElements::heading(m_stream, 3, text);
}

void XMLFormat::sub_heading_h4(U_String const& text)
{
    TamfElements::heading(m_stream, 4, text);
}

void XMLFormat::sub_heading_h5(U_String const& text)
{
    TamfElements::heading(m_stream, 5, text);
}

void XMLFormat::printPlainText(U_String const& text)
{
    // The last argument selects bold: false here, true in printPlainBoldText.
    TamfElements::plainText(m_stream, text, false);
}

void XMLFormat::printPlainBoldText(U_String const& text)
{
    TamfElements::plainText(m_stream, text, true);
}

void XMLFormat::printPlainTextRaw(U_String const& text)
{
    TamfElements::rawText(m_stream, text);
}

void XMLFormat::verbatimStart()
{
    // verbatimStart and verbatimEnd bracket the verbatimLine calls; each writes its tag on a line
    // of its own.
    m_stream.line("<tamf:verbatim>");
}

void XMLFormat::verbatimEnd()
{
    m_stream.line("</tamf:verbatim>");
}

void XMLFormat::verbatimLine(U_String const& text)
{
    // Each call yields one output line with no element of its own around the text, relying on the
    // enclosing verbatim element.
    m_stream.localText(text);
    m_stream.endLine();
}

void XMLFormat::writeFileList(std::vector<U_String> const& files)
{
    TamfElements::fileList(m_stream, files);
}
