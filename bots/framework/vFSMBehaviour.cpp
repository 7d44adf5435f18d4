/*
 * Runs the nodes of a state-machine graph and builds such graphs from JSON. At run time a state
 * passes each moment to its actions, and its transitions poll their decisions to pick the next
 * state. Parse works in two passes, first creating the states and then filling in actions and
 * transitions, whose targets are plain pointers into the graph's own list. The reading helpers
 * share a ReadScope that tracks the place in the file for error messages, and they count on its
 * Fail not returning. The constant at the end registers Parse as the loader for graph files.
 */
#include "bots/framework/vFSMBehaviour.h"

#include <memory>
#include <set>
#include <typeindex>

#include "bots/framework/vFSMBehaviourController.h"
#include "engine/content/AssetTypes.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

using engine::reflect::ContentError;
using engine::reflect::Json;
using engine::reflect::ReadScope;

bool vStateDecisionObject::Validate(vFSMBehaviourController& fsm) const {
    // A missing decision fails the check whichever answer is wanted.
    return decision != nullptr && decision->Decide(fsm) == trueValue;
}

vFSMState* vStateTransition::TransitTo(vFSMBehaviourController& fsm) const {
    // The first failing decision ends the poll, so later ones are not asked. With no decisions the
    // loop is skipped and the transition leads to trueState.
    for (const vStateDecisionObject& d : decisions)
        if (!d.Validate(fsm)) return falseState;
    return trueState;
}

void vFSMState::RunActions(vFSMBehaviourController& fsm, vFSMComponentExecutionType moment) {
    // The remaining actions are dropped once the state is no longer current, so they cannot act
    // for a state already left. This also works on entry, because ChangeState makes the state
    // current before entering it.
    for (const auto& action : actions) {
        action->DoAction(fsm, moment);
        if (fsm.currentState() != this) return;  // an action changed the state
    }
}

void vFSMState::OnStateEnter(vFSMBehaviourController& fsm) {
    RunActions(fsm, vFSMComponentExecutionType::OnStateEnter);
}

void vFSMState::UpdateState(vFSMBehaviourController& fsm) {
    RunActions(fsm, vFSMComponentExecutionType::OnStateUpdate);
}

void vFSMState::OnStateExit(vFSMBehaviourController& fsm) {
    // Unlike RunActions this has no early stop, so each action gets its exit call even if one of
    // them alters the current state.
    for (const auto& action : actions) action->DoAction(fsm, vFSMComponentExecutionType::OnStateExit);
}

vFSMState* vFSMState::TransitTo(vFSMBehaviourController& fsm) const {
    for (const vStateTransition& t : transitions)
        if (vFSMState* to = t.TransitTo(fsm); to != nullptr && to != this) return to;
    return nullptr;
}

vFSMState* vFSMBehaviour::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s->name == name) return s.get();
    return nullptr;
}

namespace {

void CheckKeys(const Json& o, std::initializer_list<const char*> allowed, ReadScope& scope,
               const char* what) {
    for (const auto& [key, value] : o.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            ReadScope::Enter at(scope, key);
            scope.Fail(std::string("unknown key (") + what + " has " + list + ")");
        }
    }
}

std::string ReadText(const Json& o, const char* key, ReadScope& scope, bool required) {
    auto it = o.find(key);
    // Only an absent key is an error when required; an empty text passes and comes back like a
    // missing optional one.
    if (it == o.end()) {
        if (required) scope.Fail(std::string("'") + key + "' is missing");
        return {};
    }
    ReadScope::Enter at(scope, key);
    std::string out;
    engine::reflect::FieldCodec<std::string>::Read(*it, out, scope);
    return out;
}

// Creates a node of a registered type that is a `Base`, reads its fields and names it.
template <class Base>
std::unique_ptr<Base> ReadNode(const Json& o, ReadScope& scope, const char* kind, bool allowDefault,
                               std::initializer_list<const char*> keys) {
    if (!o.is_object()) scope.Fail(std::string("a ") + kind + " is a JSON object");
    CheckKeys(o, keys, scope, kind);
    // allowDefault is set for states alone, so an action or decision without a type fails here.
    std::string type = ReadText(o, "type", scope, !allowDefault);
    std::unique_ptr<Base> node;
    if (type.empty()) {
        // This creates a plain node just for a concrete Base such as vFSMState. For the abstract
        // action and decision types an empty type leaves node null, which the check after this
        // block reports.
        if constexpr (std::is_default_constructible_v<Base> && !std::is_abstract_v<Base>)
            node = std::make_unique<Base>();
    } else {
        ReadScope::Enter at(scope, "type");
        const engine::reflect::TypeInfo* info = engine::reflect::Registry::Find(type);
        if (info == nullptr) scope.Fail("'" + type + "' is not a registered node type");
        if (!info->IsA(typeid(Base))) scope.Fail("'" + type + "' is not a " + kind);
        void* made = info->Create();
        if (made == nullptr) scope.Fail("'" + type + "' cannot be created");
        // As gives the Base part of the new object, whose address may differ from made, while Read
        // below takes made itself. The node owns the object from here, so a field error that
        // throws still frees it.
        node.reset(info->As<Base>(made));
        if (auto f = o.find("fields"); f != o.end()) {
            ReadScope::Enter fields(scope, "fields");
            if (!f->is_object()) scope.Fail("expected an object of field values");
            engine::reflect::ReadContext ctx(scope.context().file,
                                             scope.context().objectPath + "." + scope.fieldPath());
            info->Read(made, *f, ctx);
        }
    }
    if (node == nullptr) scope.Fail(std::string("a ") + kind + " needs a type");
    node->name = ReadText(o, "name", scope, false);
    if (node->name.empty()) node->name = node->defaultName();
    return node;
}

}  // namespace

std::shared_ptr<vFSMBehaviour> vFSMBehaviour::Parse(const std::string& text, const std::string& file,
                                                    const std::string& path) {
    // With exceptions turned off a syntax error yields a discarded value, which is then reported
    // with the file and path.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw ContentError(file, path, "", "the text is not valid JSON");
    if (!json.is_object()) throw ContentError(file, path, "", "a graph is a JSON object");
    engine::reflect::ReadContext ctx(file, path);
    ReadScope scope(ctx);
    CheckKeys(json, {"name", "entry", "states"}, scope, "a graph");

    auto graph = std::make_shared<vFSMBehaviour>();
    graph->set_name(ReadText(json, "name", scope, false));
    auto statesIt = json.find("states");
    // An empty list is refused too, because the default entry below takes the first state.
    if (statesIt == json.end() || !statesIt->is_array() || statesIt->empty())
        scope.Fail("a graph needs a list of states");
    const Json& states = *statesIt;

    // States first, so that transitions can name any of them.
    {
        ReadScope::Enter at(scope, "states");
        std::set<std::string> names;
        for (std::size_t i = 0; i < states.size(); ++i) {
            ReadScope::Enter item(scope, i);
            std::unique_ptr<vFSMState> state = ReadNode<vFSMState>(
                states[i], scope, "state", true, {"name", "type", "fields", "actions", "transitions"});
            // Asked of the JSON, not of the node, because ReadNode has already replaced a missing
            // name with the default "State".
            if (!states[i].contains("name")) scope.Fail("a state needs a name");
            if (!names.insert(state->name).second) scope.Fail("two states are called '" + state->name + "'");
            graph->states.push_back(std::move(state));
        }
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        ReadScope::Enter at(scope, "states");
        ReadScope::Enter item(scope, i);
        // The first pass added one state per JSON entry in order, so the same index fits both
        // lists.
        vFSMState& state = *graph->states[i];
        const Json& s = states[i];
        if (auto a = s.find("actions"); a != s.end()) {
            ReadScope::Enter list(scope, "actions");
            if (!a->is_array()) scope.Fail("expected a list of actions");
            for (std::size_t k = 0; k < a->size(); ++k) {
                ReadScope::Enter one(scope, k);
                state.actions.push_back(
                    ReadNode<vStateAction>((*a)[k], scope, "action", false, {"type", "name", "fields"}));
            }
        }
        if (auto t = s.find("transitions"); t != s.end()) {
            ReadScope::Enter list(scope, "transitions");
            if (!t->is_array()) scope.Fail("expected a list of transitions");
            for (std::size_t k = 0; k < t->size(); ++k) {
                ReadScope::Enter one(scope, k);
                const Json& tj = (*t)[k];
                if (!tj.is_object()) scope.Fail("a transition is a JSON object");
                CheckKeys(tj, {"decisions", "trueState", "falseState"}, scope, "a transition");
                vStateTransition transition;
                for (const char* key : {"trueState", "falseState"}) {
                    const std::string to = ReadText(tj, key, scope, false);
                    if (to.empty()) continue;
                    // Targets can be raw pointers because the states are heap objects owned by the
                    // graph and the list is complete by now.
                    vFSMState* target = graph->FindState(to);
                    // Entered after ReadText, which enters the same key itself; doing it earlier
                    // would nest the key twice in its errors.
                    ReadScope::Enter at(scope, key);
                    if (target == nullptr) scope.Fail("no state is called '" + to + "'");
                    (std::string(key) == "trueState" ? transition.trueState : transition.falseState) = target;
                }
                if (transition.trueState == nullptr && transition.falseState == nullptr)
                    scope.Fail("a transition names a trueState or a falseState");
                if (auto d = tj.find("decisions"); d != tj.end()) {
                    ReadScope::Enter dl(scope, "decisions");
                    if (!d->is_array()) scope.Fail("expected a list of decisions");
                    for (std::size_t n = 0; n < d->size(); ++n) {
                        ReadScope::Enter dn(scope, n);
                        vStateDecisionObject object;
                        object.decision = ReadNode<vStateDecision>((*d)[n], scope, "decision", false,
                                                                   {"type", "name", "fields", "value"});
                        // A decision without a value keeps trueValue at true. With false, as for
                        // vAIIsDead in the header's example, the decision holds while Decide
                        // answers false.
                        if (auto v = (*d)[n].find("value"); v != (*d)[n].end()) {
                            ReadScope::Enter vk(scope, "value");
                            engine::reflect::FieldCodec<bool>::Read(*v, object.trueValue, scope);
                        }
                        transition.decisions.push_back(std::move(object));
                    }
                }
                state.transitions.push_back(std::move(transition));
            }
        }
    }
    const std::string entry = ReadText(json, "entry", scope, false);
    // An absent or empty entry falls back to the first state; a name that matches nothing gives
    // null and fails below.
    graph->entryState = entry.empty() ? graph->states.front().get() : graph->FindState(entry);
    if (graph->entryState == nullptr) {
        ReadScope::Enter at(scope, "entry");
        scope.Fail("no state is called '" + entry + "'");
    }
    return graph;
}

namespace {
const engine::AssetLoaderRegistration kGraphs(engine::AssetLoader::For<vFSMBehaviour>(
    ".fsm.json", [](const engine::AssetFile& f) { return vFSMBehaviour::Parse(f.text(), f.file, f.path); }));
}  // namespace
