/*
 * Resolves the other side of a contact to an object and gives checked access to the contact
 * points.
 */
#include "engine/physics/Collision.h"

#include "engine/core/Error.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace engine {

SceneObject* Collision::Object() const {
    if (engine::Rigidbody* body = rigidbody.Get()) return &body->Object();
    Collider* c = collider.Get();
    return c ? &c->Object() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // With 3 contacts, 0 to 2 pass. Checking for negatives first matters because the cast below
    // would wrap them; an empty contact list refuses every index.
    if (index < 0 || index >= ContactCount())
        throw MissingReferenceError("contact index " + std::to_string(index) + " out of range (" +
                                    std::to_string(ContactCount()) + " contacts)");
    return contacts_[static_cast<std::size_t>(index)];
}

} // namespace engine
