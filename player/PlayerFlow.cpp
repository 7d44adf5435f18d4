/*
 * Keeps one shared flow pointer that Install replaces and Current returns, and supplies an
 * implementation that forwards to the battle's two controllers. The pointer is not owned.
 */
#include "player/PlayerFlow.h"

#include "engine/base/StaticReset.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/player/FPSPlayerControl.h"

namespace {

PlayerFlow* gFlow = nullptr;
engine::StaticReset gReset([] { gFlow = nullptr; });

// Fetches the controller on each call, so the link holds no pointer that could go stale.
class BattleFlowLink final : public PlayerFlow {
public:
    void AddHealth(float rate) override { FPSPlayerControl::Instance()->AddHealth(rate); }
    void CheckAmmoNone() override { FPSPlayerControl::Instance()->CheckAmmoNone(); }
    void SpawnAIDropWeapon(const engine::Vector3& position, AIWeaponType weapon, std::int32_t clip,
                           std::int32_t reserve, std::int32_t maxDrop) override {
        FPSAIControl::Instance()->SpawnAIDropWeapon(position, weapon, clip, reserve, maxDrop);
    }
};

}  // namespace

PlayerFlow* PlayerFlow::Current() {
    return gFlow;
}

void PlayerFlow::Install(PlayerFlow* flow) {
    gFlow = flow;
}

PlayerFlow* PlayerFlow::BattleFlow() {
    // Built on first use and kept until exit, so an installed pointer to it stays valid.
    static BattleFlowLink link;
    return &link;
}
