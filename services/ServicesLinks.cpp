#include "services/ServicesLinks.h"

#include <utility>

#include "engine/base/StaticReset.h"

namespace {

class StandInProfile : public ServicesProfile {
public:
    std::int32_t currLevel() const override { return 0; }
    std::int32_t ShowBannerAdLevel() const override { return 2; }
    void AddInterAdCount() override { ++inter_; }
    void AddRewardAdCount() override { ++reward_; }
    std::int32_t GetAdTotal() const override { return inter_ + reward_; }
    void SaveUserAction() override {}

private:
    std::int32_t inter_ = 0;
    std::int32_t reward_ = 0;
};

std::shared_ptr<ServicesProfile>& Plugged() {
    static std::shared_ptr<ServicesProfile> profile;
    return profile;
}

std::shared_ptr<ServicesProfile>& StandIn() {
    static std::shared_ptr<ServicesProfile> profile = std::make_shared<StandInProfile>();
    return profile;
}

ServicesTips::ShowTipsFn& TipsFn() {
    static ServicesTips::ShowTipsFn fn;
    return fn;
}

const engine::StaticReset kReset([] {
    Plugged().reset();
    StandIn() = std::make_shared<StandInProfile>();
    TipsFn() = nullptr;
});

}  // namespace

ServicesProfile& ServicesProfile::Current() {
    // The reference shares no ownership: a later Plug may destroy the profile behind it, so fetch
    // it again rather than store it.
    if (Plugged()) return *Plugged();
    return *StandIn();
}

void ServicesProfile::Plug(std::shared_ptr<ServicesProfile> profile) {
    Plugged() = std::move(profile);
}

void ServicesTips::Show(const std::string& text) {
    if (TipsFn()) TipsFn()(text);
}

void ServicesTips::Plug(ShowTipsFn show) {
    TipsFn() = std::move(show);
}
