#pragma once

#include "foundation/U_String.h"

#include <QString>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class C_CmdArgs;
class QFile;
class QTextCodec;
class QTextStream;

// The encoding registry over Qt's text codecs: an encoding number is a position in the
// process-wide installed-codec table (0 the invalid entry, 1..Total_Encodings() the names Qt
// listed at construction, later entries appended by the locale update).
class KX_International_COTS {
public:
    struct MY_Encoding_Data {
        U_String name;
        QTextCodec* codec = nullptr;
    };

    struct MY_Locale_Data {
        unsigned encoding = 0;
        U_String name;
        QTextCodec* codec = nullptr;
    };

    // Checks that the codecs of Qt's CJK codec families are available (C_ConfigurationException
    // "Cannot find translation codec: " and the family otherwise), hands the plug-in directories
    // to Qt, selects the "open-ms" Japanese mapping and fills the installed-codec table.
    explicit KX_International_COTS(C_CmdArgs const& args);
    explicit KX_International_COTS(U_String const& binDirectory);
    KX_International_COTS(KX_International_COTS const&) = delete;
    KX_International_COTS& operator=(KX_International_COTS const&) = delete;
    virtual ~KX_International_COTS();

    static std::vector<MY_Encoding_Data>& Installed();
    // Null for a number without a codec, or beyond the table.
    static QTextCodec* Codec(unsigned encoding);
    unsigned Invalid_Encoding() const { return 0; }
    unsigned Total_Encodings() const { return Total; }

    std::string Adjusted(std::string name) const;
    QTextCodec* Installed_Codec(std::string name) const;
    unsigned Encoding(std::string name) const;
    std::string Name(unsigned encoding) const;
    std::vector<std::string> Names(unsigned encoding) const;

    static MY_Locale_Data& Locale();
    static unsigned Locale_Encoding();
    void Update_Codec_From_LANG(U_String const& lang);
    std::string LanguageCountryCode() const;

    bool Translate(std::string const& from, std::string& to, unsigned source,
                   unsigned target) const;
    bool Translate_File(std::string const& source, std::string const& destination, unsigned from,
                        unsigned to, bool& sourceOpened, bool& destinationOpened) const;
    bool Translate_File(std::string const& source, std::string const& destination, unsigned from,
                        unsigned to) const;
    bool Output_File(std::string const& source, std::ostream& out, unsigned from,
                     unsigned to) const;

    // Text held in Unicode, converted in and out by encoding number.
    class String {
    public:
        String() = default;
        String(std::string const& bytes, unsigned encoding);
        virtual ~String();

        void Set(std::string const& bytes, unsigned encoding);
        std::string Text(unsigned encoding) const;
        int Length() const;
        bool Is_Empty() const;
        bool operator<(String const& other) const;
        bool operator==(String const& other) const;
        bool operator!=(String const& other) const;

    private:
        QString text;
    };

    // Reads a file line by line in one codec and hands the lines over in another.
    class Input_Stream {
    public:
        Input_Stream();
        Input_Stream(Input_Stream const&) = delete;
        Input_Stream& operator=(Input_Stream const&) = delete;
        ~Input_Stream();

        bool Start(std::string path, unsigned fileEncoding, unsigned lineEncoding);
        bool Get_Line(std::string& line);

    private:
        void Stop();

        std::unique_ptr<QFile> file;
        std::unique_ptr<QTextStream> stream;
        QTextCodec* codec = nullptr;
    };

    // Writes lines given in one codec to a file in another; the lines reach the file at the
    // latest when the stream goes.
    class Output_Stream {
    public:
        Output_Stream();
        Output_Stream(Output_Stream const&) = delete;
        Output_Stream& operator=(Output_Stream const&) = delete;
        ~Output_Stream();

        bool Start(std::string path, unsigned fileEncoding, unsigned lineEncoding);
        void Write_Line(std::string const& line);

    private:
        std::unique_ptr<QFile> file;
        std::unique_ptr<QTextStream> stream;
        QTextCodec* codec = nullptr;
    };

private:
    unsigned Total = 0;
};
