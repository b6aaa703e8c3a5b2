#pragma once

#include "i18n/ExtendedCharEncoding.h"

#include <fstream>
#include <iosfwd>
#include <string>
#include <vector>

class C_CmdArgs;

// The Japanese encodings converted without Qt, by the system's own converters.
class KX_International_In_House {
public:
    enum KX_Encoding : int {
        Invalid = 0,
        ShiftJIS = 1,
        EUCJP = 2,
        OldJIS = 3,
        NewJIS = 4,
        NECJIS = 5
    };

    // The command line is not read.
    explicit KX_International_In_House(C_CmdArgs const& args);
    virtual ~KX_International_In_House();

    unsigned Total_Encodings() const;
    KX_Encoding Encoding(std::string name) const;

    static std::string Name(KX_Encoding value);
    static ExtendedCharEncoding Kind(KX_Encoding value);
    static bool Translate(std::string const& from, std::string& to, KX_Encoding source,
                          KX_Encoding target);
    static bool Translate_File(std::string const& source, std::string const& destination,
                               KX_Encoding from, KX_Encoding to);
    static bool Translate_File(std::string const& source, std::string const& destination,
                               KX_Encoding from, KX_Encoding to, bool& sourceOpened,
                               bool& destinationOpened);
    static bool Output_File(std::string const& source, std::ostream& out, KX_Encoding from,
                            KX_Encoding to);

    class Output_Stream : public std::ofstream {
    public:
        bool Start(std::string name, KX_Encoding fileEncoding, KX_Encoding textEncoding);
        void Write_Line(std::string const& line);

    private:
        KX_Encoding m_fileEncoding = Invalid;
        KX_Encoding m_textEncoding = Invalid;
    };

    class Input_Stream : public std::ifstream {
    public:
        bool Start(std::string name, KX_Encoding fileEncoding, KX_Encoding textEncoding);
        // One line without its line feed (and a carriage return before it), converted; false
        // with an empty line at the end of the file.
        bool Get_Line(std::string& line);

    private:
        KX_Encoding m_fileEncoding = Invalid;
        KX_Encoding m_textEncoding = Invalid;
    };

private:
    static std::vector<std::string> Encoding_Name;
};
