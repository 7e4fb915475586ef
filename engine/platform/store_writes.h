#pragma once
// Every write committed to the game's store (the preferences, the analytics events), counted.
// A desktop's commit is on disk when it returns; the browser's page reads the count to copy the
// store to the browser's own storage after new writes ("persisted up to write N").
#include <cstdint>

namespace engine::platform {

void note_store_write();
std::uint64_t store_writes();

}  // namespace engine::platform
