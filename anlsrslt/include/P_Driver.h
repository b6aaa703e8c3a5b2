#pragma once

#include "foundation/U_BPtr.h"
#include "foundation/U_String.h"
#include "frame/C_OrphanFileHandler.h"
#include "frame/KX_App.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"

#include <utility>
#include <vector>

class C_CmdArgs;
class M_Diagnostic;
class P_FileOpenException;
class ResultFilePrefetch;
class SymbolTable;
class U_Location;

// The application object of a post-analysis program: decides from the command line whether one
// source or a whole project is analysed, turns the named sources into the work list of (output
// directory, source) pairs, lets the report client register what it needs, reads every pair's
// result files in order and finally runs the end callbacks, in which the reports are written.
class P_DriverBase : public KX_App {
public:
    enum AnalysisType { atSingleFile = 1, atMultiFile = 2 };
    using SetupCallback = void (*)(U_BPtr<C_CmdArgs> const&, AnalysisType const&);
    using FilePair = std::pair<KX_String, KX_Filename>;
    using FileList = std::vector<FilePair>;

    // The callback must be set: the run calls it without a test.
    P_DriverBase(U_String version, SetupCallback setup);
    ~P_DriverBase() override;

    int exec() override;
    C_OrphanFileHandler& getOrphanHandler() override;

    virtual int exec(U_BPtr<C_CmdArgs>& args, C_OrphanFileHandler const& files);
    virtual int exec(C_OrphanFileHandler const& files);
    // Throws C_ConfigurationException for a command line that names no usable set of sources.
    virtual AnalysisType checkArguments(U_BPtr<C_CmdArgs>& args, C_OrphanFileHandler const& files);
    virtual FileList getFiles(U_BPtr<C_CmdArgs> args, C_OrphanFileHandler const& files,
                              AnalysisType type);
    // Called by the file loop for a result file that cannot be opened; the loop goes on.
    virtual void handleReadError(P_FileOpenException const& error) = 0;
    // The pair number counts from 1.
    virtual void processFile(SymbolTable& symbols, int& number, FileList const& files,
                             FileList::const_iterator& at);
    virtual void processFiles(SymbolTable& symbols, FileList files);

protected:
    // The set-up, then the work list read and the end of reading.
    void setupAndRead(U_BPtr<C_CmdArgs> const& args, AnalysisType type, FileList const& work);
    // The pair's metric file, then its diagnostic file, each from what was read ahead of it
    // where it was.
    void readResultFiles(SymbolTable& symbols, KX_Filename const& directory, FileList const& files,
                         FileList::const_iterator at);

    SetupCallback m_setup;
    C_OrphanFileHandler m_files;
    // While the work list is read.
    ResultFilePrefetch* m_prefetch = nullptr;
};

// The driver both report programs run: it also records the run's cross-module file and output
// path, opens the run's diagnostic and metric outputs and closes them at the end of exec, records
// the source of the pair being read, and reports result files that cannot be opened.
class P_Driver : public P_DriverBase {
public:
    P_Driver(U_String version, SetupCallback setup);
    ~P_Driver() override;

    using P_DriverBase::exec;
    int exec() override;
    void handleReadError(P_FileOpenException const& error) override;
    void processFile(SymbolTable& symbols, int& number, FileList const& files,
                     FileList::const_iterator& at) override;
    // The work list with the cross-module pair last in a multi-file run.
    virtual FileList getFiles(U_BPtr<C_CmdArgs> args, C_OrphanFileHandler const& files,
                              AnalysisType const& type);

    static void openOutputFiles(U_BPtr<C_CmdArgs> const& args);
};

// The driver's own diagnostics.
class P_MainMsgs {
public:
    // Diagnostic 1540 at the location, naming the file that cannot be opened.
    static U_BPtr<M_Diagnostic> getFileOpenError(U_Location const& location,
                                                 KX_Filename const& file);
};

namespace WORKAROUND {
// The source of the pair being read; after the loop, the last pair's.
extern KX_Filename srcFilename;
}  // namespace WORKAROUND
