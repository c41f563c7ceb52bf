// Counts heap allocations made while armed. This executable replaces the
// global operator new and delete and interposes malloc and its relatives (or,
// under AddressSanitizer, installs the sanitizer's allocation hooks), so every
// allocation of the engine, the standard library and the C runtime passes
// through the counter.
#pragma once

#include <cstddef>
#include <cstdint>

namespace alloc_test {

// stop_on_allocation: with KESTREL_ALLOC_ABORT=1 in the environment, abort at
// the first allocation, so that a debugger or a core dump shows who made it.
void ArmAllocationCounter(bool stop_on_allocation);
void DisarmAllocationCounter();
// Allocations seen while armed since the last reset.
uint64_t CountedAllocations();
// Size of the first allocation counted since the last reset, 0 when none.
size_t FirstCountedSize();
void ResetAllocationCounter();
// True when counting through the sanitizer's hooks (a sanitizer build).
bool CountingThroughSanitizer();

}  // namespace alloc_test
