#pragma once

#include <functional>
#include <vector>

#include "frame/KX_String.h"
#include "i18n/ExtendedCharEncoding.h"

// Language names of an encoding, most general first: for UTF-8 the locale's language and then
// the whole locale name (ja, ja_JP), for the Japanese encodings "jp" with the separator and a
// variant, none for plain bytes.
std::vector<KX_String> getLanguageNames(char const* separator, ExtendedCharEncoding encoding);

// Tries the candidate of each language name, the most specific first, and returns the first that
// is accepted; the fallback when none is, without testing it.
KX_String findLanguageVariant(std::vector<KX_String> const& names,
                              std::function<KX_String(KX_String const&)> const& candidateFor,
                              bool (*accept)(KX_String const&), KX_String const& fallback);
