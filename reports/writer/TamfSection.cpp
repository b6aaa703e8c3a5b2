/*
 * Assembles each line of a section document in m_line and passes it to SectionFile only when
 * endLine ends it, so that until close the file's buffer holds only whole lines. Every appending
 * method drops its text while no file is open. open writes the prologue and the section start tag,
 * and close commits and throws on a lost write. TamfElements builds one-line elements on top of
 * these calls.
 */
#include "reports/writer/TamfSection.h"

#include "foundation/U_Exception.h"
#include "reports/writer/XmlText.h"

#include <charconv>

TamfSection::~TamfSection()
{
    // Hands a pending partial line to the file; SectionFile's own destructor then commits it, and
    // a failure goes unreported.
    if (m_file.isOpen())
        writePending();
}

void TamfSection::open(U_String const& path, std::string_view version)
{
    // Commits any section already open, which can throw before the new path is created or emptied.
    close();
    m_path = path;
    m_line.clear();
    if (!m_file.create(path))
        throw U_StatusException::cannotOpen(path);
    line("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>");
    line("");
    // Each attribute goes on a line of its own, ended separately so that every line reaches the
    // buffer whole.
    raw("<tamf:section created_by='quorvex' created_by_version='").raw(version).raw("'");
    endLine();
    raw(" xmlns:tamf='").raw(tamfNamespace).raw("'");
    endLine();
    raw(" xmlns:svg='").raw(svgNamespace).raw("'");
    endLine();
    raw(" xmlns:v='").raw(vmlNamespace).raw("' >");
    endLine();
}

void TamfSection::close()
{
    if (!m_file.isOpen()) {
        m_line.clear();
        return;
    }
    // A partial line that was never ended is still written before the commit.
    writePending();
    if (!m_file.commit())
        throw U_StatusException::cannotWrite(m_path, m_file.error());
}

void TamfSection::writePending()
{
    m_file.write(m_line);
    m_line.clear();
}

TamfSection& TamfSection::raw(std::string_view text)
{
    if (m_file.isOpen())
        m_line.append(text);
    return *this;
}

TamfSection& TamfSection::text(std::string_view text)
{
    if (m_file.isOpen())
        appendXmlText(m_line, text, XmlEscape::content);
    return *this;
}

TamfSection& TamfSection::localText(std::string_view text)
{
    if (m_file.isOpen())
        appendLocalXmlText(m_line, text, XmlEscape::content);
    return *this;
}

TamfSection& TamfSection::attribute(std::string_view text)
{
    if (m_file.isOpen())
        appendXmlText(m_line, text, XmlEscape::attribute);
    return *this;
}

TamfSection& TamfSection::markup(std::string_view text)
{
    if (m_file.isOpen())
        appendXmlText(m_line, text, XmlEscape::none);
    return *this;
}

TamfSection& TamfSection::number(long long value)
{
    // 24 bytes hold any 64-bit integer with its sign (at most 20 characters), so to_chars cannot
    // fail and ptr marks the end.
    char buffer[24];
    return raw(std::string_view(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr));
}

TamfSection& TamfSection::unsignedNumber(unsigned long long value)
{
    char buffer[24];
    return raw(std::string_view(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr));
}

TamfSection& TamfSection::real(double value)
{
    return raw(U_DoubleText(value).view());
}

void TamfSection::endLine()
{
    if (!m_file.isOpen()) {
        m_line.clear();
        return;
    }
    m_line += '\n';
    // Whole lines only go to the file's buffer: a fatal signal puts no part of a line on disk.
    writePending();
}

namespace TamfElements {

void comment(TamfSection& out, std::string_view name)
{
    out.raw("<!-- ").raw(name).raw(" -->");
    out.endLine();
}

void heading(TamfSection& out, int level, U_String const& text)
{
    // Level 3 gives <tamf:h3> and </tamf:h3> around the escaped text.
    out.raw("<tamf:h").number(level).raw(">").text(text).raw("</tamf:h").number(level).raw(">");
    out.endLine();
}

void plainText(TamfSection& out, U_String const& text, bool bold)
{
    out.raw(bold ? "<tamf:text bold='1'>" : "<tamf:text>").text(text).raw("</tamf:text>");
    out.endLine();
}

void rawText(TamfSection& out, U_String const& text)
{
    // Unlike plainText, the text is not escaped, so any tags it carries stay mark-up.
    out.raw("<tamf:text>").markup(text).raw("</tamf:text>");
    out.endLine();
}

void divider(TamfSection& out, int number, U_String const& text)
{
    std::string_view shown(text);
    // Drops everything from the first '(' on; with none, find gives npos and the whole text stays.
    // "Naming (N1)" becomes "Naming ", trailing space kept.
    shown = shown.substr(0, shown.find('('));
    out.raw("<tamf:divider>").number(number).raw(" - ").text(shown).raw("</tamf:divider>");
    out.endLine();
}

void fileList(TamfSection& out, std::vector<U_String> const& files)
{
    out.line("<tamf:file_list>");
    for (U_String const& file : files) {
        out.raw("<tamf:filename>").text(file).raw("</tamf:filename>");
        out.endLine();
    }
    out.line("</tamf:file_list>");
}

}  // namespace TamfElements
