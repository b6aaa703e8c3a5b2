#pragma once

#include <stack>
#include <vector>

#include "foundation/U_BPtr.h"
#include "foundation/U_Ref.h"
#include "foundation/U_String.h"

// A source of option words. getWord hands out the next word, the empty text once the source is
// exhausted. The flag tells a source over a file whether "$" variables are replaced.
//
// An empty word can also be a word in its own right (an empty argument, a "" in a file). Such a
// word must not end its source, or every later word (options, source files) is lost while the
// run reports success; nor may it be dropped, or an option waiting for its value takes the next
// word instead ("-op '' -list f" set the output path to "-list"). The parser asks isExhausted()
// and hands the empty word on when the source is not.
class C_ArgsSource : public U_Ref {
public:
    C_ArgsSource() = default;
    ~C_ArgsSource() override = default;

    virtual U_String getWord(bool substitute) = 0;
    // True once getWord has found no word left: the empty text it gave was the end, not a word.
    virtual bool isExhausted() const = 0;
};

class C_ArgvSource : public C_ArgsSource {
public:
    C_ArgvSource(int count, char const* const* words);
    explicit C_ArgvSource(std::vector<U_String> const& words);

    U_String getWord(bool substitute) override;
    bool isExhausted() const override;

private:
    std::vector<U_String> m_words;
    std::size_t m_position = 0;
    bool m_ended = false;
};

// The stack of word sources of one reading; the source pushed last is read first.
class C_CmdArgParser {
public:
    explicit C_CmdArgParser(bool substitute);

    void push(U_BPtr<C_ArgsSource> const& source);
    // The next word, an empty one included, from the top of the stack down; false when no
    // source is left.
    bool getWord(U_String& word);

private:
    std::stack<U_BPtr<C_ArgsSource>, std::vector<U_BPtr<C_ArgsSource>>> m_sources;
    bool m_substitute;
};
