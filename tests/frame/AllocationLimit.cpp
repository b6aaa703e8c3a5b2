// Lets a child run of this test executable fail its large allocations, as a run under a memory
// limit does: with XAN_TEST_ALLOCATION_LIMIT set to a number of bytes, every operator new asking
// for more throws std::bad_alloc. A real limit cannot be used: the sanitizers reserve far more
// address space than any limit allows, and their allocator ends the process rather than throw.
// Without the variable every request goes straight to the allocator that would have served it,
// so the sanitizers still see every allocation and its release.

#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

using NewFunction = void* (*)(std::size_t);

// Read at the first allocation of the process; no allocation happens on the way.
std::size_t allocationLimit()
{
    static std::size_t const limit = [] {
        char const* const text = std::getenv("XAN_TEST_ALLOCATION_LIMIT");
        return text == nullptr ? std::size_t(0) : std::size_t(std::strtoull(text, nullptr, 10));
    }();
    return limit;
}

void* allocate(std::size_t size, char const* symbol, NewFunction& next)
{
    std::size_t const limit = allocationLimit();
    if (limit != 0 && size > limit)
        throw std::bad_alloc();
    if (next == nullptr)
        next = reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, symbol));
    if (next == nullptr)
        std::abort();
    return next(size);
}

NewFunction nextNew = nullptr;
NewFunction nextNewArray = nullptr;

}  // namespace

void* operator new(std::size_t size)
{
    return allocate(size, "_Znwm", nextNew);
}

void* operator new[](std::size_t size)
{
    return allocate(size, "_Znam", nextNewArray);
}
