#include "player/PlayerFlow.h"

#include "engine/base/StaticReset.h"

namespace {
PlayerFlow* gFlow = nullptr;
engine::StaticReset gReset([] { gFlow = nullptr; });
}  // namespace

PlayerFlow* PlayerFlow::Current() {
    return gFlow;
}

void PlayerFlow::Install(PlayerFlow* flow) {
    gFlow = flow;
}
