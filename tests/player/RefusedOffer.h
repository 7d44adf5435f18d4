#pragma once
// The advertisement-or-gold offer as the player's suites see it: the dialog lives in the menu's layer above
// theirs, so a test that expects an offer installs this stand-in under the catalogue's path for as long as
// the guard lives. Every offer is counted and refused at once, as by a player who declines it.
#include <cstdint>

#include "core/pool/PoolManager.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "flow/ui/ScreenInterfaces.h"

namespace playertest {

class RefusedOffer : public engine::Behaviour, public IRewardAdConfirmUI {
public:
    static constexpr const char* kPath = "Templates/UI/ConfirmUIPrefab";
    static inline int offers = 0;
    static inline FPSPropType lastProp = FPSPropType::None;

    void ContinueGame(bool /*pauseGame*/) override { Refuse(FPSPropType::None); }
    void GetProps(FPSPropType type, std::int32_t /*value*/, LogAdType /*reason*/,
                  bool /*pauseGame*/) override {
        Refuse(type);
    }
    void GetGold(std::int32_t /*goldValue*/, bool /*pauseGame*/) override { Refuse(FPSPropType::None); }
    void UseGoldBuyProp(std::int32_t /*goldCost*/, FPSPropType type, bool /*pauseGame*/) override {
        Refuse(type);
    }

    // Installs the stand-in (counts from 0) until it goes out of scope.
    struct Guard {
        Guard() {
            offers = 0;
            lastProp = FPSPropType::None;
            engine::Template::RegisterBuilder(kPath,
                                              [](engine::SceneObject& o) { o.AddComponent<RefusedOffer>(); });
        }
        ~Guard() { engine::Template::UnregisterBuilder(kPath); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

private:
    void Refuse(FPSPropType prop) {
        ++offers;
        lastProp = prop;
        auto close = std::move(onClose);
        onClose = nullptr;
        PoolManager::ReleaseObject(gameObject());
        if (close) close(false);
    }
};

}  // namespace playertest
