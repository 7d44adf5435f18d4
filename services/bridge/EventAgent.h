#pragma once
// The static hub of the services library's callbacks. For each callback "triggerX" of the library there is
// an event `onX` and an operation `TriggerX`. A trigger only queues the raising of its event on the
// main-thread dispatcher (Daemon), so subscribers always run on the main thread, one callback per frame; the
// one exception is the media-source callback, raised at once on the calling thread (nothing in the game
// listens to it). Subscribing and unsubscribing are safe from any thread. Subscribers are cleared between
// tests.
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "services/bridge/AgentCallbacks.h"
#include "services/bridge/AgentEvent.h"
#include "services/bridge/Daemon.h"

// The hub's event type for a callback's parameter list: AgentEventFor<void(const std::string&, int)>.
template <class F>
struct AgentEventOf;
template <class... A>
struct AgentEventOf<void(A...)> {
    using type = AgentEvent<A...>;
};
template <class F>
using AgentEventFor = typename AgentEventOf<F>::type;

class EventAgent {
public:
#define SKIRMISH_AGENT_EVENT(Name, Delivery, Params, Args) static inline AgentEventFor<void Params> on##Name;
    SKIRMISH_AGENT_CALLBACKS(SKIRMISH_AGENT_EVENT)
#undef SKIRMISH_AGENT_EVENT

#define SKIRMISH_AGENT_TRIGGER(Name, Delivery, Params, Args) static void Trigger##Name Params;
    SKIRMISH_AGENT_CALLBACKS(SKIRMISH_AGENT_TRIGGER)
#undef SKIRMISH_AGENT_TRIGGER

    // Drops every subscriber of every event.
    static void ClearAll();

private:
    template <class... A, class... V>
    static void Queue(AgentEvent<A...>& event, V&&... values) {
        Daemon::Invoke([&event, captured = std::make_tuple(std::decay_t<A>(std::forward<V>(values))...)] {
            std::apply([&event](const auto&... a) { event.Raise(a...); }, captured);
        });
    }
    // The values come as a tuple so that a callback without parameters needs no special case.
    template <class... A, class Tuple>
    static void Deliver(AgentDelivery delivery, AgentEvent<A...>& event, Tuple&& values) {
        std::apply(
            [&](auto&&... v) {
                if (delivery == AgentDelivery::Queued)
                    Queue(event, std::forward<decltype(v)>(v)...);
                else
                    event.Raise(std::forward<decltype(v)>(v)...);
            },
            std::forward<Tuple>(values));
    }
};
