/*
 * Counts heap allocations while a flag is up, by leading the allocation entry points into one
 * function, Note. Under AddressSanitizer a hook registered at start-up calls Note; in other builds
 * the C functions and operator new are defined here, call Note and pass the request on to glibc. A
 * caller resets, arms, runs the code in question, disarms and then reads the totals. Arming does
 * not zero them, so without a reset the counts of successive armed spans add up.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_ALLOC_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTREL_ALLOC_UNDER_ASAN 1
#endif
#endif

namespace {

std::atomic<bool> armed{false};
std::atomic<uint64_t> counted{0};
std::atomic<size_t> first_size{0};
bool abort_on_allocation = false;

// Runs inside malloc itself, so it must not allocate: while armed, that would re-enter it.
// fetch_add returns the old count, so just one thread sees 0 after a reset and records its size as
// the first.
void Note(size_t size) {
    if (!armed.load(std::memory_order_relaxed)) return;
    if (counted.fetch_add(1, std::memory_order_relaxed) == 0) first_size.store(size);
    if (abort_on_allocation) std::abort();
}

}  // namespace

namespace alloc_test {

void ArmAllocationCounter(bool stop_on_allocation) {
    const char* stop = std::getenv("KESTREL_ALLOC_ABORT");
    // Needs both the caller's consent and a value beginning with 1. It is set before armed goes
    // up, so the first counted allocation already obeys it.
    abort_on_allocation = stop_on_allocation && stop && stop[0] == '1';
    armed.store(true);
}
void DisarmAllocationCounter() { armed.store(false); }
uint64_t CountedAllocations() { return counted.load(); }
size_t FirstCountedSize() { return first_size.load(); }
void ResetAllocationCounter() {
    counted.store(0);
    first_size.store(0);
}

bool CountingThroughSanitizer() {
#if defined(KESTREL_ALLOC_UNDER_ASAN)
    return true;
#else
    return false;
#endif
}

}  // namespace alloc_test

#if defined(KESTREL_ALLOC_UNDER_ASAN)

// The sanitizer owns malloc and operator new; it calls these on every allocation.
extern "C" void __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                              size_t),
                                                          void (*free_hook)(const volatile void*));

namespace {
void MallocHook(const volatile void*, size_t size) { Note(size); }
void FreeHook(const volatile void*) {}
// The constant exists for its initializer, which registers the hooks during static initialization,
// before main.
[[maybe_unused]] const bool hooks_installed = [] {
    __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook);
    return true;
}();
}  // namespace

#else

// glibc's own entry points, under the names it exports for interposers.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size) noexcept {
    Note(size);
    // Calling malloc here would recurse without end; the __libc_ name goes straight to glibc's
    // allocator.
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    Note(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) noexcept {
    // A call counts as one allocation even if the block shrinks or stays in place.
    Note(size);
    return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) noexcept {
    Note(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    Note(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    Note(size);
    void* p = __libc_memalign(alignment, size);
    // The error is the return value, as POSIX defines it, and *out stays untouched.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* pointer) noexcept { __libc_free(pointer); }
}

namespace {
void* NewOrThrow(size_t size) {
    // operator new must not return null for a zero-byte request, while malloc(0) may, so one byte
    // is asked for. The count comes from malloc above.
    if (void* p = malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* AlignedNewOrThrow(size_t size, std::align_val_t alignment) {
    if (void* p = memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) { return NewOrThrow(size); }
void* operator new[](size_t size) { return NewOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t a) { return AlignedNewOrThrow(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return AlignedNewOrThrow(size, a); }
// One free serves all the delete forms, because the new forms above take their memory from malloc
// or memalign.
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { free(p); }

#endif
