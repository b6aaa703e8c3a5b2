#pragma once

#include "frame/KX_String.h"
#include "i18n/CharStreams.h"
#include "i18n/ExtendedCharEncoding.h"
#include "i18n/Translator.h"
#include "i18n/xstring.h"

#include <cstdio>
#include <memory>

class KX_TemporaryFile;

// Writes internal text (EUC-JP) in its encoding.
class OutputTranslator : public Translator {
public:
    explicit OutputTranslator(ExtendedCharEncoding const& encoding);
    // KX_InvalidEncodingException for an encoding it cannot write.
    void DoTranslate(Source& source, Destination& destination) const;
};

// Lets a writer put internal text into a file, named, a caller's stream or a descriptor the
// caller holds, and delivers it in the target encoding when the file is ended: EUC-JP and plain
// targets are written straight, every other encoding goes through a temporary file without a
// name, translated at the end.
//
// Ending can fail (the target cannot be written): Close and Disconnect then throw
// KX_TranslateFileOpenException; a temporary file that cannot be read back,
// U_StatusException::cannotRead under its name. The destructor throws nothing: it ends a file
// still current as well as it can.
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
    // Appends to a file the caller holds open and keeps (a locked file whose other descriptors
    // would cost the lock): the temporary file to write into, whose translation Disconnect
    // appends to the descriptor in writes of whole lines. Only for an encoding whose bytes do
    // not go as they are, which the caller appends itself.
    std::FILE* Connect(int descriptor);
    std::FILE* GetFile() const;
    // Ends a file started with Open.
    void Close();
    // Ends a file started with Connect; the caller's stream stays open and unflushed.
    void Disconnect();

private:
    void startTemporary();
    void closeCurrent();
    void appendTranslated(int descriptor);
    void translateInto(std::FILE* to);

    Mode m_mode;
    std::FILE* m_file = nullptr;
    std::FILE* m_targetFile = nullptr;
    int m_targetDescriptor = -1;
    xstring m_fileName;
    std::unique_ptr<KX_TemporaryFile> m_temporary;
    KX_String m_temporaryDirectory;
};
