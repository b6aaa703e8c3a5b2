#pragma once

#include "foundation/U_String.h"

class C_CmdArgs;

// Receives the words of the option sources that are not options, in reading order.
class C_OrphanHandler {
public:
    virtual void handleArg(C_CmdArgs& args, U_String const& word) = 0;
    virtual bool empty() const = 0;

protected:
    // Handlers belong to their application and are never deleted through this interface.
    ~C_OrphanHandler() = default;
};
