#pragma once
// The bot kinds the arena modes read at a death (gun, melee and zombie bots), with the parts their
// reflected fields name, so that a mode can include them in one line.
#include "bots/autolock/AutoLockTarget.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/ragdoll/Ragdoll.h"
#include "bots/weapons/AIGrenade.h"
#include "core/pool/DelayReleaseObj.h"
// The kinds after their parts.
#include "bots/kinds/AIMelee.h"
#include "bots/kinds/AIShooter.h"
#include "bots/kinds/AIZombie.h"
