#include "foundation/U_Ref.h"

namespace {

// The objects waiting to be deleted on this thread, the last one let go first, linked through
// themselves. Trivially destructible, so that objects let go by the destructors of static
// objects, after the thread's own objects are gone, still find it.
struct Waiting {
    U_Ref* last;
    bool deleting;
};

thread_local Waiting waiting;

}  // namespace

void U_Ref::destroy(U_Ref* object) noexcept
{
    if (waiting.deleting) {
        object->m_words.nextWaiting = waiting.last;
        waiting.last = object;
        return;
    }
    waiting.deleting = true;
    delete object;
    while (U_Ref* const next = waiting.last) {
        waiting.last = next->m_words.nextWaiting;
        delete next;
    }
    waiting.deleting = false;
}
