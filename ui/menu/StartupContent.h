#pragma once
// Registers what the first scene builds in code: the loading screen's layout, under the content path
// "UI/MainUI". The executable and the tests call it once before loading the first scene; calling it links
// the boot and loading-screen components, whose content names the scene files use.
void RegisterStartupContent();
