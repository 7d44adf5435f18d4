/*
 * Turns queued device events into a per-frame picture of touches, mouse, keys, text and named
 * axes, and answers queries about it. Driver calls only append events; nothing a game can read
 * changes until the frame-start hook runs BeginFrame, which clears last frame's edges and deltas,
 * applies the queue in order and then updates the smoothed axes. Queries read that shared state
 * straight from the runtime's InputSystem service, so answers hold steady between two frame
 * starts. With no current runtime, queries return neutral values and driver calls are dropped.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/input/internal/InputSystem.h"

namespace engine {

namespace {

int KeyIndex(KeyCode k) {
    return static_cast<int>(k);
}

bool ValidKey(KeyCode k) {
    // The end markers None and Count are both excluded, so a key that passes can index held, down
    // and up. Axis slots left at None fail here and read as not held.
    return k > KeyCode::None && k < KeyCode::Count;
}

KeyCode MouseKey(int button) {
    // The throw happens before callers look for a system, so a bad index is reported even when no
    // runtime exists. The addition below relies on the three mouse codes being consecutive.
    if (button < 0 || button > 2) throw ArgumentError("Invalid mouse button index " + std::to_string(button));
    return static_cast<KeyCode>(KeyIndex(KeyCode::Mouse0) + button);
}

// Steps by at most maxDelta and lands exactly on the target instead of overshooting: 0.2 towards 1
// by 0.25 gives 0.45, while 0.9 towards 1 by 0.25 gives 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

InputSystem* Sys() {
    return InputSystem::Current();
}

}  // namespace

InputSystem::InputSystem() {
    axes = Input::DefaultAxes();
    smoothed.assign(axes.size(), 0.0f);
    if (Runtime* rt = Runtime::Current()) {
        // The hook captures this, so the destructor must take it out before the object goes away.
        // Unscaled time keeps axis smoothing independent of the game's time scale.
        hook_ = rt->AddPhaseHook(FramePhase::FrameStart, [this] { BeginFrame(Time::unscaledDeltaTime()); });
    }
}

InputSystem::~InputSystem() {
    // A zero hook_ means nothing was registered, and without a current runtime there is nothing to
    // remove it from.
    if (Runtime* rt = Runtime::Current(); rt != nullptr && hook_ != 0) rt->RemovePhaseHook(hook_);
}

void Input::Start() {
    // The pointer is discarded on purpose: fetching the service is the point, since the system's
    // constructor registers the frame hook.
    InputSystem::Current();
}

InputSystem* InputSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr ? nullptr : &rt->Service<InputSystem>();
}

// Queues ends for whatever is still down instead of clearing the state at once, so the next
// BeginFrame reports Canceled touches and key-up edges as for ordinary input.
void InputSystem::ReleaseAll() {
    // Events still waiting are dropped first, or a queued press or touch could take effect after
    // the release.
    pending_.clear();
    for (const Touch& t : touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            pending_.push_back(Event{Event::Kind::TouchCancel, t.fingerId, {}, KeyCode::None, {}});
    for (int k = 1; k < kKeyCount; ++k)
        if (held[k]) pending_.push_back(Event{Event::Kind::KeyRelease, 0, {}, static_cast<KeyCode>(k), {}});
}

// Edges and deltas describe one frame only, so they are reset before new events are applied. Held
// keys and the mouse position carry over.
void InputSystem::BeginFrame(float dt) {
    down.fill(false);
    up.fill(false);
    mouseDelta = Vector2::zero;
    scrollDelta = Vector2::zero;
    typed.clear();
    // A finished touch stays listed for the frame in which it ended, so that games can see its
    // last phase, and is removed here at the start of the next.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        // Surviving touches count as still until a move in this batch says otherwise.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
        t.deltaTime += dt;
    }

    // One phase change per finger (and one press or release per key) per frame; the rest waits.
    std::vector<Event> batch;
    // Taking the queue out lets deferred events be pushed into pending_ while the batch is being
    // walked. They keep their order and stand ahead of anything queued later.
    batch.swap(pending_);
    std::unordered_set<int> lockedFingers;
    std::unordered_set<int> lockedKeys;
    for (Event& e : batch) {
        switch (e.kind) {
            case Event::Kind::TouchBegin:
            case Event::Kind::TouchMove:
            case Event::Kind::TouchEnd:
            case Event::Kind::TouchCancel:
                // Once a finger is locked, its later events wait too, moves included, so none
                // overtakes a deferred one.
                if (lockedFingers.contains(e.finger)) {
                    pending_.push_back(std::move(e));
                    continue;
                }
                // Moves do not lock, so several in one frame add up and an end can follow them. An
                // event that changed nothing does not lock either.
                if (Apply(e) && e.kind != Event::Kind::TouchMove) lockedFingers.insert(e.finger);
                continue;
            case Event::Kind::KeyPress:
            case Event::Kind::KeyRelease:
                if (lockedKeys.contains(KeyIndex(e.key))) {
                    pending_.push_back(std::move(e));
                    continue;
                }
                // A quick tap still shows: with press and release of one key queued together, this
                // frame has down and held set, and the release waits to set up in the next.
                if (Apply(e)) lockedKeys.insert(KeyIndex(e.key));
                continue;
            default:
                break;
        }
        // Mouse moves, scrolling and text are not held back; they accumulate over the whole batch.
        Apply(e);
    }
    // Must follow the events, so that the axes react to keys pressed in this same frame.
    UpdateAxes(dt);
}

// Returns whether the event changed anything, which BeginFrame uses to decide on locking. Repeated
// presses, releases of keys that are up and events for unknown fingers return false.
bool InputSystem::Apply(const Event& e) {
    // Skips finished touches, which remain listed until the next frame, so an id in reuse finds
    // only its live touch.
    auto find = [this](int finger) {
        return std::find_if(touches.begin(), touches.end(), [finger](const Touch& t) {
            return t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
    };
    switch (e.kind) {
        case Event::Kind::TouchBegin: {
            Touch t;
            t.fingerId = e.finger;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            touches.push_back(t);
            return true;
        }
        case Event::Kind::TouchMove: {
            auto it = find(e.finger);
            if (it == touches.end()) return false;
            const Vector2 delta = e.position - it->position;
            // A move to the same spot is ignored, leaving the touch Stationary.
            if (delta.sqrMagnitude() == 0.0f) return false;
            it->deltaPosition += delta;
            it->position = e.position;
            it->deltaTime = 0.0f;
            // Only Stationary is replaced, so a touch in its Began frame keeps that phase.
            if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            return true;
        }
        case Event::Kind::TouchEnd:
        case Event::Kind::TouchCancel: {
            auto it = find(e.finger);
            if (it == touches.end()) return false;
            // An end without a position leaves the touch at its last known place, rather than
            // jumping to the event's default position.
            if (e.hasPosition) {
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
            }
            it->phase = e.kind == Event::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case Event::Kind::MouseMove:
            // The first position ever reported gives no delta, since there is no earlier one to
            // measure from. Later moves in one frame sum up.
            if (mousePresent) mouseDelta += e.position - mousePosition;
            mousePosition = e.position;
            mousePresent = true;
            return true;
        case Event::Kind::Scroll:
            // Scroll events carry their delta in the position field.
            scrollDelta += e.position;
            return true;
        case Event::Kind::KeyPress:
            if (!ValidKey(e.key) || held[KeyIndex(e.key)]) return false;
            held[KeyIndex(e.key)] = true;
            down[KeyIndex(e.key)] = true;
            return true;
        case Event::Kind::KeyRelease:
            if (!ValidKey(e.key) || !held[KeyIndex(e.key)]) return false;
            held[KeyIndex(e.key)] = false;
            up[KeyIndex(e.key)] = true;
            return true;
        case Event::Kind::Text:
            typed += e.text;
            return true;
    }
    return false;
}

void InputSystem::UpdateAxes(float dt) {
    // Values pair with axes by index, so the sizes are matched first in case the list has changed
    // length; new entries start at zero.
    smoothed.resize(axes.size(), 0.0f);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const InputAxis& a = axes[i];
        // Mouse axes are read directly from the frame's deltas in ReadAxis and need no smoothing.
        if (a.type != InputAxis::Type::KeyOrMouseButton) continue;
        auto isHeld = [this](KeyCode k) { return ValidKey(k) && held[KeyIndex(k)]; };
        // Opposite keys held together cancel to 0, and the axis then falls back at its gravity
        // rate.
        const float target = (isHeld(a.positiveButton) || isHeld(a.altPositiveButton) ? 1.0f : 0.0f) -
                             (isHeld(a.negativeButton) || isHeld(a.altNegativeButton) ? 1.0f : 0.0f);
        float& v = smoothed[i];
        if (target != 0.0f) {
            // With snap, reversing starts from the centre: at -0.4 with target 1 the product is
            // negative, so the value becomes 0 before moving up.
            if (a.snap && v * target < 0.0f) v = 0.0f;
            v = MoveTowards(v, target, a.sensitivity * dt);
        } else {
            v = MoveTowards(v, 0.0f, a.gravity * dt);
        }
    }
}

// ---- Input ----

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    // The list is a copy filtered by multiTouch, so the index is checked against what touchCount
    // reports.
    const std::vector<Touch> all = touches();
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw OutOfRangeError("Index out of bounds: touch " + std::to_string(index) + " of " +
                              std::to_string(all.size()));
    return all[static_cast<std::size_t>(index)];
}

std::vector<Touch> Input::touches() {
    InputSystem* s = Sys();
    if (s == nullptr || s->touches.empty()) return {};
    // With multi-touch off the other fingers are still tracked, and only the oldest listed touch
    // is shown.
    if (!s->multiTouch) return {s->touches.front()};
    return s->touches;
}

bool Input::touchSupported() {
    return true;
}
bool Input::multiTouchEnabled() {
    InputSystem* s = Sys();
    return s == nullptr || s->multiTouch;
}
void Input::set_multiTouchEnabled(bool on) {
    if (InputSystem* s = Sys()) s->multiTouch = on;
}

bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}
Vector3 Input::mousePosition() {
    InputSystem* s = Sys();
    return s == nullptr ? Vector3::zero : Vector3(s->mousePosition);
}
Vector2 Input::mouseScrollDelta() {
    InputSystem* s = Sys();
    return s == nullptr ? Vector2::zero : s->scrollDelta;
}
bool Input::mousePresent() {
    InputSystem* s = Sys();
    return s != nullptr && s->mousePresent;
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = Sys();
    return s != nullptr && ValidKey(key) && s->held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = Sys();
    return s != nullptr && ValidKey(key) && s->down[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = Sys();
    return s != nullptr && ValidKey(key) && s->up[KeyIndex(key)];
}
bool Input::anyKey() {
    InputSystem* s = Sys();
    return s != nullptr && std::any_of(s->held.begin(), s->held.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    InputSystem* s = Sys();
    return s != nullptr && std::any_of(s->down.begin(), s->down.end(), [](bool b) { return b; });
}
// The reference is to the live text, which the next BeginFrame clears; copy it to keep it longer.
const std::string& Input::inputString() {
    static const std::string empty;
    InputSystem* s = Sys();
    return s == nullptr ? empty : s->typed;
}

namespace {

// Several axes may share a name, and f runs for each one with its index into smoothed. A name with
// no match throws.
template <class F>
void ForEachNamed(InputSystem& s, std::string_view name, F f) {
    bool found = false;
    for (std::size_t i = 0; i < s.axes.size(); ++i) {
        if (s.axes[i].name != name) continue;
        found = true;
        f(s.axes[i], i);
    }
    if (!found) throw ArgumentError("Input axis '" + std::string(name) + "' is not set up");
}

float ReadAxis(std::string_view name, bool raw) {
    InputSystem* s = Sys();
    if (s == nullptr) return 0.0f;
    float best = 0.0f;
    ForEachNamed(*s, name, [&](const InputAxis& a, std::size_t i) {
        float v = 0.0f;
        if (a.type == InputAxis::Type::MouseMovement) {
            const float d = a.axis == InputAxis::MouseAxis::X   ? s->mouseDelta.x
                            : a.axis == InputAxis::MouseAxis::Y ? s->mouseDelta.y
                                                                : s->scrollDelta.y;
            // Mouse values are already per-frame amounts, so they are not scaled by time, and raw
            // makes no difference to them.
            v = d * a.sensitivity;
        } else if (raw) {
            auto isHeld = [s](KeyCode k) { return ValidKey(k) && s->held[KeyIndex(k)]; };
            v = (isHeld(a.positiveButton) || isHeld(a.altPositiveButton) ? 1.0f : 0.0f) -
                (isHeld(a.negativeButton) || isHeld(a.altNegativeButton) ? 1.0f : 0.0f);
        } else {
            // An axis added since the last update may have no smoothed value yet and reads as 0.
            v = i < s->smoothed.size() ? s->smoothed[i] : 0.0f;
            // The dead zone applies to the smoothed value only; the stored one keeps moving
            // underneath.
            if (std::fabs(v) < a.dead) v = 0.0f;
        }
        if (a.invert) v = -v;
        if (std::fabs(v) > std::fabs(best)) best = v;
    });
    return best;
}

// pick chooses which key array to consult. Negative keys count as well as positive ones, and one
// match on any axis of that name is enough.
template <class Pick>
bool ReadButton(std::string_view name, Pick pick) {
    InputSystem* s = Sys();
    if (s == nullptr) return false;
    bool any = false;
    ForEachNamed(*s, name, [&](const InputAxis& a, std::size_t) {
        for (KeyCode k : {a.positiveButton, a.negativeButton, a.altPositiveButton, a.altNegativeButton})
            if (ValidKey(k) && pick(*s, KeyIndex(k))) any = true;
    });
    return any;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    return ReadAxis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
    return ReadAxis(name, true);
}
bool Input::GetButton(std::string_view name) {
    return ReadButton(name, [](InputSystem& s, int k) { return s.held[k]; });
}
bool Input::GetButtonDown(std::string_view name) {
    return ReadButton(name, [](InputSystem& s, int k) { return s.down[k]; });
}
bool Input::GetButtonUp(std::string_view name) {
    return ReadButton(name, [](InputSystem& s, int k) { return s.up[k]; });
}

const std::vector<InputAxis>& Input::axes() {
    static const std::vector<InputAxis> defaults = DefaultAxes();
    InputSystem* s = Sys();
    return s == nullptr ? defaults : s->axes;
}

void Input::SetAxes(std::vector<InputAxis> axes) {
    InputSystem* s = Sys();
    if (s == nullptr) return;
    s->axes = std::move(axes);
    // Old values belong to the old list by index, so they are zeroed rather than carried over to
    // unrelated axes.
    s->smoothed.assign(s->axes.size(), 0.0f);
}

std::vector<InputAxis> Input::DefaultAxes() {
    // Rates, dead zone and snap keep the InputAxis defaults here.
    auto keys = [](std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
        InputAxis a;
        a.name = std::move(name);
        a.negativeButton = neg;
        a.positiveButton = pos;
        a.altNegativeButton = altNeg;
        a.altPositiveButton = altPos;
        return a;
    };
    auto button = [](std::string name, KeyCode pos, KeyCode altPos) {
        InputAxis a;
        a.name = std::move(name);
        a.positiveButton = pos;
        a.altPositiveButton = altPos;
        // Rates this high make the axis act as a switch: at 0.016 s a step is 16, far beyond the
        // full range of 1, so it arrives within one frame.
        a.gravity = 1000.0f;
        a.sensitivity = 1000.0f;
        return a;
    };
    auto mouse = [](std::string name, InputAxis::MouseAxis axis) {
        InputAxis a;
        a.name = std::move(name);
        a.type = InputAxis::Type::MouseMovement;
        a.axis = axis;
        // A mouse movement of 20 in a frame reads as 2, so these axes are not limited to the range
        // -1 to 1.
        a.sensitivity = 0.1f;
        a.gravity = 0.0f;
        a.dead = 0.0f;
        a.snap = false;
        return a;
    };
    return {
        keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D),
        keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W),
        button("Fire1", KeyCode::LeftControl, KeyCode::Mouse0),
        button("Fire2", KeyCode::LeftAlt, KeyCode::Mouse1),
        button("Fire3", KeyCode::LeftShift, KeyCode::Mouse2),
        button("Jump", KeyCode::Space, KeyCode::None),
        button("Submit", KeyCode::Return, KeyCode::Space),
        button("Cancel", KeyCode::Escape, KeyCode::None),
        mouse("Mouse X", InputAxis::MouseAxis::X),
        mouse("Mouse Y", InputAxis::MouseAxis::Y),
        mouse("Mouse ScrollWheel", InputAxis::MouseAxis::ScrollWheel),
    };
}

void Input::ResetInputAxes() {
    // Held keys are left alone, so a key still down builds its axis up again from 0 at the next
    // frame, and GetAxisRaw is unaffected.
    if (InputSystem* s = Sys()) std::fill(s->smoothed.begin(), s->smoothed.end(), 0.0f);
}

// ---- Cursor ----

CursorLockMode Cursor::lockState() {
    InputSystem* s = Sys();
    return s == nullptr ? CursorLockMode::None : s->lockState;
}
void Cursor::set_lockState(CursorLockMode mode) {
    if (InputSystem* s = Sys()) s->lockState = mode;
}
bool Cursor::visible() {
    InputSystem* s = Sys();
    return s == nullptr || s->cursorVisible;
}
void Cursor::set_visible(bool visible) {
    if (InputSystem* s = Sys()) s->cursorVisible = visible;
}

// ---- InputDriver ----

namespace {
void Push(InputSystem::Event e) {
    if (InputSystem* s = Sys()) s->Queue(std::move(e));
}
using K = InputSystem::Event::Kind;
}  // namespace

void InputDriver::BeginTouch(int fingerId, const Vector2& position) {
    // A finger that is still down when this is applied ends first; the end is a no-op otherwise.
    Push({K::TouchEnd, fingerId, {}, KeyCode::None, {}});
    // When the end did apply, it locks the finger and this begin waits a frame, so the game sees
    // Ended and then Began rather than losing one of them.
    Push({K::TouchBegin, fingerId, position, KeyCode::None, {}});
}
void InputDriver::MoveTouch(int fingerId, const Vector2& position) {
    Push({K::TouchMove, fingerId, position, KeyCode::None, {}});
}
void InputDriver::EndTouch(int fingerId, const Vector2& position) {
    // The last value marks the position as real, so the touch moves there before it ends.
    Push({K::TouchEnd, fingerId, position, KeyCode::None, {}, true});
}
void InputDriver::EndTouch(int fingerId) {
    Push({K::TouchEnd, fingerId, {}, KeyCode::None, {}});
}
void InputDriver::CancelTouch(int fingerId) {
    Push({K::TouchCancel, fingerId, {}, KeyCode::None, {}});
}
void InputDriver::SetMousePosition(const Vector2& position) {
    Push({K::MouseMove, 0, position, KeyCode::None, {}});
}
void InputDriver::PressMouseButton(int button) {
    Push({K::KeyPress, 0, {}, MouseKey(button), {}});
}
void InputDriver::ReleaseMouseButton(int button) {
    Push({K::KeyRelease, 0, {}, MouseKey(button), {}});
}
void InputDriver::Scroll(const Vector2& delta) {
    Push({K::Scroll, 0, delta, KeyCode::None, {}});
}
void InputDriver::PressKey(KeyCode key) {
    Push({K::KeyPress, 0, {}, key, {}});
}
void InputDriver::ReleaseKey(KeyCode key) {
    Push({K::KeyRelease, 0, {}, key, {}});
}
void InputDriver::TypeText(const std::string& utf8) {
    Push({K::Text, 0, {}, KeyCode::None, utf8});
}
void InputDriver::ReleaseAll() {
    // Acts on the queue at once instead of being queued itself, since it has to discard what is
    // already waiting; the releases appear at the next frame start.
    if (InputSystem* s = Sys()) s->ReleaseAll();
}

}  // namespace engine
