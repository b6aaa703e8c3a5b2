#pragma once

#include <istream>
#include <vector>

#include "foundation/U_BPtr.h"
#include "foundation/U_Ref.h"
#include "foundation/U_String.h"
#include "i18n/ExtendedCharEncoding.h"

class C_CmdArgParser;
class C_Options;
class C_OrphanHandler;

// Row of productTable of the global command line; the settings listing reads it. While a command
// line reads its words it holds that command line's row.
extern int productIndex;

// The command line of one run: the product, the words as given and the options they set.
class C_CmdArgs : public U_Ref {
public:
    C_CmdArgs(char const* productName, int count, char const* const* words);
    explicit C_CmdArgs(char const* productName);
    // A deep copy: the copy gets options of its own, so reading into one never reaches the other.
    C_CmdArgs(C_CmdArgs const& other);
    C_CmdArgs& operator=(C_CmdArgs const&) = delete;
    ~C_CmdArgs() override;

    void appendArgs(int count, char const* const* words);
    void appendArgs(U_String word);
    void appendArgs(std::vector<U_String>& words);

    std::vector<U_String> const& getArguments() const;
    char const* getProductName() const;
    int getProductIndex() const;
    bool isValidProduct() const;
    int getProduct() const;
    void setProductIndex(char const* productName);
    // U_AssertException for an unknown product, which has no options.
    C_Options& getOptions() const;
    bool isValid() const;

    // Reads the option sources once: the configuration file's "options" section, the rc file,
    // then the words, via and list files where they are named.
    void process(C_OrphanHandler& orphan);
    void process(C_OrphanHandler& orphan, C_CmdArgParser& parser);
    // Reads one word a line from the stream.
    void process(std::istream& in, C_OrphanHandler& orphan);
    void validateCommandline(C_OrphanHandler const& orphan, bool filesOptional);

    void assignToGlobalOptions() const;
    void displaySettings();
    void displayHelp();

    // U_AssertException before the first installation.
    static C_CmdArgs& getGlobal();
    static ExtendedCharEncoding& getLocalEncoding();

    // What the class keeps for the whole process: the global command line, its product row and
    // the local encoding with whether it is still worked out again. Taken and put back whole,
    // so that a test leaves the process as it found it.
    struct ProcessState {
        U_BPtr<C_CmdArgs> global;
        int productIndex = -1;
        ExtendedCharEncoding localEncoding = eceInvalid;
        bool recheckLocalEncoding = true;
    };
    static ProcessState getProcessState();
    static void setProcessState(ProcessState const& state);

private:
    void invalidate();

    std::vector<U_String> m_args;
    U_String m_productName;
    int m_productIndex;
    U_BPtr<C_Options> m_options;
    bool m_valid;
    bool m_processed;

    static U_BPtr<C_CmdArgs> m_global;
    static ExtendedCharEncoding m_localEncoding;
};
