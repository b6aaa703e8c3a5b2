#include "foundation/U_Ref.h"

#include <cstdlib>
#include <new>

namespace {

// The objects waiting to be deleted on this thread. Trivially destructible, so that objects let
// go by the destructors of static objects, after the thread's own objects are gone, still find
// it; the room beyond the fixed slots is given back when the last waiting object is deleted.
struct Waiting {
    static constexpr std::size_t FIXED = 256;
    U_Ref* fixed[FIXED];
    U_Ref** spill;
    std::size_t spillCapacity;
    std::size_t size;
    bool deleting;

    void push(U_Ref* object)
    {
        if (size < FIXED) {
            fixed[size++] = object;
            return;
        }
        std::size_t const at = size - FIXED;
        if (at == spillCapacity) {
            std::size_t const capacity = spillCapacity ? 2 * spillCapacity : FIXED;
            void* const grown = std::realloc(spill, capacity * sizeof(U_Ref*));
            if (!grown) {
                throw std::bad_alloc();
            }
            spill = static_cast<U_Ref**>(grown);
            spillCapacity = capacity;
        }
        spill[at] = object;
        ++size;
    }

    U_Ref* pop()
    {
        --size;
        return size < FIXED ? fixed[size] : spill[size - FIXED];
    }

    void releaseSpill()
    {
        std::free(spill);
        spill = nullptr;
        spillCapacity = 0;
    }
};

thread_local Waiting waiting;

}  // namespace

void U_Ref::destroy(U_Ref* object) noexcept
{
    if (waiting.deleting) {
        waiting.push(object);
        return;
    }
    waiting.deleting = true;
    delete object;
    while (waiting.size > 0) {
        delete waiting.pop();
    }
    waiting.releaseSpill();
    waiting.deleting = false;
}
