#pragma once

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>

#include "foundation/U_String.h"

class KX_Filename;
class KX_String;
class MI_Function;
class MI_TypeList;

// The line syntax shared by the records of the metric writer. Every record writer takes the
// current output from metricOutput() and returns at once when there is none.
namespace M_MetricBrixFields {

std::ostream* metricOutput();

inline void put(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Numbers in the C locale whatever the program's locale: the readers parse them so.
template <class Integer>
void putNumber(std::ostream& out, Integer value)
{
    char digits[24];
    auto const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.write(digits, end - digits);
}

// Six significant digits, trailing zeros dropped, exponent form below 1e-4 and from 1e6 on.
void putFloating(std::ostream& out, double value);

// The path, in double quotes when it holds a blank or a tab. A path holding a line break is
// refused with a U_UserException; records therefore encode their file names before they write
// anything, so that a refused name leaves no part of a line behind.
std::string SafeFilename(KX_String const& path);
// The quoted display path of the file, remembered for the file last asked for.
std::string SafeFilename(KX_Filename const& file);
// One digit from the access bits 0xF0 of a flag word, or nothing.
std::string AccessDigit(unsigned int flags);
// The line feed of a record, flushed under the debug keyword "always-flush". A failed stream
// throws the writer's exception.
void EndRecord(std::ostream& out);
// The entity header of "<S>" records, written when the file or the entity differs from those of
// the last header of the current output.
void CheckName(std::ostream& out, KX_Filename const& file, U_String const& entity);

std::ostream& WriteFunctionField(std::ostream& out, MI_Function const& function);
std::ostream& WriteTypeListField(std::ostream& out, MI_TypeList const& types);

}  // namespace M_MetricBrixFields
