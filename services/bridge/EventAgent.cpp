/*
 * Expands the callback list into the trigger definitions, which pass their arguments to Deliver as
 * a tuple of references, and into ClearAll. Queued delivery copies the values before the trigger
 * returns, so those references need not outlive it.
 */
#include "services/bridge/EventAgent.h"

#include "engine/base/StaticReset.h"

namespace {
const engine::StaticReset kReset([] { EventAgent::ClearAll(); });
}  // namespace

#define SKIRMISH_AGENT_TRIGGER_DEF(Name, Delivery, Params, Args)                \
    void EventAgent::Trigger##Name Params {                                     \
        Deliver(AgentDelivery::Delivery, on##Name, std::forward_as_tuple Args); \
    }
SKIRMISH_AGENT_CALLBACKS(SKIRMISH_AGENT_TRIGGER_DEF)
#undef SKIRMISH_AGENT_TRIGGER_DEF

void EventAgent::ClearAll() {
#define SKIRMISH_AGENT_CLEAR(Name, Delivery, Params, Args) on##Name.Clear();
    SKIRMISH_AGENT_CALLBACKS(SKIRMISH_AGENT_CLEAR)
#undef SKIRMISH_AGENT_CLEAR
}
