#pragma once
// Registers every component and graph-node type of the bots (the framework's and the game's) and of the
// level kit with the content readers. Call it once before loading bot or level content (templates, graphs)
// outside the game's own start-up, as the content check does; a static library drops the registrations of
// files nothing calls.
void RegisterBotTypes();
