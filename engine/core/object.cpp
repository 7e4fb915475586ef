/*
 * Numbers objects from 1 upward and clears their life token on destruction.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
std::uint64_t next_object_id = 1;
}

Object::Object() : id_(next_object_id++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
