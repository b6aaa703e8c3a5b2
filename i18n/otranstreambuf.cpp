/*
 * Passes internal text to an OutputFileTranslator that is either opened on a named file or
 * connected to a caller's FILE*, and m_connected picks Disconnect or Close at the end. Each
 * character goes through streamFILE::put, which returns end-of-file when the write fails.
 */
#include "i18n/otranstreambuf.h"

#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "i18n/streamFILE.h"

// Delegates with the local encoding taken from the command arguments.
otranstreambuf::otranstreambuf(char const* name, OutputFileTranslator::Mode mode)
    : otranstreambuf(C_CmdArgs::getLocalEncoding(), name, mode)
{
}

otranstreambuf::otranstreambuf(ExtendedCharEncoding const& encoding, char const* name,
                               OutputFileTranslator::Mode mode)
    : m_translator(encoding, C_ProductConfigs::getTemporaryDirectory(), mode), m_connected(false)
{
    m_file = m_translator.Open(name);
}

otranstreambuf::otranstreambuf(std::FILE* target)
    : m_translator(C_CmdArgs::getLocalEncoding(), C_ProductConfigs::getTemporaryDirectory(),
                   OutputFileTranslator::Write),
      m_connected(true)
{
    m_file = m_translator.Connect(target);
}

// Without finish() the failure to deliver the file cannot be reported from here; the temporary
// file then stays, holding the text.
otranstreambuf::~otranstreambuf()
{
    try {
        finish();
    } catch (...) {
    }
}

bool otranstreambuf::is_open() const
{
    return m_file != nullptr;
}

void otranstreambuf::finish()
{
    if (m_file == nullptr)
        return;
    // Cleared first, so a throwing Close or a later finish, such as the destructor's, never ends
    // the file twice.
    m_file = nullptr;
    if (m_connected)
        m_translator.Disconnect();
    else
        m_translator.Close();
}

otranstreambuf::int_type otranstreambuf::overflow(int_type ch)
{
    return streamFILE::put(m_file, ch);
}
