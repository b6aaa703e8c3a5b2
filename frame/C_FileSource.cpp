#include "frame/C_FileSource.h"

#include "foundation/U_FileStat.h"
#include "i18n/InputFileTranslator.h"

C_FileSource::C_FileSource(U_String const& file, ExtendedCharEncoding const& encoding,
                           KX_String const& temporaryDirectory)
    : m_reader(file)
{
    // A missing rc file is normal, and via files were checked by their option: no message here.
    if (!U_FileStat::canRead(file) || !U_FileStat::isRegularFile(file)) {
        return;
    }
    m_translator = new InputFileTranslator(encoding, temporaryDirectory, EucJpUse::Name);
    m_translator->Open(file.c_str(), false);
}

// The opener left the file where this source's words begin.
C_FileSource::C_FileSource(U_XPtr<InputFileTranslator> const& translator)
    : m_translator(translator),
      m_reader(translator.isSet() ? U_String(translator->GetFileName().c_str()) : U_String())
{
}

C_FileSource::~C_FileSource()
{
    // Also when the translator is shared: the reading of the file ends with this source.
    if (m_translator.isSet()) {
        m_translator->Close();
    }
}

FILE* C_FileSource::openFile() const
{
    return m_translator.isSet() ? m_translator->GetFile() : nullptr;
}

U_String C_FileSource::getWord(bool substitute)
{
    FILE* const file = openFile();
    if (!file) {
        return U_String();
    }
    U_String const word = m_reader.getNextFileToken(file, substitute);
    if (word.empty()) {
        return word;
    }
    return KX_String::create(word, eceEUC).get(m_translator->getEncoding());
}

bool C_FileSource::isExhausted() const
{
    return !openFile() || m_reader.atEndOfFile();
}
