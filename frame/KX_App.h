#pragma once

#include "foundation/U_BPtr.h"
#include "foundation/U_Ref.h"
#include "foundation/U_String.h"

class C_CmdArgs;
class C_OrphanHandler;

// The application that KX_Driver runs: the program's banner, the command line once every option
// source is read, and the exit status for each kind of failure.
class KX_App : public U_Ref {
public:
    explicit KX_App(char const* version);
    ~KX_App() override;

    virtual int exec() = 0;
    virtual C_OrphanHandler& getOrphanHandler() = 0;
    virtual char const* getProduct() const;
    virtual void usage() const;
    virtual int getReturnNoError() const;
    virtual int getExceptionError() const;
    virtual int getUtilExceptionError() const;
    virtual int getConfigurationError() const;
    virtual int getNotValidProductNameError() const;
    virtual int getNoBinSetError() const;
    virtual int getSystemError() const;

    // The status of a run that runs out of memory before its application is made.
    static constexpr int systemError = 19;

    char const* getVersion() const;
    bool isEqual(KX_App const& other) const;
    void setCmdArgs(U_BPtr<C_CmdArgs> args);
    U_BPtr<C_CmdArgs> getCmdArgs();

private:
    U_String m_version;
    U_BPtr<C_CmdArgs> m_cmdArgs;
};
