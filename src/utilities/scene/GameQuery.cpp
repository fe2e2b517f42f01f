/*
 * Goes through Object::All() and returns the first game object with exactly this name, so that
 * list's order decides between namesakes; no match throws.
 */
#include "utilities/scene/GameQuery.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(StringTag);

GameObject& GameQuery::FindOrThrow(std::string_view name, Inactive inactive) {
    for (Object* candidate : Object::All())
        if (GameObject* object = candidate->As<GameObject>())
            if (object->Name() == name && (inactive == Inactive::Include || object->IsActiveInHierarchy()))
                return *object;
    throw Error("No game object with name: {}", name);
}

}
