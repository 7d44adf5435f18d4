#include "bots/BotTypes.h"

// Each header below registers its types in every file that includes it; this file is the one place that
// includes them all.
#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/vAICompanion.h"
#include "bots/framework/vAICover.h"
#include "bots/framework/vControlAIMelee.h"
#include "bots/framework/vControlAIShooter.h"
#include "bots/framework/vDamageReceiver.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vFSMStockNodes.h"
#include "bots/framework/vHeadTrack.h"
#include "bots/framework/vMeleeManager.h"
#include "bots/framework/vRagdoll.h"
#include "bots/framework/vShooterWeapon.h"
#include "bots/framework/vWaypointArea.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIHostage.h"
#include "bots/kinds/AIMelee.h"
#include "bots/kinds/AIShooter.h"
#include "bots/kinds/AIZombie.h"
#include "bots/nodes/AIDecisionNodes.h"
#include "bots/ragdoll/ConfigRagdoll.h"
#include "bots/ragdoll/Ragdoll.h"
#include "bots/waypoints/AIWaypoints.h"
#include "bots/weapons/AIGrenade.h"
#include "bots/weapons/AIMeleeWeapon.h"
#include "bots/weapons/AIShooterWeapon.h"
#include "engine/animation/Animator.h"
#include "engine/scene/PhysicsComponents.h"

void RegisterBotTypes() {
    // Registration happens as this file's statics are set up; calling it keeps the file in the link.
}
