#pragma once

#include "foundation/U_String.h"

#include <vector>

// Where the personality-settings listing goes: one block of verbatim lines. Each program adapts
// its own report writer to it, so that the listing serves both programs' writers alike.
class SettingsLineSink {
public:
    virtual void blockStart() = 0;
    virtual void line(U_String const& text) = 0;
    virtual void blockEnd() = 0;

protected:
    ~SettingsLineSink() = default;
};

// The listing written as one verbatim block of a program's report writer: any writer with
// verbatimStart, verbatimLine and verbatimEnd.
template <class Writer>
class VerbatimLineSink : public SettingsLineSink {
public:
    explicit VerbatimLineSink(Writer* out) : m_out(out) {}
    void blockStart() override { m_out->verbatimStart(); }
    void line(U_String const& text) override { m_out->verbatimLine(text); }
    void blockEnd() override { m_out->verbatimEnd(); }

private:
    Writer* m_out;
};

// The option settings of the run as the option registry lists them, in the width of a report
// page: every list split into one value per line, the personality options of the reports' own
// groups left out, since each report lists those in its own settings.
namespace PersonSettingsListing {

// The beginning of the name of the file that carries the registry's listing, in the output
// directory; the rest of the name is unique to the call.
extern char const* const TEMP_FILE_PREFIX;

// Writes the whole listing as one block. When the listing cannot be taken, writes a message on
// standard error and no block; the run goes on.
void write(SettingsLineSink& sink, U_String const& outputDirectory,
           std::vector<U_String> const& droppedGroups);

// One line of the registry's listing: the message format whole, any other line split at its
// commas, and of the personality options only those outside the dropped groups.
void writeListingLine(SettingsLineSink& sink, U_String const& line,
                      std::vector<U_String> const& droppedGroups);

// One text, wrapped at 66 columns with continuation lines indented by 25 blanks.
void writeLine(SettingsLineSink& sink, U_String const& text);

}  // namespace PersonSettingsListing
