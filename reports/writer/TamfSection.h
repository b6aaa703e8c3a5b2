#pragma once

#include "foundation/U_DoubleText.h"
#include "foundation/U_String.h"
#include "reports/writer/SectionFile.h"

#include <string_view>
#include <vector>

// The file of one section document and the element writing that the writers of both programs
// share. Each line is put together here and handed whole to the section's file (SectionFile),
// which buffers it; a section that could not be written completely is never taken for a written
// one.
//
// While no section is open everything written is dropped.
class TamfSection {
public:
    // The namespace of the mark-up, the same in both programs and in the seed documents.
    static constexpr char const tamfNamespace[] = "http://www.velmora.example/todo";
    static constexpr char const svgNamespace[] = "http://www.w3.org/2000/svg";
    static constexpr char const vmlNamespace[] = "urn:schemas-microsoft-com:vml";

    TamfSection() = default;
    // Closes an open section with what it holds, without reporting anything: nothing can be
    // reported from here.
    ~TamfSection();
    TamfSection(TamfSection const&) = delete;
    TamfSection& operator=(TamfSection const&) = delete;

    // Closes the open section, if any, then creates or empties the file and writes the XML
    // declaration and the start tag of the section element with the writer's version. A file
    // that cannot be created throws U_StatusException with status 10 and the text "cannot open
    // file " and the path.
    void open(U_String const& path, std::string_view version);
    // Writes a pending partial line and closes the file. When anything written to the file since
    // it was opened did not reach it, throws U_StatusException with status 10 and the text
    // "cannot write file ", the path and the system's reason.
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    // Pieces of the current line.
    TamfSection& raw(std::string_view text);
    // A text of the internal encoding, converted and escaped as element content (see
    // appendXmlText).
    TamfSection& text(std::string_view text);
    // The same for a text of the run's local encoding (see appendLocalXmlText).
    TamfSection& localText(std::string_view text);
    // The same for the value of an attribute, which the writer delimits by apostrophes.
    TamfSection& attribute(std::string_view text);
    // The same, not escaped: for texts that carry mark-up of the caller's own.
    TamfSection& markup(std::string_view text);
    TamfSection& number(long long value);
    TamfSection& unsignedNumber(unsigned long long value);
    // Six significant digits, no trailing zeros, exponent notation for very small and very
    // large magnitudes, as a default C++ stream writes a double.
    TamfSection& real(double value);
    // The same for a number formatted once for several places.
    TamfSection& real(U_DoubleText const& text) { return raw(text.view()); }
    // Ends the current line.
    void endLine();
    void line(std::string_view text)
    {
        raw(text);
        endLine();
    }

private:
    void writePending();

    SectionFile m_file;
    U_String m_path;
    U_String m_line;
};

// Elements written alike by both programs' writers.
namespace TamfElements {

void comment(TamfSection& out, std::string_view name);
void heading(TamfSection& out, int level, U_String const& text);
void plainText(TamfSection& out, U_String const& text, bool bold);
void rawText(TamfSection& out, U_String const& text);
void divider(TamfSection& out, int number, U_String const& text);
void fileList(TamfSection& out, std::vector<U_String> const& files);

}  // namespace TamfElements
