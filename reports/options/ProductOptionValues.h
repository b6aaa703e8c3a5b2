#pragma once

#include "foundation/U_String.h"

#include <vector>

// The values of the personality-options line of the option listing. The listing puts ", "
// between the values, but a value may hold commas of its own: a list setting such as
// class_metric=['STDIT','STNOP'] or function_metrics=["STCYC",3].
namespace ProductOptionValues {

// The line cut at every comma that stands outside quotes and outside brackets or braces, the
// first value with the option's name before it. A quote or an opening bracket that is never
// closed on the line is an ordinary character, so that a malformed value cannot take the values
// after it into itself; a double quote that is never closed quotes the rest of the line, as the
// listing's splitter takes it. A backslash before a quote makes the quote an ordinary character.
std::vector<U_String> split(U_String const& line);

}  // namespace ProductOptionValues
