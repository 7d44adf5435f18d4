#include "ui/hud/HudTypes.h"

// Each header below registers its types in every file that includes it; this file is the one place that
// includes them all.
#include "engine/animation/Animation.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "ui/hud/AwardIcon.h"
#include "ui/hud/BattleBuffStateUI.h"
#include "ui/hud/BattleBuffUI.h"
#include "ui/hud/BattleMiniMap.h"
#include "ui/hud/BattleResUI.h"
#include "ui/hud/BattleUI.h"
#include "ui/hud/BoxEvent.h"
#include "ui/hud/CostMoneyUI.h"
#include "ui/hud/DamageValueUI.h"
#include "ui/hud/GoldRootUI.h"
#include "ui/hud/GoodItem.h"
#include "ui/hud/ItemGetUI.h"
#include "ui/hud/KillIconUI.h"
#include "ui/hud/KillInfoUI.h"
#include "ui/hud/LevelInfoUI.h"
#include "ui/hud/MapLine.h"
#include "ui/hud/MatchResUI.h"
#include "ui/hud/MilitaryRankProgressUI.h"
#include "ui/hud/MilitaryRankRewardUI.h"
#include "ui/hud/MineClearUI.h"
#include "ui/hud/MultipleRewardUI.h"
#include "ui/hud/PropInfoUI.h"
#include "ui/hud/SkyscraperResUI.h"
#include "ui/hud/WeaponItem.h"

void RegisterHudTypes() {
    // Registration happens as this file's statics are set up; calling it keeps the file in the link. The
    // HUD's templates name sprites and clips, whose readers sit beside these functions: naming them keeps
    // those readers in the link too.
    [[maybe_unused]] static const void* readers[] = {
        reinterpret_cast<const void*>(&engine::Sprite::FromJson),
        reinterpret_cast<const void*>(&engine::AnimatorController::FromJson)};
}
