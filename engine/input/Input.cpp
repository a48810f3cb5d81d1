/*
 * Answers static input queries for game code from the InputSystem of the current world. The system
 * is looked up again on each call, so no pointer outlives a change of world; without one, reads
 * give a neutral value, except GetTouch, which throws. Named buttons go through the kButtons table
 * to the key queries, while named axes are matched by string in GetAxisRaw.
 */
#include "engine/input/Input.h"

#include "engine/World.h"
#include "engine/core/Error.h"
#include "engine/input/InputSystem.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Null when no world is current, so test the result before using it.
const InputSystem* System() {
    World* w = World::TryCurrent();
    return w ? &w->System<InputSystem>() : nullptr;
}

// One named button and the keys that trigger it; a secondary of KeyCode::None means there is only
// one key.
struct ButtonKeys {
    std::string_view name;
    KeyCode primary;
    KeyCode secondary;
};
constexpr ButtonKeys kButtons[] = {
    {"Fire1", KeyCode::Mouse0, KeyCode::LeftControl}, {"Fire2", KeyCode::Mouse1, KeyCode::LeftAlt},
    {"Fire3", KeyCode::Mouse2, KeyCode::LeftShift},   {"Jump", KeyCode::Space, KeyCode::None},
    {"Submit", KeyCode::Return, KeyCode::None},       {"Cancel", KeyCode::Escape, KeyCode::None},
};

// The comparison is exact, so "jump" does not find "Jump". The returned reference stays valid
// because kButtons has static storage.
const ButtonKeys& Button(std::string_view name) {
    for (const ButtonKeys& b : kButtons)
        if (b.name == name) return b;
    throw NotFoundError("Input Button " + std::string(name) + " is not setup.");
}

template <class Test>
bool AnyOf(const ButtonKeys& b, Test test) {
    return test(b.primary) || (b.secondary != KeyCode::None && test(b.secondary));
}

// Each side counts once however many of its keys are held: LeftArrow with A gives -1, and adding D
// gives -1 + 1 = 0.
float KeyAxis(const InputSystem& s, std::initializer_list<KeyCode> negative,
              std::initializer_list<KeyCode> positive) {
    float v = 0.0f;
    for (KeyCode k : negative)
        if (s.IsHeld(k)) {
            v -= 1.0f;
            break;
        }
    for (KeyCode k : positive)
        if (s.IsHeld(k)) {
            v += 1.0f;
            break;
        }
    return v;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = System();
    return s && s->IsHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = System();
    return s && s->WentDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = System();
    return s && s->WentUp(key);
}

bool Input::AnyKey() {
    const InputSystem* s = System();
    return s && s->AnyHeld();
}

bool Input::AnyKeyDown() {
    const InputSystem* s = System();
    return s && s->AnyWentDown();
}

// MouseKey clamps the number to 0..6, so button 9 reads as button 6.
bool Input::GetMouseButton(int button) {
    return GetKey(InputSystem::MouseKey(button));
}

bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(InputSystem::MouseKey(button));
}

bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(InputSystem::MouseKey(button));
}

Vector3 Input::MousePosition() {
    const InputSystem* s = System();
    return s ? s->MousePosition() : Vector3();
}

Vector2 Input::MouseScrollDelta() {
    const InputSystem* s = System();
    return s ? s->ScrollDelta() : Vector2();
}

// Names are matched even when there is no system, so an unknown axis throws with or without a
// world. Mouse axes are not limited to -1..1: a movement of 30 pixels gives 30 * 0.1 = 3.
float Input::GetAxisRaw(std::string_view name) {
    const InputSystem* s = System();
    if (name == "Mouse X") return s ? s->MouseDelta().x * 0.1f : 0.0f;
    if (name == "Mouse Y") return s ? s->MouseDelta().y * 0.1f : 0.0f;
    if (name == "Mouse ScrollWheel") return s ? s->ScrollDelta().y * 0.1f : 0.0f;
    if (name == "Horizontal")
        return s ? KeyAxis(*s, {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}) : 0.0f;
    if (name == "Vertical")
        return s ? KeyAxis(*s, {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}) : 0.0f;
    throw NotFoundError("Input Axis " + std::string(name) + " is not setup.");
}

// No smoothing is applied, so the key axes jump straight between -1, 0 and 1.
float Input::GetAxis(std::string_view name) {
    return GetAxisRaw(name);
}

bool Input::GetButton(std::string_view name) {
    return AnyOf(Button(name), [](KeyCode k) { return GetKey(k); });
}

bool Input::GetButtonDown(std::string_view name) {
    return AnyOf(Button(name), [](KeyCode k) { return GetKeyDown(k); });
}

// True when either key goes up, even if the other is still held, so GetButton can be true at the
// same moment.
bool Input::GetButtonUp(std::string_view name) {
    return AnyOf(Button(name), [](KeyCode k) { return GetKeyUp(k); });
}

int Input::TouchCount() {
    const InputSystem* s = System();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* s = System();
    // Without a world there are no touches, so every index is out of range, 0 included.
    if (!s || index < 0 || index >= static_cast<int>(s->Touches().size()))
        throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " out of bounds");
    return s->Touches()[index];
}

// Returns a copy, so a list the caller holds does not change on the next frame.
std::vector<Touch> Input::Touches() {
    const InputSystem* s = System();
    return s ? s->Touches() : std::vector<Touch>{};
}

CursorLockMode Cursor::LockState() {
    const InputSystem* input = System();
    return input ? input->CursorLock() : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
    if (World* w = World::TryCurrent()) w->System<InputSystem>().SetCursorLock(mode);
}

} // namespace engine
