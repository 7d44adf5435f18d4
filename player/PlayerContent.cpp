/*
 * The empty function gives callers a symbol that pulls this file into the link.
 */
#include "player/PlayerContent.h"

void RegisterPlayerTypes() {}
