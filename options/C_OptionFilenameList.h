#pragma once

#include <vector>

#include "frame/KX_Filename.h"
#include "options/C_OptionTextList.h"

class C_CmdArgs;

struct C_FilenameListTraits {
    // A word in the local encoding; the file need not exist.
    static KX_Filename make(U_String const& word);
    // The name as given, in the local encoding, whatever "expandfilenames" says.
    static U_String arrayText(KX_Filename const& file);
};

// Paths, each made a file identity as it is read.
class C_OptionFilenameList : public C_OptionTextList<KX_Filename, C_FilenameListTraits> {
public:
    explicit C_OptionFilenameList(U_String const& name) : C_OptionTextList(name) {}
    // Name, set flag and values; the copy builds a text array of its own when asked.
    C_OptionFilenameList(C_OptionFilenameList const& other) = default;

    // The assignments take the values only; this option keeps its name and set flag.
    using C_OptionTextList::operator=;
    C_OptionFilenameList& operator=(C_OptionFilenameList other)
    {
        swapValues(other);
        return *this;
    }

    static void swap(C_OptionFilenameList& a, C_OptionFilenameList& b) { a.swapValues(b); }

    // Each display path followed by ", ", as the options of the global command line show it.
    U_String getValueRepresentation() const override;
    // The same as the options of the given command line show it.
    virtual U_String getValueRepresentation(C_CmdArgs& args) const;
};
