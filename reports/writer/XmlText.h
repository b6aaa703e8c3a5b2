#pragma once

#include "foundation/U_String.h"

#include <string_view>

// Turning the texts that reports pass in (diagnostic texts, file names and identifiers of the
// analysed code, in the internal encoding, holding anything) into the content of a section
// document that any XML parser accepts. Shared by the writers of both programs.

// Where an escaped text stands in a document: element content needs only "&", "<" and ">" as
// entities; an attribute value, delimited by apostrophes, needs "'" and '"' as entities too.
enum class XmlEscape { none, content, attribute };

// "&", "<" and ">" as entities ("&" first, so an entity already in the text is escaped again).
// Quotes and every other byte pass unchanged.
U_String xmlEscape(U_String const& text);

// A text of the internal encoding as a section holds it (see appendXmlText), not escaped.
U_String sectionText(std::string_view internalText);

// A text as a section holds it, itself when it has at most limit + 2 bytes, else its leading
// characters of at most limit bytes followed by "...". The cut never falls inside a character,
// so the result may hold fewer than limit bytes before the dots; it is the same whatever form
// the run keeps its texts in.
U_String truncateText(U_String const& text, unsigned limit);

// Appends a text of the internal encoding to a document in UTF-8: converted to UTF-8, with the
// characters XML forbids (control characters other than tab, line feed and carriage return, and
// the non-characters U+FFFE and U+FFFF) left out and a byte that is not part of a character
// written as U+FFFD; escaped for the place where it stands.
void appendXmlText(U_String& out, std::string_view internalText, XmlEscape escape);

// The same for a text of the run's local encoding (source lines quoted from disk, names taken
// from the file system): a local encoding of UTF-8 is kept as it is, any other is read through
// the internal encoding.
void appendLocalXmlText(U_String& out, std::string_view localText, XmlEscape escape);
