// The battle control panel on its shipped template, opened by the interface facade over a spawned player,
// played with scripted touches on its widgets. The advertisement-or-gold dialog and the tip are recording
// stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "battle/data/BattleData.h"
#include "bots/framework/vHealthController.h"
#include "engine/content/Template.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/KeyTouchEmulator.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/FPSUIControl.h"
#include "player/input/InputUI.h"
#include "player/weapons/FPSMeleeWeapon.h"
#include "player/weapons/FPSShooterWeapon.h"
#include "player/weapons/FPSWeaponManager.h"
#include "tests/player/PlayerWorld.h"

namespace {

using engine::Vector2;
using playertest::BusRecorder;
using playertest::PlayerWorld;
using G = FPSShooterWeaponType;
using S = FPSWeaponEquipState;

// Notes each request for props and waits in `open` until a test calls Answer. The state is static
// because the template builder creates the instance and the tests hold no pointer to it, so SetUp
// has to clear it before each test.
class RecordingConfirm : public engine::Behaviour, public IRewardAdConfirmUI {
public:
    const char* TypeName() const override { return "RecordingConfirm"; }
    struct Offer {
        FPSPropType prop;
        std::int32_t count;
        LogAdType placement;
        bool pause;
    };
    static inline std::vector<Offer> offers;
    // The dialog that waits for an answer, or null. It is not owned, and a later request takes its
    // place.
    static inline RecordingConfirm* open = nullptr;
    void ContinueGame(bool) override {}
    void GetProps(FPSPropType prop, std::int32_t count, LogAdType placement, bool pause) override {
        offers.push_back({prop, count, placement, pause});
        open = this;
    }
    // The gold calls leave no trace, so `offers` counts only requests made through GetProps.
    void GetGold(std::int32_t, bool) override {}
    void UseGoldBuyProp(std::int32_t, FPSPropType, bool) override {}
    // The player's answer: the dialog closes once with it.
    static void Answer(bool watched) {
        ASSERT_NE(open, nullptr);
        // The callback is moved out and `open` cleared before the call, so one offer cannot be
        // answered twice and an offer raised by the callback itself is not wiped.
        auto close = std::move(open->onClose);
        open = nullptr;
        if (close) close(watched);
    }
};

// Keeps the text of each tip, of which the tests check only the number, so the wording may change
// freely.
class RecordingTips : public engine::Behaviour, public IGlobalTipsUI {
public:
    const char* TypeName() const override { return "RecordingTips"; }
    static inline std::vector<std::string> shown;
    void ResetData(const std::string& msg) override { shown.push_back(msg); }
};

constexpr const char* kConfirm = "Templates/UI/ConfirmUIPrefab";
constexpr const char* kTips = "Templates/UI/GlobalTipsPrefab";

// Opening the panel is left to each test and not done in SetUp, because the tests choose their own
// guns and some must change the stock before the spawn.
class ControlPanel : public PlayerWorld {
protected:
    void SetUp() override {
        RecordingConfirm::offers.clear();
        RecordingConfirm::open = nullptr;
        RecordingTips::shown.clear();
        // The builders are registered before the world is set up, so anything opened under these
        // paths from then on gets a recording component.
        engine::Template::RegisterBuilder(kConfirm,
                                          [](engine::SceneObject& o) { o.AddComponent<RecordingConfirm>(); });
        engine::Template::RegisterBuilder(kTips,
                                          [](engine::SceneObject& o) { o.AddComponent<RecordingTips>(); });
        PlayerWorld::SetUp();
    }
    void TearDown() override {
        // The panel is hidden while the world it shows still exists. The builders are removed as
        // well, since they are registered globally and would reach later tests.
        FPSUIControl::Instance()->HideBattleInputUI();
        engine::Template::UnregisterBuilder(kConfirm);
        engine::Template::UnregisterBuilder(kTips);
        PlayerWorld::TearDown();
    }
    // The player with a gun in each slot, a knife and a grenade, and the panel on with battle input.
    void Open(std::vector<G> guns = {G::AK47, G::AWP, G::Remington_870}) {
        ASSERT_NE(SpawnPlayer(std::move(guns)), nullptr);
        PlayerData& p = BattleData::Player;
        p.MeleeWeapon = FPSMeleeWeaponType::Dagger;
        p.ThrowWeapon = {FPSThrowWeaponType::M67};
        FPSUIControl* ui = FPSUIControl::Instance();
        // The panel has to be open before the manager is reset below, because the manager's
        // reports fill its counters.
        ui->ShowBattleInputUI();
        engine::SceneObject* obj = ui->battleInputUI.Get();
        // A failed check returns from Open only, and the test goes on with `panel` still null.
        ASSERT_NE(obj, nullptr) << "the panel template did not open";
        panel = obj->GetComponent<InputUI>();
        ASSERT_NE(panel, nullptr);
        manager->ResetData();  // the spawn's reports reach the panel
        ui->SetBattleInputUIActive(true);
        Frames(2);
    }
    // A finger down and up on the widget named `control`.
    void Tap(const char* control) {
        Vector2 centre, size;
        ASSERT_TRUE(engine::FindControlCentre(control, centre, size)) << control << " is not on screen";
        engine::InputDriver::BeginTouch(5, centre);
        // Press and release each get a frame of their own, so the widget handles the one before
        // the other. Tap uses finger 5 and Hold finger 6, so a tap can be made during a hold.
        Frames(1);
        engine::InputDriver::EndTouch(5);
        Frames(1);
    }
    // Half of a press: call it with true, let time run, then call it with false. The control must
    // be on screen both times, because its centre is looked up for the release too.
    void Hold(const char* control, bool down) {
        Vector2 centre, size;
        ASSERT_TRUE(engine::FindControlCentre(control, centre, size)) << control << " is not on screen";
        if (down)
            engine::InputDriver::BeginTouch(6, centre);
        else
            engine::InputDriver::EndTouch(6);
        Frames(1);
    }
    static std::string Text(const engine::Weak<engine::Text>& t) {
        // An expired reference gives a marker text, so the comparison fails with a readable
        // message and nothing is dereferenced.
        return t ? t->text() : std::string("<none>");
    }
    // Asks for activity in the hierarchy, so a widget under a hidden parent counts as hidden, and
    // so does one that no longer exists.
    static bool Shown(const engine::Weak<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
    template <class W>
    static bool Shown(const engine::Weak<W>& w) {
        return w && w->gameObject()->activeInHierarchy();
    }

    // Set by Open or by OpenZombie in the derived fixture, null until then and not owned here.
    InputUI* panel = nullptr;
};

TEST_F(ControlPanel, TheSlotButtonsSwitchTheWeaponAndTheCountersFollowTheGuns) {
    Open();
    EXPECT_EQ(Text(panel->slotMainAmmoTxt), "30");
    // The comparison is exact, and the two spaces at the end are part of what the panel writes.
    EXPECT_EQ(Text(panel->slotMainTotalTxt), "/120  ");
    EXPECT_EQ(Text(panel->slotSniperAmmoTxt), "5");
    EXPECT_EQ(Text(panel->slotSniperTotalTxt), "/10  ");
    EXPECT_TRUE(panel->slotMainSelect->enabled());
    EXPECT_FALSE(panel->slotSniperSelect->enabled());

    struct Case {
        const char* button;
        const char* weapon;
        // A pointer to member, so that each row can name its slot's frame without holding a panel.
        engine::Weak<engine::Image> InputUI::*frame;
    };
    // The rifle is in hand at the start, so its slot comes last; tapped first, it would show no
    // change.
    for (const Case c : {Case{"slotSniper", "AWP", &InputUI::slotSniperSelect},
                         Case{"slotHandgun", "Remington_870", &InputUI::slotHandgunSelect},
                         Case{"slotMelee", "Dagger", &InputUI::slotMeleeSelect},
                         Case{"slotMain", "AK47", &InputUI::slotMainSelect}}) {
        Tap(c.button);
        ASSERT_NE(manager->Current(), nullptr);
        EXPECT_EQ(manager->Current()->weaponName, c.weapon) << c.button;
        EXPECT_TRUE((panel->*c.frame)->enabled()) << c.button;
        EXPECT_EQ((panel->*c.frame)->color.a, 0.5f) << "the frame keeps its template colour";
        // Each lit frame adds one, so a sum of 1 shows that the frame of the slot just left went
        // out.
        const int frames = panel->slotMainSelect->enabled() + panel->slotSniperSelect->enabled() +
                           panel->slotHandgunSelect->enabled() + panel->slotMeleeSelect->enabled();
        EXPECT_EQ(frames, 1) << c.button;
    }
}

TEST_F(ControlPanel, ASlotWithoutAGunCannotBePressedAndABannedSlotAnswersWithATip) {
    Open({G::AK47});
    // Only the main slot got a gun. The melee slot can still be pressed because Open always gives
    // the player a knife.
    EXPECT_FALSE(panel->slotSniper->interactable());
    EXPECT_FALSE(panel->slotHandgun->interactable());
    EXPECT_TRUE(panel->slotMain->interactable());
    EXPECT_TRUE(panel->slotMelee->interactable());

    BattleData::Player.TempBanWeapon = {S::Equip2MeleeSlot};
    // Writing the ban changes only the data; this event makes the panel show it.
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    EXPECT_TRUE(Shown(panel->slotMeleeBan));
    EXPECT_FALSE(Shown(panel->slotMainBan));
    // The banned button still takes the tap, and the answer is a tip instead of a switch.
    Tap("slotMelee");
    EXPECT_EQ(manager->Current()->weaponName, "AK47") << "a banned slot does not switch";
    ASSERT_EQ(RecordingTips::shown.size(), 1u);
}

TEST_F(ControlPanel, TheLeftFireButtonHoldsFireForATouchGunAndReloadRefillsTheClip) {
    Open({G::AK47});
    // A hold on a gun that is not ready would spend no rounds, and the ammo check below would fail
    // for the wrong reason.
    ASSERT_TRUE(RunUntil([&] { return Gun()->CanAttack(); }, 120));
    EXPECT_TRUE(Shown(panel->btnLeftFire));
    const int before = Gun()->ammo;
    Hold("btnLeftFire", true);
    EXPECT_TRUE(FPSInputData::ButtonFireDown);
    Run(0.5f);
    Hold("btnLeftFire", false);
    EXPECT_FALSE(FPSInputData::ButtonFireDown);
    // How many rounds go in half a second depends on the weapon's data, so the test asks only for
    // fewer than before and then compares the counter with the gun's own count.
    EXPECT_LT(Gun()->ammo, before);
    EXPECT_EQ(Text(panel->slotMainAmmoTxt), std::to_string(Gun()->ammo));

    Tap("btnReload");
    EXPECT_TRUE(Gun()->IsReloading());
    // The wait must outlast the reload, so a longer reload time in the weapon data needs a longer
    // wait here. The reserve of 120 easily covers the missing rounds.
    Run(2.2f);
    EXPECT_EQ(Gun()->ammo, 30);
    EXPECT_EQ(Text(panel->slotMainAmmoTxt), "30");
}

TEST_F(ControlPanel, TheCrouchToggleAndTheSpecialButtonReachTheBodyAndTheHeldWeapon) {
    Open();
    Tap("btnCrouch");
    EXPECT_TRUE(FPSInputData::ButtonCrouchDown);
    Tap("btnCrouch");
    EXPECT_FALSE(FPSInputData::ButtonCrouchDown);

    EXPECT_FALSE(Shown(panel->btnSpecial)) << "the rifle has no special action";
    Tap("slotMelee");
    ASSERT_TRUE(Shown(panel->btnSpecial));
    // Looked up after the slot tap, because the manager's current entry changes with the switch.
    auto* knife = manager->Current()->weaponObj->GetComponent<FPSMeleeWeapon>();
    ASSERT_NE(knife, nullptr);
    Tap("btnSpecial");
    // Read from the weapon itself, so it shows that the tap reached the knife and not just the
    // panel's own look.
    EXPECT_TRUE(knife->isThumpAttack);
    EXPECT_EQ(panel->specialImg->color, panel->meleeSpecialColor);
    EXPECT_EQ(panel->leftFireImg->sprite, panel->meleeSpr);
}

TEST_F(ControlPanel, AnEmptyGrenadeStockOffersGrenadesAndAStockedOneTakesTheGrenade) {
    Open();
    EmptyStock(FPSPropType::Grenade);
    // With nothing in stock one tap gives both a tip and an offer, and the gun stays in hand.
    Tap("btnGrenade");
    ASSERT_EQ(RecordingConfirm::offers.size(), 1u);
    const auto& offer = RecordingConfirm::offers[0];
    const std::int32_t reward = Global::GetPropAdRewardCount(FPSPropType::Grenade);
    // A reward of zero would make the stock checks below compare 0 with 0 and prove nothing.
    ASSERT_GT(reward, 0);
    EXPECT_EQ(offer.prop, FPSPropType::Grenade);
    EXPECT_EQ(offer.count, reward);
    EXPECT_EQ(offer.placement, LogAdType::PropRewardAd);
    EXPECT_TRUE(offer.pause);
    ASSERT_EQ(RecordingTips::shown.size(), 1u) << "the not-enough tip";
    EXPECT_EQ(manager->currentWeaponType, FPSWeaponType::Shooter);

    RecordingConfirm::Answer(true);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Grenade).count, reward);
    EXPECT_EQ(Text(panel->throwPropTxt), std::to_string(reward));

    // Now there is stock, so the same button takes the grenade. The number of offers stays at 1
    // from the first tap.
    Tap("btnGrenade");
    EXPECT_EQ(RecordingConfirm::offers.size(), 1u);
    EXPECT_EQ(manager->currentWeaponType, FPSWeaponType::Throw);
    EXPECT_EQ(panel->leftFireImg->sprite, panel->throwSpr);
}

TEST_F(ControlPanel, RocketsGrantedByTheRocketOfferLoadTheEmptiedLauncherAtOnce) {
    // The stock is emptied before the spawn, so that the launcher comes into the world without a
    // round.
    EmptyStock(FPSPropType::RPGBullet);
    Open({G::AK47, G::AWP, G::RPG});
    FPSShooterWeapon* launcher = nullptr;
    // The launcher is found by its gun type among the manager's entries. An entry without a live
    // object, or without a shooter component such as the knife, is passed over.
    for (const FPSWeaponManager::FPSWeapon& entry : manager->weapons)
        if (auto* gun = entry.weaponObj ? entry.weaponObj->GetComponent<FPSShooterWeapon>() : nullptr)
            if (gun->weaponType == G::RPG) launcher = gun;
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->ammo + launcher->totalAmmo, 0);

    panel->OnRPGAction();
    ASSERT_EQ(RecordingConfirm::offers.size(), 1u);
    EXPECT_EQ(RecordingConfirm::offers[0].prop, FPSPropType::RPGBullet);
    RecordingConfirm::Answer(true);
    const std::int32_t reward = Global::GetPropAdRewardCount(FPSPropType::RPGBullet);
    ASSERT_GT(reward, 0);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::RPGBullet).count, reward);
    // The clip is filled first and the rest goes to the reserve. With a reward of 5 and a clip of
    // 1, the launcher would hold 1 and keep 4.
    EXPECT_EQ(launcher->ammo, std::min(reward, launcher->clipSize)) << "loaded without waiting for a frame";
    EXPECT_EQ(launcher->totalAmmo, std::max(reward - launcher->clipSize, 0));
}

TEST_F(ControlPanel, ABuffGrantedGrenadeCountsOnTheButtonButTheButtonStillAsksForAStock) {
    Open();
    EmptyStock(FPSPropType::Grenade);
    // A temporary grant is kept apart from the stock. The button's number includes it, but the tap
    // looks at the stock, which is still 0, and so raises the offer.
    BattleData::Player.TempPropState[FPSPropType::Grenade] = 2;
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdatePropUI);
    EXPECT_EQ(Text(panel->throwPropTxt), "2");
    Tap("btnGrenade");
    EXPECT_EQ(RecordingConfirm::offers.size(), 1u);
    // A refused offer must add nothing, so the stock stays at 0.
    RecordingConfirm::Answer(false);
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::Grenade).count, 0);
    // A negative count means endless and is shown as the infinity sign, not as a number.
    BattleData::Player.TempPropState[FPSPropType::Grenade] = -1;
    bz_GlobalEvent<>::Send(EventData::MAIN_UpdatePropUI);
    EXPECT_EQ(Text(panel->throwPropTxt), "\u221E");
    EXPECT_EQ(Text(panel->ammoPropTxt), "\u221E");
}

TEST_F(ControlPanel, BloodTonicHealsFromTheStockOrFromTheOfferKeepingTheRestOfTheReward) {
    Open();
    vHealthController* health = FPSPlayerControl::Instance()->playerHealthMgr.Get();
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(Shown(panel->btnHealth)) << "a mission offers blood tonic";
    EmptyStock(FPSPropType::BloodTonic);
    // The amount is signed, and the player must be hurt first or the healing could not show. The
    // health is read after this call for the same reason.
    health->ChangeHealth(-50);
    const float hurt = health->currentHealth();
    Tap("btnHealth");
    ASSERT_EQ(RecordingConfirm::offers.size(), 1u);
    EXPECT_EQ(RecordingConfirm::offers[0].prop, FPSPropType::BloodTonic);
    RecordingConfirm::Answer(true);
    EXPECT_GT(health->currentHealth(), hurt);
    // One tonic of the reward is used at once for the healing, so a reward of 3 would leave 2 in
    // stock.
    EXPECT_EQ(FPSPropState::GetPropState(FPSPropType::BloodTonic).count,
              Global::GetPropAdRewardCount(FPSPropType::BloodTonic) - 1);
}

// One row of the counter test: the two counts passed in, the two texts expected, and a name that
// tells which row failed.
struct AmmoTextCase {
    const char* name;
    std::int32_t ammo, reserve;
    const char* clip;
    const char* total;
};

TEST_F(ControlPanel, AmmunitionCountersShowInfinityForNegativeCounts) {
    Open();
    for (const AmmoTextCase c : {AmmoTextCase{"plain", 12, 40, "12", "/40  "},
                                 AmmoTextCase{"endless reserve", 7, -1, "7", "/\u221E  "},
                                 AmmoTextCase{"endless clip", -1, 0, "\u221E", "/0  "}}) {
        // The row is routed by gun type, so the AWP's counts reach the sniper counters while the
        // rifle is in hand. Each count is judged alone: 7 with a reserve of -1 gives a plain 7 and
        // an endless total, and 0 stays an ordinary number.
        panel->UpdateAmmo(G::AWP, c.ammo, c.reserve);
        EXPECT_EQ(Text(panel->slotSniperAmmoTxt), c.clip) << c.name;
        EXPECT_EQ(Text(panel->slotSniperTotalTxt), c.total) << c.name;
    }
}

TEST_F(ControlPanel, APickUpOfferShowsTheButtonAndATapTakesTheGun) {
    Open();
    EXPECT_FALSE(Shown(panel->btnPickUpWeapon));
    panel->OnPickUpWeapon();  // no offer: nothing
    // The event below carries the address of this local, which lives until the end of the test and
    // so covers both sends.
    AIDropWeaponData drop;
    drop.dropID = 7;
    drop.shotWeapon = G::M4A1;
    drop.pos = {0, 0, 3};
    // Set to a gun other than the dropped one, so that taking the drop makes a visible change.
    MatchData::CurrentMainWeapon = G::AK47;
    BusRecorder<std::int32_t> picked(EventData::MODE_PickupWeapon);
    bz_GlobalEvent<bool, AIDropWeaponData*>::Send(EventData::INPUT_UpdateDropWeaponAble, true, &drop);
    ASSERT_TRUE(Shown(panel->btnPickUpWeapon));
    Tap("btnPickUpWeapon");
    EXPECT_EQ(MatchData::CurrentMainWeapon, G::M4A1);
    ASSERT_EQ(picked.calls.size(), 1u);
    // The drop's own id has to come back on the bus, so that listeners know which one was taken.
    EXPECT_EQ(std::get<0>(picked.calls[0]), 7);
    // The offer is used up: another tap takes nothing until the volume offers again.
    Tap("btnPickUpWeapon");
    EXPECT_EQ(picked.calls.size(), 1u);
    // Taking the gun does not hide the button, since the second tap still finds it on screen.
    // Withdrawing the offer does.
    bz_GlobalEvent<bool, AIDropWeaponData*>::Send(EventData::INPUT_UpdateDropWeaponAble, false, &drop);
    EXPECT_FALSE(Shown(panel->btnPickUpWeapon));
}

// Opens the same panel for a zombie player, who carries no guns and has a skill button instead of
// slots.
class ZombiePanel : public ControlPanel {
protected:
    void OpenZombie() {
        // Set before the spawn and before the panel opens, so that both are built for a zombie.
        BattleData::Settlement.PlayerIsZombie = true;
        ASSERT_NE(SpawnPlayer({}), nullptr);
        BattleData::Player.MeleeWeapon = FPSMeleeWeaponType::Zombie2;
        BattleData::Player.StartWeaponName = "Zombie2";
        FPSUIControl* ui = FPSUIControl::Instance();
        ui->ShowBattleInputUI();
        panel = ui->battleInputUI->GetComponent<InputUI>();
        manager->ResetData();
        ui->SetBattleInputUIActive(true);
        health = FPSPlayerControl::Instance()->playerHealthMgr.Get();
        Frames(2);
    }
    // The spawned player's health, through which the tests see the skill as armor above zero. Null
    // until OpenZombie has run.
    vHealthController* health = nullptr;
};

TEST_F(ZombiePanel, TheSkillRunsFiveSecondsOfEffectThenItsCoolDownAndIgnoresPressesMeanwhile) {
    OpenZombie();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel->slotMain)) << "a zombie has no slots";
    EXPECT_FALSE(Shown(panel->btnGrenade));
    ASSERT_TRUE(Shown(panel->skillBtn));
    BusRecorder<> effect(EventData::BATTLE_ZombieSkill2DEffect);
    Tap("skillBtn");
    EXPECT_EQ(effect.calls.size(), 1u);
    EXPECT_GT(health->currentArmor, 0.0f);
    EXPECT_FALSE(panel->skillBtn->interactable());
    // Called directly, because the button is disabled and a tap would not get as far as the
    // method's own check.
    panel->ZombieSkill();  // a press during the 20 s: ignored
    EXPECT_EQ(effect.calls.size(), 1u);
    // This passes the 5 s of the effect. The further 15 s bring the total to 20.2 s, just beyond
    // the 20 s counted from the press.
    Run(5.2f);
    EXPECT_EQ(health->currentArmor, 0.0f) << "the effect lasts 5 s";
    // The flag is true while the skill runs or cools down, so true here means that a new press is
    // refused.
    EXPECT_TRUE(panel->zombieSkillAble);
    Run(15.0f);
    EXPECT_FALSE(panel->zombieSkillAble);
    EXPECT_TRUE(panel->skillBtn->interactable());
}

TEST_F(ZombiePanel, SwitchingInputOffDuringTheEffectEndsTheEffectAndFreesTheButton) {
    OpenZombie();
    ASSERT_NE(panel, nullptr);
    Tap("skillBtn");
    ASSERT_GT(health->currentArmor, 0.0f);
    // One second in, about four seconds of the effect are left when input is switched off.
    Run(1.0f);
    FPSUIControl::Instance()->SetBattleInputUIActive(false);
    EXPECT_EQ(health->currentArmor, 0.0f);
    EXPECT_FALSE(panel->zombieSkillAble);
    EXPECT_TRUE(panel->skillBtn->interactable());
    // Runs beyond the moment at which the effect would have ended by itself, to show that nothing
    // left waiting changes the armor again.
    Run(5.0f);
    EXPECT_EQ(health->currentArmor, 0.0f);
}

}  // namespace
