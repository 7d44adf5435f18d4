#pragma once
// What the services read and write of the rest of the game: the saved profile's level and advertisement
// counters, the game-wide banner level and the interface's short tip. Those live in layers that plug
// themselves in here (the boot plugs the profile in, the interface facade the tip), so the services never
// reach into them. Until something is plugged in, a stand-in answers: level 0, banner from level 2,
// counters kept in memory only, tips dropped. Main thread only; reset between tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ServicesProfile {
public:
    virtual ~ServicesProfile() = default;

    // The profile's current mission level (`currLevel`).
    virtual std::int32_t currLevel() const = 0;
    // The level from which the banner may show (`GameData.ShowBannerAdLevel`).
    virtual std::int32_t ShowBannerAdLevel() const = 0;

    // The advertisement counters of the profile's `UserActionState`.
    virtual void AddInterAdCount() = 0;
    virtual void AddRewardAdCount() = 0;
    virtual std::int32_t GetAdTotal() const = 0;
    // Writes the counters (`LocalData.SaveUserAction`).
    virtual void SaveUserAction() = 0;

    // The plugged profile, or the stand-in.
    static ServicesProfile& Current();
    // nullptr goes back to the stand-in.
    static void Plug(std::shared_ptr<ServicesProfile> profile);
};

class ServicesTips {
public:
    using ShowTipsFn = std::function<void(const std::string& text)>;
    // Shows a short message (`FPSUIControl.ShowTipsUI`); dropped while nothing is plugged in.
    static void Show(const std::string& text);
    static void Plug(ShowTipsFn show);
};
