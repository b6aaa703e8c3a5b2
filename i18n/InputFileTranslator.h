#pragma once

#include "frame/KX_String.h"
#include "i18n/CharStreams.h"
#include "i18n/ExtendedCharEncoding.h"
#include "i18n/LosslessEucJp.h"
#include "i18n/Translator.h"
#include "i18n/xstring.h"

#include <cstdio>
#include <memory>

class KX_TemporaryFile;

// Reads from a file of its encoding into the internal encoding, EUC-JP.
class InputTranslator : public Translator {
public:
    explicit InputTranslator(ExtendedCharEncoding const& encoding);
    // KX_InvalidEncodingException for an encoding it cannot read, before anything is copied.
    void DoTranslate(Source& source, Destination& destination, EucJpUse use = EucJpUse::Text) const;
};

// Opens an input file so that the caller reads it in the internal encoding: EUC-JP and plain
// files directly, any other encoding through a translated temporary copy that Close removes
// (UTF-8 files are read in the registry's intermediate encoding). A file whose words are names
// (rc, via, list and configuration files) is read for names, so that they open what they say.
// The translations read their file through its descriptor, never by a name of their own.
class InputFileTranslator : public InputTranslator {
public:
    InputFileTranslator(ExtendedCharEncoding const& encoding, KX_String const& temporaryDirectory,
                        EucJpUse use = EucJpUse::Text);
    // The temporary directory of the product; its exception passes out.
    explicit InputFileTranslator(ExtendedCharEncoding const& encoding);
    InputFileTranslator(InputFileTranslator const&) = delete;
    InputFileTranslator& operator=(InputFileTranslator const&) = delete;
    ~InputFileTranslator();

    // Null when the file cannot be opened. KX_InvalidEncodingException for eceInvalid;
    // KX_TranslateFileOpenException, with the cause, when the translated copy cannot be made;
    // U_StatusException::cannotRead when the file to translate fails part way, since its copy
    // would pass for a shorter file. A file read as it is goes to its reader, which must tell
    // its read errors from its end (std::ferror).
    std::FILE* Open(char const* name, bool binary);
    // The same for a file the caller holds open and keeps (a locked file whose other descriptors
    // would cost the lock), under the name the caller reports it by: the descriptor to read it
    // from, from its start with pread, which leaves the caller's position alone; the caller's own
    // when its bytes need no translation, else the copy's, which lives until Close. A file that
    // fails part way is no shorter copy either: U_StatusException::cannotRead under the name. It
    // cannot be resumed.
    int Open(int descriptor, char const* name);
    void Translate(char const* name, bool binary);
    void Close();
    void Pause();
    // Opens the same file again from its start.
    std::FILE* Resume(bool binary);
    // The open file, for a reader that goes on where the opener left it; null when none is open.
    std::FILE* GetFile() const { return m_file; }
    // The name that file was opened by, also when a translated copy of it is what is read: the
    // name a reader reports its failures under. Empty when no file was opened by name.
    xstring const& GetFileName() const { return m_fileName; }

private:
    bool openIfAscii(char const* name, bool binary);
    // Makes the translated copy of the file read through the descriptor: 0, or the errno of the
    // read that failed, when the file could not be read to its end and no copy was made.
    int translate(int descriptor);

    std::FILE* m_file = nullptr;
    // The name the open file was opened by; while there is a translated copy, the copy is what
    // is read, only through its own descriptor.
    xstring m_fileName;
    std::unique_ptr<KX_TemporaryFile> m_copy;
    KX_String m_temporaryDirectory;
    EucJpUse m_use;
};
