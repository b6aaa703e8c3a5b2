/*
 * Tests the counting of U_Ref objects held by U_BPtr. Each pointer adds to the count kept inside
 * the object, and the last pointer to let go deletes it. Copying or assigning an object never
 * copies its count. Self-assignment, assignment from inside the old object and swap must keep the
 * right objects alive. A child run of this same executable checks that 524288 objects can be
 * released together after memory has run out. The U_RecordPool tests cover slot alignment, reuse
 * within a size class, release on another thread, and use as a standard container allocator.
 */
#include "foundation/U_BPtr.h"
#include "foundation/U_Heap.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Counts its destructions, so that tests see exactly when the pointers delete it.
struct Counted : U_Ref {
    // The counter lives outside the object, so a test can still read it after the object is gone.
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }
    int* destroyed;
    // Lets one counted object own another; used to assign a pointer whose only holder is the old
    // object.
    U_BPtr<Counted> inner;
};

TEST(RefTest, NewAndCopiedObjectsStartUnsharedWithTheMarker)
{
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    U_BPtr<Counted> const held(object);
    U_BPtr<Counted> const again(held);
    // The copy starts with count 0 and the marker 4711, while the source keeps its count of 2 from
    // the two pointers.
    Counted copy(*object);
    EXPECT_EQ(object->getRefCount(), 2);
    EXPECT_EQ(copy.getRefCount(), 0);
    EXPECT_EQ(copy.getMarker(), 4711);

    Counted other(&destroyed);
    // Assignment also leaves both counts as they were: the count belongs to the object, not to its
    // value.
    other = *object;
    EXPECT_EQ(other.getRefCount(), 0);
    EXPECT_EQ(object->getRefCount(), 2);
    EXPECT_EQ(object->getMarker(), 4711);
}

TEST(RefTest, ObjectNeverGivenToAPointerIsNotDeletedByPointers)
{
    int destroyed = 0;
    {
        Counted local(&destroyed);
        // Pointers that never held the object never touch it, so only leaving the scope destroys
        // local, which makes destroyed 1.
        U_BPtr<Counted> unset;
        U_BPtr<Counted> copy(unset);
        unset = copy;
        EXPECT_EQ(local.getRefCount(), 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, TwoPointersFromOneRawObjectShareItsCount)
{
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    auto first = std::make_unique<U_BPtr<Counted>>(object);
    // A second pointer made from the same raw address finds the count inside the object and adds
    // to it. It does not start a count of its own, so the object is deleted only once.
    auto second = std::make_unique<U_BPtr<Counted>>(object);
    EXPECT_EQ(object->getRefCount(), 2);
    first.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getRefCount(), 1);
    second.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, SelfAssignmentKeepsTheCountAndDeletesNothing)
{
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    U_BPtr<Counted> held(object);
    U_BPtr<Counted> const& alias = held;
    // Assigning a pointer to itself, through an alias or by the same raw address, must not drop
    // the count to zero first; doing so would delete the object before taking it again.
    held = alias;
    held = object;
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_EQ(destroyed, 0);
}

TEST(RefTest, AssigningNullDeletesTheOnlyHeldObject)
{
    int destroyed = 0;
    U_BPtr<Counted> held(new Counted(&destroyed));
    held = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(held.isSet());
    EXPECT_FALSE(held);
    EXPECT_EQ(held.getHandle(), nullptr);
}

TEST(RefTest, AssigningAPointerHeldOnlyInsideTheOldObjectKeepsItAlive)
{
    int destroyedOuter = 0;
    int destroyedInner = 0;
    U_BPtr<Counted> held(new Counted(&destroyedOuter));
    held->inner = new Counted(&destroyedInner);
    Counted* const inner = held->inner.pointer();

    // The new object's count must be raised before the old one is released. Releasing first would
    // delete the outer object, whose inner member holds the only count on inner.
    held = held->inner;
    EXPECT_EQ(destroyedOuter, 1);
    EXPECT_EQ(destroyedInner, 0);
    EXPECT_EQ(held.pointer(), inner);
    // Once the outer object is deleted and its hold on inner is gone, held is inner's only owner,
    // so the count is 1.
    EXPECT_EQ(inner->getRefCount(), 1);
}

TEST(RefTest, SwapExchangesObjectsWithoutCounting)
{
    int destroyed = 0;
    auto* a = new Counted(&destroyed);
    auto* b = new Counted(&destroyed);
    U_BPtr<Counted> first(a);
    U_BPtr<Counted> second(b);
    // Swap exchanges the addresses only, so each object keeps its count of 1.
    U_BPtr<Counted>::swap(first, second);
    EXPECT_EQ(first.pointer(), b);
    EXPECT_EQ(second.pointer(), a);
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(b->getRefCount(), 1);
}

TEST(RefTest, OrdersByAddressAsUnsignedNumbers)
{
    int destroyed = 0;
    U_BPtr<Counted> const a(new Counted(&destroyed));
    U_BPtr<Counted> const b(new Counted(&destroyed));
    U_BPtr<Counted> const unset;
    auto const address = [](U_BPtr<Counted> const& p) {
        return reinterpret_cast<std::uintptr_t>(p.pointer());
    };
    // compare_less orders by address as an unsigned integer, so an unset pointer, at address 0,
    // comes before any set one.
    EXPECT_EQ(a.compare_less(b), address(a) < address(b));
    EXPECT_EQ(b.compare_less(a), address(b) < address(a));
    EXPECT_TRUE(unset.compare_less(a));
    EXPECT_FALSE(a.compare_less(a));
    EXPECT_TRUE(a.compare_not_equal(b));
    EXPECT_FALSE(a.compare_not_equal(U_BPtr<Counted>(a)));
    EXPECT_TRUE(unset == nullptr);
    EXPECT_TRUE(a != nullptr);
    EXPECT_TRUE(a == a.pointer());
    EXPECT_TRUE(a != b);

    // The third element wraps the same address as a, so the set counts it as equal and keeps two
    // entries.
    std::set<U_BPtr<Counted>> const keys{a, b, U_BPtr<Counted>(a.pointer())};
    EXPECT_EQ(keys.size(), 2U);
}

TEST(RefTest, DerivedPointerConvertsToBasePointerSharingTheCount)
{
    int destroyed = 0;
    struct Derived : Counted {
        using Counted::Counted;
    };
    U_BPtr<Derived> derived(new Derived(&destroyed));
    // The base pointer shares the one count inside the object: it is 2 after the conversion, and
    // deletion waits for both pointers.
    U_BPtr<Counted> base(derived);
    EXPECT_EQ(derived->getRefCount(), 2);
    derived = nullptr;
    EXPECT_EQ(destroyed, 0);
    base = nullptr;
    EXPECT_EQ(destroyed, 1);
}

// Releasing an object lets go of everything it holds at once, and what it held waits for its
// deletion; the address space may be used up by then. That release is tested in a child
// process, this test executable run again with the child variable set, whose allocator returns
// null rather than ending it when memory runs out.
char const childVariable[] = "XAN_REF_TEST_CHILD";

// Runs during static initialisation, before any test; the child test reads a negative result as
// meaning this run is not the child.
int const savedStdout = silenceStdoutInChild(childVariable);

struct Holder : U_Ref {
    // Holds every object, so that releasing the holder releases all of them in one step.
    std::vector<U_BPtr<Counted>> held;
};

// The child's address space is cut to what it uses, with a mebibyte to spare: far less than a
// list of half a million objects would take.
void leaveNoRoomToGrow()
{
    // The first field of /proc/self/statm is the total program size in pages. For example, 50000
    // pages of 4096 bytes give 204800000 bytes, plus 1048576 to spare, for a limit of 205848576.
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlim_t const limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 20);
    struct rlimit const room = {limit, limit};
    // The soft and hard limits are set to the same value, so the process cannot raise its own
    // limit again.
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &room), 0);
}

// A volatile global keeps the test allocation below from being dropped by the compiler.
void* volatile kept;

TEST(RefChild, DISABLED_ReleaseManyObjectsWithTheAddressSpaceUsedUp)
{
    // In an ordinary run the test is skipped; only the child run takes it.
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as the child of the test below";
    restoreStdout(savedStdout);
    constexpr int count = 1 << 19;
    int destroyed = 0;
    U_BPtr<Holder> holder(new Holder);
    // Reserving room first means the vector never grows after the limit is set.
    holder->held.reserve(count);
    for (int i = 0; i < count; ++i)
        holder->held.emplace_back(new Counted(&destroyed));
    leaveNoRoomToGrow();
    // Four mebibytes is more than the one mebibyte left spare. The size is read through volatile,
    // so the compiler cannot know the request ahead of time.
    std::size_t volatile large = std::size_t{4} << 20;
    kept = std::malloc(large);
    ASSERT_EQ(kept, nullptr) << "the address space was not used up";
    // Releases all 524288 objects with no room left to allocate; any step of the release that
    // needs new memory would fail here.
    holder = nullptr;
    ASSERT_EQ(destroyed, count);
    // _Exit ends the child at once, skipping static destructors and the rest of the test run,
    // either of which could allocate.
    std::_Exit(0);
}

TEST(RefTest, ReleasesManyObjectsAtOnceWithTheAddressSpaceUsedUp)
{
    RunRequest request;
    request.program = currentExecutable();
    // Runs only the child test: its DISABLED_ prefix makes ordinary runs pass it over, and the
    // second flag lets it run here.
    request.arguments = {"--gtest_filter=RefChild.*", "--gtest_also_run_disabled_tests"};
    // Freed memory goes straight back: a quarantine would take memory for its own lists.
    request.environment = {std::string(childVariable) + "=1",
                           "ASAN_OPTIONS=allocator_may_return_null=1:quarantine_size_mb=0:"
                           "detect_leaks=0:halt_on_error=1"};
    RunResult const result = runProgram(request);
    // A child killed by a signal has not exited, so the signal and its standard error are
    // reported.
    ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

}  // namespace

TEST(RecordPoolTest, SlotsAreAlignedForTheirSizeAndNeverOverlap)
{
    U_RecordPool pool;
    std::vector<std::pair<unsigned char*, std::size_t>> slots;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size = 1; size <= U_RecordPool::MAX_SIZE + 40; size += 7) {
            auto* const slot = static_cast<unsigned char*>(pool.allocate(size));
            auto const address = reinterpret_cast<std::uintptr_t>(slot);
            // A type's size is a multiple of its alignment: every alignment its size allows.
            for (std::size_t alignment : {2, 4, 8, 16})
                if (size % alignment == 0) {
                    EXPECT_EQ(address % alignment, 0u) << size;
                }
            // Each slot is filled with the low byte of its index; overlapping slots would
            // overwrite each other and fail the check below.
            std::memset(slot, static_cast<int>(slots.size() & 0xff), size);
            slots.emplace_back(slot, size);
        }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto const [slot, size] = slots[i];
        for (std::size_t b = 0; b < size; ++b)
            ASSERT_EQ(slot[b], static_cast<unsigned char>(i & 0xff)) << i << " " << b;
    }
    for (auto const& [slot, size] : slots)
        pool.release(slot, size);
}

TEST(RecordPoolTest, ReleasedSlotsServeTheirOwnSizeClassLastReleasedFirst)
{
    U_RecordPool pool;
    void* const a = pool.allocate(40);
    void* const b = pool.allocate(40);
    void* const c = pool.allocate(64);
    pool.release(a, 40);
    // 37 bytes take a slot of 40, as 33 do.
    pool.release(b, 37);
    // A 48-byte request belongs to another size class, so it must not take either of the free
    // 40-byte slots.
    void* const otherClass = pool.allocate(48);
    EXPECT_NE(otherClass, a);
    EXPECT_NE(otherClass, b);
    // b was released last into the 40-byte class, so it is handed out first, here for 33 bytes,
    // and a comes after it.
    EXPECT_EQ(pool.allocate(33), b);
    EXPECT_EQ(pool.allocate(40), a);
    // With both freed slots used again, a further 40-byte request needs a slot it has not handed
    // out before.
    void* const fresh = pool.allocate(40);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    // Larger records come from the ordinary allocator and go back to it.
    void* const large = pool.allocate(U_RecordPool::MAX_SIZE + 1);
    ASSERT_NE(large, nullptr);
    pool.release(large, U_RecordPool::MAX_SIZE + 1);
    pool.release(c, 64);
    pool.release(otherClass, 48);
    for (void* slot : {a, b, fresh})
        pool.release(slot, 40);
}

namespace {

struct Sized : U_Ref {
    unsigned char bytes[100] = {};
};

}  // namespace

TEST(RecordPoolTest, RecordsOfEverySizeAreMadeAndDeletedThroughTheirPointers)
{
    int destroyed = 0;
    for (int round = 0; round < 100; ++round) {
        U_BPtr<Counted> const counted = new Counted(&destroyed);
        counted->inner = new Counted(&destroyed);
        // Sized carries 100 bytes on top of U_Ref, so it falls in a different size class than
        // Counted. Each round deletes two Counted objects, so 100 rounds make 200.
        U_BPtr<Sized> const sized = new Sized;
        sized->bytes[99] = 1;
    }
    EXPECT_EQ(destroyed, 200);
}

namespace {

struct PooledRecord : U_Pooled {
    std::uint64_t stamp[3];
};

}  // namespace

TEST(RecordPoolTest, ThreadsMakeRecordsAtOnceAndReleaseThemOnAnotherThread)
{
    constexpr int threads = 4;
    constexpr std::size_t perThread = 20000;
    std::vector<std::vector<PooledRecord*>> made(threads);
    auto makeAll = [&made](int thread) {
        for (std::size_t i = 0; i < perThread; ++i) {
            auto* const record = new PooledRecord;
            // The thread goes in the high 32 bits and the index in the low bits, so each record
            // gets its own value; thread 2, record 5 gives 0x200000005.
            std::uint64_t const stamp = std::uint64_t(thread) << 32 | i;
            record->stamp[0] = record->stamp[1] = record->stamp[2] = stamp;
            made[static_cast<std::size_t>(thread)].push_back(record);
        }
    };
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back(makeAll, thread);
    for (std::thread& worker : workers)
        worker.join();

    std::set<PooledRecord*> distinct;
    for (int thread = 0; thread < threads; ++thread)
        for (std::size_t i = 0; i < perThread; ++i) {
            PooledRecord* const record = made[static_cast<std::size_t>(thread)][i];
            std::uint64_t const stamp = std::uint64_t(thread) << 32 | i;
            ASSERT_EQ(record->stamp[0], stamp);
            ASSERT_EQ(record->stamp[2], stamp);
            distinct.insert(record);
        }
    // 80000 distinct addresses show that no two threads received the same slot.
    EXPECT_EQ(distinct.size(), threads * perThread);

    // Each thread gives back the records of the next one, then makes as many again.
    workers.clear();
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back([&made, thread] {
            // Thread t deletes the records made by thread t+1, with the last wrapping round to 0,
            // so every record is released on a thread other than the one that made it.
            for (PooledRecord* record : made[static_cast<std::size_t>((thread + 1) % threads)])
                delete record;
        });
    for (std::thread& worker : workers)
        worker.join();
    for (auto& records : made)
        records.clear();
    workers.clear();
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back(makeAll, thread);
    for (std::thread& worker : workers)
        worker.join();
    distinct.clear();
    for (auto const& records : made)
        for (PooledRecord* record : records) {
            distinct.insert(record);
            delete record;
        }
    // The second round, made after the cross-thread releases, must again give 80000 distinct live
    // records.
    EXPECT_EQ(distinct.size(), threads * perThread);
}

TEST(RecordPoolTest, MapsWithPooledNodesKeepTheirEntriesThroughErasesAndRehashes)
{
    using Map = std::unordered_map<int, std::string, std::hash<int>, std::equal_to<int>,
                                   U_PoolAllocator<std::pair<int const, std::string>>>;
    using Ordered =
        std::multimap<int, int, std::less<int>, U_PoolAllocator<std::pair<int const, int>>>;
    Map map;
    Ordered ordered;
    for (int key = 0; key < 5000; ++key) {
        map.emplace(key, std::to_string(key * 7));
        ordered.emplace(key % 10, key);
    }
    for (int key = 0; key < 5000; key += 2) {
        map.erase(key);
    }
    // Removes all 500 entries under key 3, leaving 4500 of the 5000.
    ordered.erase(3);
    for (int key = 5000; key < 6000; ++key) {
        map.emplace(key, std::to_string(key * 7));
    }
    // 5000 keys, minus the 2500 even ones, plus 1000 new ones gives 3500. The new keys force
    // rehashes after the erased nodes have gone back to the pool.
    ASSERT_EQ(map.size(), 3500u);
    for (auto const& [key, text] : map) {
        EXPECT_EQ(text, std::to_string(key * 7));
        EXPECT_TRUE(key % 2 == 1 || key >= 5000) << key;
    }
    EXPECT_EQ(ordered.size(), 4500u);
    EXPECT_EQ(ordered.count(3), 0u);
    // Entries of one key stay in the order they came.
    auto const [first, last] = ordered.equal_range(4);
    int previous = -1;
    for (auto it = first; it != last; ++it) {
        // Entries under one key were inserted with rising values, so each one must exceed the one
        // before it.
        EXPECT_GT(it->second, previous);
        previous = it->second;
    }
}
