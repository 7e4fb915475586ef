/*
 * Counts on one atomic, not tied to a run; relaxed order loses no increment but orders no other
 * memory.
 */
#include "engine/platform/store_writes.h"

#include <atomic>

namespace engine::platform {

namespace {
std::atomic<std::uint64_t> writes{0};
}

void note_store_write() { writes.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t store_writes() { return writes.load(std::memory_order_relaxed); }

}  // namespace engine::platform
