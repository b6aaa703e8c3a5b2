/*
 * Writes report sections as tamf XML files in the output directory, one file per section, and
 * gives each linked source a numbered text copy beside them. sectionStart opens the file named
 * from the title and sectionEnd closes it; the element writers called in between write to
 * whichever section is open. On the first printFileLink for a source, chooseCopyPath picks a free
 * copy path and records it in the process-wide copied_source_files tables; the link is written
 * first, then the copy. A path already handed out, or an existing file that is not a numbered
 * copy, is never chosen.
 */
#include "template_usage/XMLFormat.h"

#include "foundation/U_FileStat.h"
#include "foundation/U_RegularFile.h"
#include "frame/KX_String.h"
#include "reports/standard/Trace.h"
#include "reports/writer/XmlText.h"
#include "reports/writer/Xutil.h"
#include "template_usage/SourceCopyFile.h"
#include "template_usage/scanner/ZSourceFileException.h"
#include "template_usage/scanner/Zgen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

namespace tessamor {

namespace {

constexpr char const sectionVersion[] = "1.0";

U_String localAsXml(U_String const& localText, XmlEscape escape)
{
    U_String out;
    appendLocalXmlText(out, localText, escape);
    return out;
}

// Reads at most `limit` bytes up to and including the next line feed; false at the end.
bool readHeaderLine(std::FILE* file, U_String& line, std::size_t limit)
{
    // Returns false at end of file and also when limit bytes pass with no line feed, so an
    // over-long line fails the header check.
    line.clear();
    int c = 0;
    while (line.size() < limit && (c = std::fgetc(file)) != EOF) {
        if (c == '\n')
            return true;
        line += static_cast<char>(c);
    }
    return false;
}

// A file that this program wrote as a numbered copy begins with blanks and a name, the same
// blanks and one "*" per byte of the name, and an empty line. Anything else may be a source.
bool isNumberedCopy(U_String const& path)
{
    // Opens without following a final symbolic link; any failure counts as no copy, which stops
    // chooseCopyPath from taking the path.
    int const fd = U_openRegularFile(path.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    constexpr std::size_t limit = 1 << 16;
    U_String name;
    U_String stars;
    U_String empty;
    bool const complete = readHeaderLine(file, name, limit) && readHeaderLine(file, stars, limit) &&
                          readHeaderLine(file, empty, limit);
    std::fclose(file);
    if (!complete || !empty.empty())
        return false;
    // The name line needs 1 to 10 leading blanks and text after them: for "  a.c" the star line
    // must be "  ***".
    std::size_t const pad = name.find_first_not_of(' ');
    if (pad == 0 || pad == U_String::npos || pad > 10)
        return false;
    return stars == U_String(pad, ' ') + U_String(name.size() - pad, '*');
}

bool sameFile(U_String const& a, U_String const& b)
{
    // Compares device and inode, so neither the source itself nor a hard link to it is ever taken
    // as a free copy path.
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A copy is a text its owner reads and writes; others read it only where they may read its
// source: a source readable by its owner alone must not become readable by all through its copy.
mode_t copyPermissions(unsigned sourcePermissions)
{
    // Only the group and other read bits pass: a 0644 source gives 0044, and a 0600 source gives
    // 0.
    return static_cast<mode_t>(sourcePermissions) & (S_IRGRP | S_IROTH);
}

}  // namespace

XMLFormat::CopiedSources& XMLFormat::copied_source_files()
{
    // Shared by every XMLFormat for the whole process, so copy paths stay distinct across all
    // sections written in the run.
    static CopiedSources copies;
    return copies;
}

U_String chooseCopyPath(U_String const& directory, U_String const& localSource)
{
    XMLFormat::CopiedSources& copies = XMLFormat::copied_source_files();
    U_String const name = U_FileStat::getFilename(localSource);
    // The next number to try is kept per directory and file name, so a later source with the same
    // name starts past the number the earlier one took.
    unsigned& next =
        copies.nextNumber.try_emplace(U_FileStat::join(directory, name), 1).first->second;
    for (unsigned number = next;; ++number) {
        // Number 1 gives "a.c.txt", then "a.c.2.txt", "a.c.3.txt" and so on.
        U_String const component =
            number == 1 ? name + ".txt" : name + "." + std::to_string(number) + ".txt";
        U_String const path = U_FileStat::join(directory, component);
        if (copies.copyPaths.count(path) != 0)
            continue;
        struct stat status {};
        // A path is free when nothing is there, or when it holds a numbered copy that is not the
        // source itself; anything else is skipped.
        bool const free = ::lstat(path.c_str(), &status) != 0 ||
                          (isNumberedCopy(path) && !sameFile(path, localSource));
        if (free) {
            next = number + 1;
            return path;
        }
    }
}

void writeNumberedSourceCopy(U_String const& source, U_String const& copyPath)
{
    // The copy holds the source's bytes as they are, so its heading names the source as the
    // file system does.
    U_String const local = KX_String::create(source, eceEUC).get();
    ZSourceFileException::requireExisting(local);
    unsigned sourcePermissions = 0;
    std::vector<U_String> const lines = Zgen::load_file_as_ustringlist(source, &sourcePermissions);
    // The number of digits in the line count: line numbers are right-aligned to it and the heading
    // lines are indented by it, which is the padding isNumberedCopy looks for.
    std::size_t const width = Zgen::Image(static_cast<long>(lines.size())).size();
    SourceCopyFile copy(copyPath, copyPermissions(sourcePermissions));
    U_String text;
    text.append(width, ' ').append(local).append("\n");
    text.append(width, ' ').append(local.size(), '*').append("\n\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        U_String const number = std::to_string(i + 1);
        text.append(width - number.size(), ' ').append(number).append(": ");
        text.append(lines[i]).append("\n");
        // Flushed each time the buffer reaches 1 MiB, so the output text never grows much past
        // that.
        if (text.size() >= (1u << 20)) {
            copy.write(text);
            text.clear();
        }
    }
    copy.write(text);
    copy.place();
}

XMLFormat::XMLFormat(U_String const& directory) : OutputFormat(directory)
{
    SourceCopyFile::removeAbandoned(m_directory);
}

void XMLFormat::sectionStart(U_String const& title)
{
    // The file name is the title's link target with ".tamf.xml" appended.
    U_String const path = U_FileStat::join(m_directory, Xutil::link_target(title) + ".tamf.xml");
    do_trace().writeln("Opening: " + path);
    m_out.open(path, sectionVersion);
}

void XMLFormat::sectionEnd()
{
    // With no section open, nothing is written.
    if (!m_out.isOpen())
        return;
    m_out.line("</tamf:section>");
    m_out.close();
}

void XMLFormat::dividerMarker(U_String const& text)
{
    // Dividers are numbered per XMLFormat and the count carries on across sections.
    TamfElements::divider(m_out, ++m_dividerMarkerCounter, text);
}

void XMLFormat::new_line()
{
    m_out.line("<tamf:eoln/>");
}

void XMLFormat::line_separator()
{
    m_out.line("<tamf:separator/>");
}

void XMLFormat::nbsp()
{
    m_out.raw("<tamf:nbsp/>");
}

void XMLFormat::main_heading_h2(U_String const& text)
{
    TamfElements::heading(m_out, 2, text);
}

void XMLFormat::sub_heading_h3(U_String const& text)
{
    TamfElements::heading(m_out, 3, text);
}

void XMLFormat::sub_heading_h4(U_String const& text)
{
    TamfElements::heading(m_out, 4, text);
}

void XMLFormat::sub_heading_h5(U_String const& text)
{
    TamfElements::heading(m_out, 5, text);
}

void XMLFormat::printFileLink(U_String const& file)
{
    auto& copies = copied_source_files();
    auto found = copies.copyOf.find(file);
    bool const first = found == copies.copyOf.end();
    if (first) {
        U_String const local = KX_String(file).get();
        U_String path = chooseCopyPath(m_directory, local);
        // Recorded before anything is written, so no later chooseCopyPath call hands out the same
        // path.
        copies.copyPaths.insert(path);
        found = copies.copyOf.emplace(file, std::move(path)).first;
    }
    U_String const& copyPath = found->second;
    m_out.raw("<tamf:filelink href='").raw(localAsXml(copyPath, XmlEscape::attribute)).raw("'>");
    m_out.text(file).raw("</tamf:filelink>");
    m_out.endLine();
    // The copy is written once, after the link; later links to the same source only reuse the
    // stored path.
    if (first)
        writeNumberedSourceCopy(file, copyPath);
}

void XMLFormat::printPlainText(U_String const& text)
{
    TamfElements::plainText(m_out, text, false);
}

void XMLFormat::printPlainBoldText(U_String const& text)
{
    TamfElements::plainText(m_out, text, true);
}

void XMLFormat::printPlainTextRaw(U_String const& text)
{
    TamfElements::rawText(m_out, text);
}

void XMLFormat::textInFrame(U_String const& text)
{
    // Empty text writes no table; otherwise the text is escaped as element content and kept
    // verbatim in a one-cell, full-width heading table.
    if (text.empty())
        return;
    m_out.line("<tamf:table class='box' width='100%' formating='2'>");
    m_out.line("<tamf:col_width width='100%'/>");
    m_out.line("<tamf:row>");
    m_out.line("<tamf:cell heading='1' align='left'>");
    m_out.raw("<tamf:verbatim>").raw(localAsXml(text, XmlEscape::content)).raw("</tamf:verbatim>");
    m_out.endLine();
    m_out.line("</tamf:cell>");
    m_out.line("</tamf:row>");
    m_out.line("</tamf:table>");
}

void XMLFormat::tableEnd()
{
    m_out.line("</tamf:table>");
}

void XMLFormat::verbatimStart()
{
    m_out.line("<tamf:verbatim>");
}

void XMLFormat::verbatimEnd()
{
    m_out.line("</tamf:verbatim>");
}

void XMLFormat::verbatimLine(U_String const& line)
{
    m_out.localText(line);
    m_out.endLine();
}

void XMLFormat::writeSummary(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                             U_String const&, U_String const&, U_String const&, U_String const&,
                             U_String const&, unsigned, unsigned, unsigned, unsigned,
                             U_String const&, bool)
{
    // The summary values are ignored and only a marker comment is written, as in most report-level
    // writers below; writeStart and writeStandardNote write nothing.
    TamfElements::comment(m_out, "writeSummary");
}

void XMLFormat::startAppendix(std::vector<U_String>&)
{
    TamfElements::comment(m_out, "startAppendix");
}

void XMLFormat::writeFileList(std::vector<U_String> const& files)
{
    TamfElements::fileList(m_out, files);
}

void XMLFormat::writeAnalysisOptions()
{
    TamfElements::comment(m_out, "writeAnalysisOptions");
}

void XMLFormat::writePersonOptions(std::vector<U_String>&)
{
    TamfElements::comment(m_out, "writePersonOptions");
}

void XMLFormat::writeStart() {}

void XMLFormat::writeEnd()
{
    TamfElements::comment(m_out, "writeEnd");
}

void XMLFormat::writeStandardNote() {}

void XMLFormat::writeLinesOfText(std::vector<U_String>&)
{
    TamfElements::comment(m_out, "writeLinesOfText");
}

void XMLFormat::writeMessGroupOn()
{
    TamfElements::comment(m_out, "writeMessGroupOn");
}

void XMLFormat::writeMessGroupOff()
{
    TamfElements::comment(m_out, "writeMessGroupOff");
}

void XMLFormat::writeMessSummary()
{
    TamfElements::comment(m_out, "writeMessSummary");
}

}  // namespace tessamor
