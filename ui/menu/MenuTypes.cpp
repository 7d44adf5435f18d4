#include "ui/menu/MenuTypes.h"

// Each header below registers its types in every file that includes it; this file is the one place that
// includes them all.
#include "core/tween/DynamicAlignmentUI.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/hud/HudTypes.h"
#include "ui/menu/AppEvaluationUI.h"
#include "ui/menu/FunctionTabManager.h"
#include "ui/menu/FunctionUnlockUI.h"
#include "ui/menu/GlobalHandUI.h"
#include "ui/menu/GlobalTipsUI.h"
#include "ui/menu/LevelScrollCell.h"
#include "ui/menu/LevelScrollView.h"
#include "ui/menu/MatchSelectWeaponUI.h"
#include "ui/menu/MatchUI.h"
#include "ui/menu/MilitaryRankAwardUIItem.h"
#include "ui/menu/OfflineRewardUI.h"
#include "ui/menu/PlayerChoiceItem.h"
#include "ui/menu/PlayerInfoSettingUI.h"
#include "ui/menu/PlayerInfoUI.h"
#include "ui/menu/PlayerInfoUIControl.h"
#include "ui/menu/PvPUI.h"
#include "ui/menu/RewardAdConfirmUI.h"
#include "ui/menu/SceneTapItemUI.h"
#include "ui/menu/SceneUI.h"
#include "ui/menu/SettingUI.h"
#include "ui/menu/SignInItem.h"
#include "ui/menu/SignInUI.h"
#include "ui/menu/StarRewardItem.h"
#include "ui/menu/StarRewardUI.h"
#include "ui/menu/TaskUI.h"
#include "ui/menu/TaskUIItem.h"
#include "ui/menu/TaskUITips.h"
#include "ui/menu/TowerAwardUI.h"

void RegisterMenuTypes() {
    // The shared pop-ups are built of the HUD's widgets and cells.
    RegisterHudTypes();
    // Registration happens as this file's statics are set up; calling it keeps the file in the link.
}
