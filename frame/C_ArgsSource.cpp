/*
 * Hands out command words from a stack of sources, the last one pushed first; a source that runs
 * dry is popped and the one below it resumes.
 */
#include "frame/C_ArgsSource.h"

C_ArgvSource::C_ArgvSource(int count, char const* const* words)
{
    for (int i = 0; i < count; ++i)
        m_words.emplace_back(words[i]);
}

C_ArgvSource::C_ArgvSource(std::vector<U_String> const& words) : m_words(words) {}

U_String C_ArgvSource::getWord(bool)
{
    // Exhaustion is set only by a read past the end, so the parser discards the empty word
    // returned then.
    m_ended = m_position == m_words.size();
    if (m_ended)
        return U_String();
    return m_words[m_position++];
}

bool C_ArgvSource::isExhausted() const
{
    return m_ended;
}

C_CmdArgParser::C_CmdArgParser(bool substitute) : m_substitute(substitute) {}

void C_CmdArgParser::push(U_BPtr<C_ArgsSource> const& source)
{
    m_sources.push(source);
}

bool C_CmdArgParser::getWord(U_String& word)
{
    while (!m_sources.empty()) {
        word = m_sources.top()->getWord(m_substitute);
        if (!m_sources.top()->isExhausted())
            return true;
        m_sources.pop();
    }
    return false;
}
