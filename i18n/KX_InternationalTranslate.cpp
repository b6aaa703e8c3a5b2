/*
 * Implements KX_International's three conversions (string to string, file to file, file onto a
 * stream) with one routing template and three conversion objects. route looks only at the two
 * encoding numbers to choose the work: the Qt set alone, the in-house set alone, or both joined
 * through EUC-JP. Each conversion object maps a step's Role onto its own input and output, which
 * is either the caller's or an intermediate string or temporary file. Any number above the Qt
 * set's count, read from Cots() on each call, belongs to the in-house converters.
 */
#include "i18n/KX_International.h"

#include "frame/C_ProductConfigs.h"
#include "frame/KX_TemporaryFile.h"
#include "i18n/KX_International_COTS.h"
#include "i18n/KX_International_Sets.h"

#include <cstdio>
#include <functional>

namespace {

using InHouse = KX_International_In_House;
using International_Sets::Cots;

// Only reads the caller's input and writes the caller's output; First reads the caller's input and
// writes the intermediate; Second reads the intermediate and writes the caller's output.
enum class Role { Only, First, Second };

// True only for the Qt numbers of EUC-JP and Shift_JIS, which both sets can convert; only between
// these two may a failed Qt conversion be retried in-house.
bool isShared(unsigned encoding)
{
    return encoding <= Cots().Total_Encodings() &&
           (encoding == KX_International::EUC_Japan || encoding == KX_International::Shift_JIS);
}

// Encoding 0 also counts here, so an in-house source with an invalid target takes the two-step
// path and fails in the Qt step.
bool isQtOnly(unsigned encoding)
{
    return encoding <= Cots().Total_Encodings() && !isShared(encoding);
}

InHouse::KX_Encoding inHouse(unsigned encoding)
{
    return KX_International::In_House_Encoding(encoding);
}

// Picks the converter set for a pair of numbers; where each number belongs to another set the
// text passes through EUC-JP between the two. `Conversion` says what is converted: it runs one
// step of either set in a role, and runs two steps around whatever lies between them.
template <typename Conversion>
bool route(unsigned from, unsigned to, Conversion& conversion)
{
    unsigned const total = Cots().Total_Encodings();
    unsigned const pivot = KX_International::EUC_Japan;
    InHouse::KX_Encoding const inHousePivot = inHouse(pivot);
    // In-house source, Qt-only target: the in-house set writes EUC-JP into the intermediate, then
    // Qt converts that to the target. For example, Old_JIS to UTF_8 runs Old_JIS→EUC-JP in-house
    // and EUC-JP→UTF-8 in Qt.
    if (from > total && isQtOnly(to)) {
        return conversion.twoSteps(
            [&] { return conversion.inHouse(inHouse(from), inHousePivot, Role::First); },
            [&] { return conversion.qt(pivot, to, Role::Second); });
    }
    // Here the target is in-house or shared, so In_House_Encoding maps a shared Qt number (EUC-JP,
    // Shift_JIS) onto its in-house counterpart and no Qt step is needed.
    if (from > total)
        return conversion.inHouse(inHouse(from), inHouse(to), Role::Only);
    // A Qt source, shared ones included, is converted into EUC-JP by Qt before the in-house set
    // produces the in-house target.
    if (to > total) {
        return conversion.twoSteps(
            [&] { return conversion.qt(from, pivot, Role::First); },
            [&] { return conversion.inHouse(inHousePivot, inHouse(to), Role::Second); });
    }
    // Both numbers lie in the Qt range, so Qt is tried first.
    if (conversion.qt(from, to, Role::Only))
        return true;
    // The retry needs both ends shared; a file conversion also refuses it once the Qt step cleared
    // an open flag, so an unreadable source or unwritable destination is not tried a second time.
    if (!isShared(from) || !isShared(to) || !conversion.mayFallBack())
        return false;
    return conversion.inHouse(inHouse(from), inHouse(to), Role::Only);
}

using StepFunction = std::function<bool()>;

// Steps read from and write into the caller's strings, with m_between as the intermediate of a
// two-step route.
class StringConversion {
public:
    StringConversion(std::string const& in, std::string& out) : m_in(in), m_out(out) {}

    bool qt(unsigned from, unsigned to, Role role)
    {
        return Cots().Translate(input(role), output(role), from, to);
    }
    // The in-house converter writes after whatever its result holds: a caller's old text, or
    // the copy left by a Qt step that failed before falling back.
    bool inHouse(InHouse::KX_Encoding from, InHouse::KX_Encoding to, Role role)
    {
        output(role).clear();
        return InHouse::Translate(input(role), output(role), from, to);
    }
    bool twoSteps(StepFunction const& first, StepFunction const& second)
    {
        // The second step runs only after the first succeeded, so on a failed first step the
        // caller's out is left untouched.
        return first() && second();
    }
    bool mayFallBack() const { return true; }

private:
    std::string const& input(Role role) const { return role == Role::Second ? m_between : m_in; }
    std::string& output(Role role) { return role == Role::First ? m_between : m_out; }

    std::string const& m_in;
    std::string& m_out;
    std::string m_between;
};

// Runs two steps through a temporary file that is gone afterwards, whatever the steps answered
// and also when one throws (a caller's stream may be set to throw on failure). The steps open it
// by its name.
bool throughTemporaryFile(std::string& temporary, StepFunction const& first,
                          StepFunction const& second)
{
    // The file is created in the product's temporary directory from the given name pattern and
    // removed when this object goes, after both steps.
    KX_TemporaryFile const file(C_ProductConfigs::getTemporaryDirectory().get(), "ktlXXXXXXXXXX",
                                KX_TemporaryFile::Named);
    // When it could not be created the steps get an empty name.
    temporary = file.isOpen() ? file.name() : std::string();
    // As in the other conversions, the second step runs only when the first succeeded.
    return first() && second();
}

// Steps read and write named files, with a temporary file as the intermediate; open failures reach
// the caller's flags.
class FileConversion {
public:
    FileConversion(std::string const& source, std::string const& destination, bool& sourceOpened,
                   bool& destinationOpened)
        : m_source(source),
          m_destination(destination),
          m_sourceOpened(sourceOpened),
          m_destinationOpened(destinationOpened)
    {
    }

    bool qt(unsigned from, unsigned to, Role role)
    {
        return Cots().Translate_File(source(role), destination(role), from, to, sourceFlag(role),
                                     destinationFlag(role));
    }
    bool inHouse(InHouse::KX_Encoding from, InHouse::KX_Encoding to, Role role)
    {
        return InHouse::Translate_File(source(role), destination(role), from, to, sourceFlag(role),
                                       destinationFlag(role));
    }
    bool twoSteps(StepFunction const& first, StepFunction const& second)
    {
        bool const converted = throughTemporaryFile(m_temporary, first, second);
        // The caller has no flag for the temporary file, so a failure to read or write it is
        // reported as the destination not opening.
        if (!m_temporaryUsable)
            m_destinationOpened = false;
        return converted;
    }
    // Falling back is allowed only while both files could be opened.
    bool mayFallBack() const { return m_sourceOpened && m_destinationOpened; }

private:
    std::string const& source(Role role) const
    {
        return role == Role::Second ? m_temporary : m_source;
    }
    std::string const& destination(Role role) const
    {
        return role == Role::First ? m_temporary : m_destination;
    }
    bool& sourceFlag(Role role)
    {
        return role == Role::Second ? m_temporaryUsable : m_sourceOpened;
    }
    bool& destinationFlag(Role role)
    {
        return role == Role::First ? m_temporaryUsable : m_destinationOpened;
    }

    std::string const& m_source;
    std::string const& m_destination;
    bool& m_sourceOpened;
    bool& m_destinationOpened;
    std::string m_temporary;
    bool m_temporaryUsable = true;
};

// Steps read a named file; only the final step writes onto the caller's stream, and the first step
// of a two-step route writes the temporary file instead.
class StreamConversion {
public:
    StreamConversion(std::string const& source, std::ostream& out) : m_source(source), m_out(out) {}

    bool qt(unsigned from, unsigned to, Role role)
    {
        // No open flags are kept for streams, so the shorter file overload is used.
        if (role == Role::First)
            return Cots().Translate_File(m_source, m_temporary, from, to);
        return Cots().Output_File(source(role), m_out, from, to);
    }
    bool inHouse(InHouse::KX_Encoding from, InHouse::KX_Encoding to, Role role)
    {
        if (role == Role::First)
            return InHouse::Translate_File(m_source, m_temporary, from, to);
        return InHouse::Output_File(source(role), m_out, from, to);
    }
    bool twoSteps(StepFunction const& first, StepFunction const& second)
    {
        return throughTemporaryFile(m_temporary, first, second);
    }
    bool mayFallBack() const { return true; }

private:
    std::string const& source(Role role) const
    {
        return role == Role::Second ? m_temporary : m_source;
    }

    std::string const& m_source;
    std::ostream& m_out;
    std::string m_temporary;
};

}  // namespace

bool KX_International::Translate(std::string const& in, std::string& out, unsigned from,
                                 unsigned to)
{
    StringConversion conversion(in, out);
    return route(from, to, conversion);
}

bool KX_International::Translate_File(std::string const& source, std::string const& destination,
                                      unsigned from, unsigned to, bool& sourceOpened,
                                      bool& destinationOpened)
{
    FileConversion conversion(source, destination, sourceOpened, destinationOpened);
    return route(from, to, conversion);
}

bool KX_International::Translate_File(std::string const& source, std::string const& destination,
                                      unsigned from, unsigned to)
{
    // Both flags start set; this overload discards what the conversion reports in them.
    bool sourceOpened = true;
    bool destinationOpened = true;
    return Translate_File(source, destination, from, to, sourceOpened, destinationOpened);
}

bool KX_International::Output_File(std::string const& source, std::ostream& out, unsigned from,
                                   unsigned to)
{
    StreamConversion conversion(source, out);
    return route(from, to, conversion);
}
