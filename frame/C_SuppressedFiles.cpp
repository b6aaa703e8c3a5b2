/*
 * Decides whether a file's records are suppressed. A file is suppressed when it is not a main
 * source file and beginsWith holds between the real path text of some C_getArgQuiet entry and its
 * own. Answers are kept in one process-wide, direct-mapped table of 511 slots, chosen by the real
 * path's handle. The debug keyword "always-first" recomputes every answer and empties the slot it
 * used.
 */
#include <cstdint>

#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_hasDebug.h"
#include "frame/KX_FileStat.h"
#include "frame/KX_Filename.h"
#include "options/C_Options.h"

namespace {

// Direct-mapped answers by real path: the test is asked for every record written and read.
struct CachedAnswer {
    U_Filename file;
    bool answer = false;
};

constexpr std::size_t cacheSlots = 511;

CachedAnswer& slotOf(U_Filename const& file)
{
    // Static, so one cache serves every command line for the rest of the process.
    static CachedAnswer cache[cacheSlots];
    auto const handle = reinterpret_cast<std::uintptr_t>(file.getRealPath().getHandle());
    // For example, a handle of 4096 gives 1024 % 511 = slot 2.
    return cache[(handle / 4) % cacheSlots];
}

KX_String realPathText(U_Filename const& file)
{
    return KX_String::create(file.getRealPath().str(), eceEUC);
}

bool isUnderQuietEntry(C_CmdArgs& args, U_Filename const& file)
{
    KX_String const path = realPathText(file);
    for (KX_Filename const& entry : C_getArgQuiet(args.getOptions()))
        if (KX_FileStat::beginsWith(realPathText(entry), path))
            return true;
    return false;
}

}  // namespace

bool C_isSuppressedFile(C_CmdArgs& args, U_Filename const& file)
{
    // A file whose identity was never made is no file of the run.
    if (!file.getRealPath().isSet())
        return false;
    bool const afresh = C_hasDebug(args.getOptions(), "always-first");
    CachedAnswer& slot = slotOf(file);
    // A hit needs the very real path stored in the slot. Two paths sharing a slot push each other
    // out, and that only costs a recompute.
    if (!afresh && slot.file.getRealPath() == file.getRealPath())
        return slot.answer;
    // A main source file is never suppressed, whatever the quiet entries hold.
    bool const answer = !C_isMainSourceFile(args, file) && isUnderQuietEntry(args, file);
    // With "always-first" the slot is emptied, so no later call can reuse this answer.
    slot.file = afresh ? U_Filename() : file;
    slot.answer = answer;
    return answer;
}

bool C_isSuppressedFile(C_CmdArgs& args, U_Location const& location)
{
    // A location that is not set is never suppressed.
    return location.isSet() && C_isSuppressedFile(args, location.getFilename());
}

bool C_isSuppressedFile(C_CmdArgs& args, KX_Filename const& file)
{
    return C_isSuppressedFile(args, static_cast<U_Filename const&>(file));
}

bool C_isSuppressedFile(U_Location const& location)
{
    return C_isSuppressedFile(C_CmdArgs::getGlobal(), location);
}

bool C_isSuppressedFile(KX_Filename const& file)
{
    return C_isSuppressedFile(C_CmdArgs::getGlobal(), file);
}
