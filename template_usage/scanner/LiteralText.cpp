#include "template_usage/scanner/LiteralText.h"

std::size_t closingQuote(std::string_view text, char quote, bool& escaped,
                         TextCharacters const& characters)
{
    constexpr std::size_t none = std::string_view::npos;
    std::size_t at = 0;
    // The next quote from `at` on, kept until an escape passes over it: the text is searched for
    // a quote once and for a backslash once, however many escapes the literal holds. In Shift_JIS
    // each quote or backslash found is checked against the run of lead bytes before it, which a
    // check reads again.
    std::size_t close = characters.find(text, quote);
    for (;;) {
        if (escaped) {
            if (at == text.size())
                return none;
            bool const quoteEscaped = at == close;
            at += characters.length(text.substr(at));
            escaped = false;
            if (quoteEscaped) {
                std::size_t const next = characters.find(text.substr(at), quote);
                close = next == none ? none : at + next;
            }
        }
        std::size_t const end = close == none ? text.size() : close;
        std::size_t const backslash = characters.find(text.substr(at, end - at), '\\');
        if (backslash == none)
            return close;
        at += backslash + 1;
        escaped = true;
    }
}
