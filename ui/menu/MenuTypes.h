#pragma once
// Links the menu's component types, whose content names the menu templates use. The executable and the
// tests call it once before the menu scene loads.
void RegisterMenuTypes();
