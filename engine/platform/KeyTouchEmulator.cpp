/*
 * Turns key presses and mouse movement into synthetic touches sent through InputDriver, one finger
 * per binding. Key events update the held flags in state_, and the change between no key held and
 * some key held puts a button's finger down or lifts it. Entries of state_ match those of table_
 * by index, and so do finger numbers, so the table is only replaced after every finger is up.
 * Widgets are looked up by name when a finger goes down, which lets them come and go with the
 * scene.
 */
#include "engine/platform/KeyTouchEmulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The key's place in the binding's keys, or -1.
int KeyIndex(const TouchControlBinding& b, KeyCode key) {
    const auto k = std::find(b.keys.begin(), b.keys.end(), key);
    return k == b.keys.end() ? -1 : static_cast<int>(k - b.keys.begin());
}

bool IsMouseKey(KeyCode k) {
    return k == KeyCode::Mouse0 || k == KeyCode::Mouse1 || k == KeyCode::Mouse2;
}

std::string KeyLabel(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0:
            return "Left button";
        case KeyCode::Mouse1:
            return "Right button";
        case KeyCode::Mouse2:
            return "Middle button";
        default:
            break;
    }
    std::string name(KeyName(k));
    // The cast to unsigned char matters: toupper is undefined for negative char values.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
}  // namespace

std::string DescribeKeys(const TouchControlBinding& b) {
    if (b.kind == TouchControlKind::LookPad) return "Mouse (right button held, or pointer captured)";
    std::string out;
    // A stick's keys work together and read as a group; other kinds list alternatives, as in "Left
    // button / Right button".
    const char* sep = b.kind == TouchControlKind::Stick ? " " : " / ";
    for (KeyCode k : b.keys) {
        if (!out.empty()) out += sep;
        out += KeyLabel(k);
    }
    return out;
}

// The first active match with a RectTransform wins, and objects of the same name without one are
// passed over. The outputs are untouched on failure.
bool FindControlCentre(const std::string& objectName, Vector2& centre, Vector2& size) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return false;
    for (SceneObject* obj : rt->world().Objects()) {
        if (obj->name() != objectName || !obj->activeInHierarchy()) continue;
        auto* rect = dynamic_cast<RectTransform*>(obj->transform());
        if (rect == nullptr) continue;
        const Rect r = rect->worldRect();
        centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        size = {r.width, r.height};
        return true;
    }
    return false;
}

KeyTouchEmulator::KeyTouchEmulator(std::vector<TouchControlBinding> table) {
    SetTable(std::move(table));
}

void KeyTouchEmulator::SetTable(std::vector<TouchControlBinding> table) {
    // Must come first, while state_ still describes the old bindings; otherwise fingers already
    // down would never be lifted.
    ReleaseAll();
    table_ = std::move(table);
    state_.assign(table_.size(), State{});
    for (std::size_t i = 0; i < table_.size(); ++i) state_[i].held.assign(table_[i].keys.size(), false);
    rings_.clear();
}

bool KeyTouchEmulator::pointerCaptured() const {
    return Cursor::lockState() == CursorLockMode::Locked;
}

bool KeyTouchEmulator::KeyCounts(KeyCode key) const {
    return !IsMouseKey(key) || pointerCaptured();
}

// Rings are matched by their whole list of controls, so a next and a previous binding share one
// place. A new ring starts at 0, so a first step of +1 presses the second widget. The reference
// holds only until another ring is added.
int& KeyTouchEmulator::RingPlace(const std::vector<std::string>& ring) {
    for (auto& [controls, place] : rings_)
        if (controls == ring) return place;
    rings_.emplace_back(ring, 0);
    return rings_.back().second;
}

// When the widget is not found, the finger stays up and `down` stays false, which callers can
// test.
void KeyTouchEmulator::Press(std::size_t i, const std::string& control) {
    Vector2 centre, size;
    if (!FindControlCentre(control, centre, size)) return;
    State& s = state_[i];
    s.down = true;
    s.at = s.origin = centre;
    InputDriver::BeginTouch(Finger(i), centre);
}

// Does nothing for a finger that is not down, so callers need not check.
void KeyTouchEmulator::Lift(std::size_t i) {
    State& s = state_[i];
    if (!s.down) return;
    s.down = false;
    InputDriver::EndTouch(Finger(i), s.at);
}

void KeyTouchEmulator::UpdateStick(std::size_t i) {
    const TouchControlBinding& b = table_[i];
    State& s = state_[i];
    // A binding with fewer than four keys is allowed; the missing directions count as not held.
    auto held = [&](std::size_t k) { return k < s.held.size() && s.held[k]; };
    const Vector2 dir{(held(3) ? 1.0f : 0.0f) - (held(1) ? 1.0f : 0.0f),
                      (held(0) ? 1.0f : 0.0f) - (held(2) ? 1.0f : 0.0f)};
    // Opposite keys cancel, so holding left and right alone lifts the finger as if nothing were
    // held.
    if (dir.x == 0 && dir.y == 0) {
        Lift(i);
        return;
    }
    if (!s.down) {
        if (b.controls.empty()) return;
        Press(i, b.controls[0]);
        if (!s.down) return;
    }
    // Measured from the origin, not from the last position, so repeated updates do not add up. Up
    // and right with a reach of 100 put the finger at the origin plus (100, 100).
    s.at = s.origin + dir * stickReach;
    InputDriver::MoveTouch(Finger(i), s.at);
}

bool KeyTouchEmulator::LookActive() const {
    return pointerCaptured() || rightHeld_;
}

bool KeyTouchEmulator::KeyDown(KeyCode key) {
    // Noted before the KeyCounts test, which turns away mouse buttons while the pointer is free;
    // looking with the right button depends on it.
    if (key == KeyCode::Mouse1 && !pointerCaptured()) rightHeld_ = true;
    if (!KeyCounts(key)) return false;
    bool used = false;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const TouchControlBinding& b = table_[i];
        State& s = state_[i];
        const int ki = KeyIndex(b, key);
        if (ki < 0) continue;
        // Taken before this key's flag is set, so a second key of the same binding does not press
        // again.
        const bool wasHeld = std::any_of(s.held.begin(), s.held.end(), [](bool h) { return h; });
        if (s.held[static_cast<std::size_t>(ki)]) continue;  // key repeat
        s.held[static_cast<std::size_t>(ki)] = true;
        used = true;
        switch (b.kind) {
            case TouchControlKind::Button:
                if (!wasHeld && !b.controls.empty()) {
                    Press(i, b.controls[0]);
                    // Pressing a widget directly moves any ring that contains it, so the next
                    // cycle step goes on from there.
                    for (auto& [ring, place] : rings_) {
                        auto at = std::find(ring.begin(), ring.end(), b.controls[0]);
                        if (at != ring.end()) place = static_cast<int>(at - ring.begin());
                    }
                }
                break;
            case TouchControlKind::Cycle:
                if (!wasHeld && !b.controls.empty()) {
                    int& place = RingPlace(b.controls);
                    const int n = static_cast<int>(b.controls.size());
                    // The second modulo keeps the place in range for negative steps: with three
                    // widgets, place 0 and step -1 give (-1 + 3) % 3 = 2, and place 2 with step +1
                    // gives 0.
                    place = ((place + b.step) % n + n) % n;
                    Press(i, b.controls[static_cast<std::size_t>(place)]);
                }
                break;
            case TouchControlKind::Stick:
                UpdateStick(i);
                break;
            case TouchControlKind::Capture:
                if (!wasHeld) {
                    const bool capture = !pointerCaptured();
                    Cursor::set_lockState(capture ? CursorLockMode::Locked : CursorLockMode::None);
                    Cursor::set_visible(!capture);
                    // Ending the capture stops the look unless the right button is held, so look
                    // fingers must not stay down.
                    if (!LookActive())
                        for (std::size_t j = 0; j < table_.size(); ++j)
                            if (table_[j].kind == TouchControlKind::LookPad) Lift(j);
                }
                break;
            case TouchControlKind::LookPad:
                break;
        }
    }
    return used;
}

bool KeyTouchEmulator::KeyUp(KeyCode key) {
    if (key == KeyCode::Mouse1) {
        rightHeld_ = false;
        if (!LookActive())
            for (std::size_t j = 0; j < table_.size(); ++j)
                if (table_[j].kind == TouchControlKind::LookPad) Lift(j);
    }
    bool used = false;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const TouchControlBinding& b = table_[i];
        State& s = state_[i];
        const int ki = KeyIndex(b, key);
        if (ki < 0) continue;
        // A release whose press was never counted is ignored. KeyCounts is not asked here, so a
        // mouse button pressed under capture is still released after the capture ends.
        if (!s.held[static_cast<std::size_t>(ki)]) continue;
        s.held[static_cast<std::size_t>(ki)] = false;
        used = true;
        const bool anyHeld = std::any_of(s.held.begin(), s.held.end(), [](bool h) { return h; });
        // A stick is worked out anew on each release, since the keys still held may point
        // elsewhere; other kinds wait for their last key.
        if (b.kind == TouchControlKind::Stick)
            UpdateStick(i);
        else if (!anyHeld && (b.kind == TouchControlKind::Button || b.kind == TouchControlKind::Cycle))
            Lift(i);
    }
    return used;
}

void KeyTouchEmulator::MouseMoved(const Vector2& delta) {
    if (!LookActive() || (delta.x == 0 && delta.y == 0)) return;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const TouchControlBinding& b = table_[i];
        if (b.kind != TouchControlKind::LookPad || b.controls.empty()) continue;
        State& s = state_[i];
        Vector2 centre, size;
        if (!FindControlCentre(b.controls[0], centre, size)) {
            Lift(i);
            continue;
        }
        // A new finger starts at the centre and then takes this same delta, so the first movement
        // is not lost.
        if (!s.down) Press(i, b.controls[0]);
        s.at += delta;
        InputDriver::MoveTouch(Finger(i), s.at);
        const Vector2 strayed = s.at - s.origin;
        // On a pad 400 wide the finger lifts once it is more than 100 from the centre; the next
        // movement puts it down at the centre again, so a look can go on without end.
        if (std::abs(strayed.x) > size.x * 0.25f || std::abs(strayed.y) > size.y * 0.25f) Lift(i);
    }
}

void KeyTouchEmulator::ReleaseAll() {
    for (std::size_t i = 0; i < state_.size(); ++i) {
        Lift(i);
        // Clearing the flags makes later releases of these keys count for nothing.
        std::fill(state_[i].held.begin(), state_[i].held.end(), false);
    }
    rightHeld_ = false;
}

}  // namespace engine
