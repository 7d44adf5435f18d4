/*
 * Turns a Java call, given as a method name and untyped arguments, into a call of the matching
 * EventAgent trigger. Dispatch looks the name up in a table generated from the callback list,
 * compares the argument count with the route's arity, then runs the route's forwarder, which
 * checks and converts each argument before the trigger is entered. The table is the only state; it
 * is built on first use and only read afterwards, so several threads can search it at once.
 */
#include "services/bridge/AppProxy.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/java/Java.h"
#include "services/bridge/EventAgent.h"

namespace {

using engine::JavaArgs;
using engine::JavaError;
using engine::JavaType;

// Does not compare the index with the argument count; Dispatch has already matched the count to
// the arity.
const engine::JavaValue& Arg(const JavaArgs& args, std::size_t index, JavaType type) {
    const engine::JavaValue& v = args[index];
    if (v.type() != type) {
        throw JavaError(std::string("argument ") + std::to_string(index) + " is " + v.ToString() +
                        ", expected " + engine::JavaTypeName(type));
    }
    return v;
}

// One argument of the Java call as the parameter type of the trigger. A Java null text arrives as the empty
// text.
template <class T>
T JavaArg(const JavaArgs& args, std::size_t index);
template <>
std::string JavaArg<std::string>(const JavaArgs& args, std::size_t index) {
    return Arg(args, index, JavaType::String).asString();
}
template <>
std::int32_t JavaArg<std::int32_t>(const JavaArgs& args, std::size_t index) {
    return Arg(args, index, JavaType::Int).asInt();
}
template <>
double JavaArg<double>(const JavaArgs& args, std::size_t index) {
    return Arg(args, index, JavaType::Double).asDouble();
}

struct Route {
    std::size_t arity;
    void (*forward)(const JavaArgs& args);
};

// Calls `trigger` with the Java arguments converted to its parameter types, checked first to last.
template <class... P, std::size_t... I>
void Forward(void (*trigger)(P...), const JavaArgs& args, std::index_sequence<I...>) {
    // Braced initialisation converts the arguments in order, so the first wrong one is the one reported.
    std::tuple<std::decay_t<P>...> values{JavaArg<std::decay_t<P>>(args, I)...};
    std::apply(trigger, values);
}

// Deduces the count from the trigger's own type, so a changed parameter list in the callback list
// changes the check with it. A trigger taking two parameters gives 2.
template <class... P>
constexpr std::size_t Arity(void (*)(P...)) {
    return sizeof...(P);
}

const std::unordered_map<std::string, Route>& Routes() {
    // An entry Name of BannerLoaded gives the key "triggerBannerLoaded". The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer in Route.
    static const std::unordered_map<std::string, Route> routes{
#define SKIRMISH_AGENT_ROUTE(Name, Delivery, Params, Args)                                          \
    {"trigger" #Name, Route{Arity(&EventAgent::Trigger##Name), [](const JavaArgs& args) {           \
                                constexpr auto trigger = &EventAgent::Trigger##Name;                \
                                Forward(trigger, args, std::make_index_sequence<Arity(trigger)>()); \
                            }}},
        SKIRMISH_AGENT_CALLBACKS(SKIRMISH_AGENT_ROUTE)
#undef SKIRMISH_AGENT_ROUTE
    };
    return routes;
}

}  // namespace

engine::JavaObject AppProxy::Create() {
    return engine::Java::CreateProxy(kInterfaceName, &AppProxy::Dispatch);
}

engine::JavaValue AppProxy::Dispatch(const std::string& method, const JavaArgs& args) {
    const auto it = Routes().find(method);
    if (it == Routes().end()) return {};
    if (args.size() != it->second.arity) {
        throw JavaError(method + " takes " + std::to_string(it->second.arity) + " arguments, got " +
                        std::to_string(args.size()));
    }
    it->second.forward(args);
    return {};
}
