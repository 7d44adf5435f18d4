#include "ui/menu/MenuTypes.h"

// Each header below registers its types in every file that includes it; this file is the one place that
// includes them all.
#include "core/tween/DynamicAlignmentUI.h"
#include "engine/ui/Scroller.h"
#include "ui/hud/HudTypes.h"
#include "ui/menu/FunctionTabManager.h"
#include "ui/menu/FunctionUnlockUI.h"
#include "ui/menu/GlobalHandUI.h"
#include "ui/menu/GlobalTipsUI.h"
#include "ui/menu/LevelScrollCell.h"
#include "ui/menu/LevelScrollView.h"
#include "ui/menu/RewardAdConfirmUI.h"
#include "ui/menu/SceneTapItemUI.h"
#include "ui/menu/SceneUI.h"

void RegisterMenuTypes() {
    // The shared pop-ups are built of the HUD's widgets and cells.
    RegisterHudTypes();
    // Registration happens as this file's statics are set up; calling it keeps the file in the link.
}
