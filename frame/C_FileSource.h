#pragma once

#include "foundation/U_String.h"
#include "foundation/U_XPtr.h"
#include "frame/C_ArgsSource.h"
#include "frame/C_ConfigFileReader.h"
#include "frame/KX_String.h"
#include "i18n/ExtendedCharEncoding.h"

class InputFileTranslator;

// The words of an option file: the rc file, the configuration file's "options" section, a via
// or list file. Files in another encoding are read through a translated copy; the words come out
// in the file's own encoding, so that they match the command-line words. A file that fails part
// way ends the run (U_StatusException::cannotRead), whichever way it is read: the words after
// the failure, sources of a list among them, would otherwise be left out without a word.
class C_FileSource : public C_ArgsSource {
public:
    // A missing, unreadable or non-regular file gives a source without words.
    C_FileSource(U_String const& file, ExtendedCharEncoding const& encoding,
                 KX_String const& temporaryDirectory);
    // Reads on from where the translator's file stands; the translator may be shared.
    explicit C_FileSource(U_XPtr<InputFileTranslator> const& translator);
    ~C_FileSource() override;

    U_String getWord(bool substitute) override;
    bool isExhausted() const override;
    // False when the file could not be opened (or translated), so no word can ever come.
    bool isOpen() const { return openFile() != nullptr; }

private:
    // The translator's open file, asked for anew at every word: a shared translator may have
    // been closed by another holder. Null when there is none to read.
    FILE* openFile() const;

    U_XPtr<InputFileTranslator> m_translator;
    C_ConfigFileReader m_reader;
};
