/*
 * Disables listeners found on other game objects in a single scan at Awake; listeners that appear
 * later are left alone.
 */
#include "core/audio/MakeFmodListenerExclusive.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/Scene.h"

namespace vessen::inline core {

VESSEN_REGISTER(MakeFmodListenerExclusive);

void MakeFmodListenerExclusive::Awake() {
    for (const Ref<AudioListener>& listener : FindObjectsOfType<AudioListener>())
        if (&listener->GetGameObject() != &GetGameObject())
            listener->SetEnabled(false);
}

}
