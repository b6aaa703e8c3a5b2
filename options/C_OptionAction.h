#pragma once

#include "options/C_OptionBase.h"

class C_CmdArgs;

// The kinds that act while the options are read and hold no value: their representation is
// empty and a reset only clears the set flag.

// Writes its value word and a line feed on standard output.
class C_OptionEcho : public C_OptionBase {
public:
    explicit C_OptionEcho(U_String const& name) : C_OptionBase(name) {}

    U_String getValueRepresentation() const override;

private:
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;
};

// Returns the option that its value word names, looked up like an option word in the option
// table of its command line's product, to its default.
class C_OptionForget : public C_OptionBase {
public:
    explicit C_OptionForget(U_String const& name) : C_OptionBase(name) {}
    // A copy is bound to no command line: the copied option set it lives in is only read.
    C_OptionForget(C_OptionForget const& other) : C_OptionBase(other) {}
    // Takes name and set flag; this option keeps its own command line.
    C_OptionForget& operator=(C_OptionForget other);

    void setCmdArgs(C_CmdArgs* args) { m_cmdArgs = args; }
    static void swap(C_OptionForget& a, C_OptionForget& b) { C_OptionBase::swap(a, b); }

    U_String getValueRepresentation() const override;

private:
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;

    C_CmdArgs* m_cmdArgs = nullptr;
};

// Has the argument reader read a file of further words next ("via" and "list").
class C_OptionVia : public C_OptionBase {
public:
    explicit C_OptionVia(U_String const& name) : C_OptionBase(name) {}

    // Queues the file on the argument stream in, whose buffer must be the command line's
    // C_CmdArgStreamBuffer; a name that is no readable regular file is refused.
    bool openViaFile(char const* name, std::istream const& in);

    U_String getValueRepresentation() const override;

private:
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;
};
