/*
 * Numbers objects from 1 and clears the shared life token on destruction, which surviving handles
 * read.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> gNextInstanceId{1};
}

Object::Object() : instanceId_(gNextInstanceId.fetch_add(1)), token_(std::make_shared<detail::LifeToken>()) {}

Object::~Object() {
    token_->alive = false;
}

}  // namespace engine
