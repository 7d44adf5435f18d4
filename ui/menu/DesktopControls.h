#pragma once
// The desktop keys of the battle's touch controls: each row names the control panel widget it presses, so
// that keyboard and mouse play through the same widgets as fingers. The settings screen lists the rows
// (action, DescribeKeys of the row).
#include <vector>

#include "engine/platform/KeyTouchEmulator.h"

std::vector<engine::TouchControlBinding> DesktopControlTable();
