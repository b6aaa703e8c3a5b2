#pragma once

#include "frame/KX_String.h"
#include "i18n/CharStreams.h"
#include "i18n/ExtendedCharEncoding.h"
#include "i18n/Translator.h"
#include "i18n/xstring.h"

#include <cstdio>

// Writes internal text (EUC-JP) in its encoding.
class OutputTranslator : public Translator {
public:
    explicit OutputTranslator(ExtendedCharEncoding const& encoding);
    // KX_InvalidEncodingException for an encoding it cannot write.
    void DoTranslate(Source& source, Destination& destination) const;
};

// Lets a writer put internal text into a file, named or a caller's stream, and delivers it in
// the target encoding when the file is ended: EUC-JP and plain targets are written straight,
// every other encoding goes through a temporary file translated at the end.
//
// Ending can fail (the target cannot be written): Close and Disconnect then throw
// KX_TranslateFileOpenException and keep the temporary file, which may be the only copy of the
// text. The destructor throws nothing: it ends a file still current as well as it can and keeps
// the temporary file when that fails.
class OutputFileTranslator : public OutputTranslator {
public:
    enum Mode : std::int32_t { Write = 0, Append = 1 };

    OutputFileTranslator(ExtendedCharEncoding const& encoding, Mode mode);
    OutputFileTranslator(ExtendedCharEncoding const& encoding, KX_String const& temporaryDirectory,
                         Mode mode);
    OutputFileTranslator(OutputFileTranslator const&) = delete;
    OutputFileTranslator& operator=(OutputFileTranslator const&) = delete;
    ~OutputFileTranslator();

    // The file to write into (the target or the temporary file); null when none could be opened.
    std::FILE* Attach(char const* name, std::FILE* target);
    std::FILE* Open(char const* name);
    std::FILE* Connect(std::FILE* target);
    std::FILE* GetFile() const;
    // Ends a file started with Open.
    void Close();
    // Ends a file started with Connect; the caller's stream stays open and unflushed.
    void Disconnect();
    void Translate(xstring from, xstring to);
    void Translate(xstring from, std::FILE* to);

private:
    void closeCurrent();
    void appendTranslated();
    xstring reserveTemporary();

    Mode m_mode;
    std::FILE* m_file = nullptr;
    std::FILE* m_targetFile = nullptr;
    xstring m_fileName;
    xstring m_temporaryName;
    KX_String m_temporaryDirectory;
};
