#pragma once
// Registers every component type of the battle HUD with the content readers. Call it once before loading
// HUD content outside the game's own start-up, as the content check does; a static library drops the
// registrations of files nothing calls.
void RegisterHudTypes();
