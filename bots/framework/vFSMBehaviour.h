#pragma once
// State-machine graphs: states hold actions, transitions hold decisions. A graph is content, shared by
// every character that runs it; its nodes keep no state of their own (what a character needs between calls
// lives on the character or on its controller).
//
// Graph files are "<path>.fsm.json" (Resources::Load<vFSMBehaviour>(path)):
//
//   { "name": "Soldier", "entry": "Patrol",
//     "states": [
//       { "name": "Patrol",
//         "actions": [ { "type": "vPatrolAction", "fields": { "patrolPvpSpeed": "Walking" } } ],
//         "transitions": [
//           { "decisions": [ { "type": "vAIHasTarget" }, { "type": "vAIIsDead", "value": false } ],
//             "trueState": "Chase" } ] },
//       { "name": "Chase", "type": "vAIChaseState", "fields": { "chaseSpeed": "Running" }, ... } ] }
//
// Node types (actions, decisions and states) are found by their registered type name and read their fields
// through the registration; a state without "type" is a plain vFSMState. A transition fires when each of
// its decisions answers its "value" (true unless given): it goes to "trueState", and otherwise, when a
// "falseState" is named, there. Transitions are tried in order after the state's update; the first that
// goes somewhere ends the step. The entry state defaults to the first. Unknown keys, types, state names and
// field values are content errors naming the file and the place.
#include <memory>
#include <string>
#include <vector>

#include "bots/framework/vAIEnums.h"
#include "engine/content/Asset.h"

class vFSMBehaviourController;

// Editor identity of a node: its category (a menu path ending in "/", or empty) and default name.
class vFSMNode {
public:
    virtual ~vFSMNode() = default;
    virtual const char* categoryName() const { return ""; }
    virtual const char* defaultName() const = 0;
    // The name the graph gives it (the default name unless the graph names it).
    std::string name;
};

class vStateAction : public vFSMNode {
public:
    // Runs at every moment of its state; each action acts on the moments it cares for.
    virtual void DoAction(vFSMBehaviourController& fsm, vFSMComponentExecutionType executionType) = 0;
};

class vStateDecision : public vFSMNode {
public:
    virtual bool Decide(vFSMBehaviourController& fsm) = 0;
};

struct vStateDecisionObject {
    std::shared_ptr<vStateDecision> decision;
    // The answer this transition needs.
    bool trueValue = true;
    bool Validate(vFSMBehaviourController& fsm) const;
};

class vFSMState;

struct vStateTransition {
    std::vector<vStateDecisionObject> decisions;
    vFSMState* trueState = nullptr;
    vFSMState* falseState = nullptr;
    // Where the transition leads now, or null to stay.
    vFSMState* TransitTo(vFSMBehaviourController& fsm) const;
};

class vFSMState : public vFSMNode {
public:
    const char* defaultName() const override { return "State"; }
    std::vector<std::shared_ptr<vStateAction>> actions;
    std::vector<vStateTransition> transitions;

    virtual void OnStateEnter(vFSMBehaviourController& fsm);
    // The update of the state: its actions, by default.
    virtual void UpdateState(vFSMBehaviourController& fsm);
    virtual void OnStateExit(vFSMBehaviourController& fsm);
    // The first transition that leads somewhere, or null.
    vFSMState* TransitTo(vFSMBehaviourController& fsm) const;

protected:
    void RunActions(vFSMBehaviourController& fsm, vFSMComponentExecutionType moment);
};

class vFSMBehaviour : public engine::Asset {
public:
    std::vector<std::unique_ptr<vFSMState>> states;
    vFSMState* entryState = nullptr;

    vFSMState* FindState(const std::string& name) const;
    // Reads a graph from its JSON; throws reflect::ContentError.
    static std::shared_ptr<vFSMBehaviour> Parse(const std::string& text, const std::string& file,
                                                const std::string& path);
};
