/*
 * Registers the components that act once as their object wakes, and switches objects off when
 * running on Android.
 */
#include "utilities/behaviours/WakeUpBehaviours.h"

#include "engine/system/SystemInfo.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(DisableOnPlay);
VESSEN_REGISTER(DisableInRelease);
VESSEN_REGISTER(HideInPlayMode);
VESSEN_REGISTER(DisableOnAndroid);
VESSEN_REGISTER(UnparentOnAwake);

void DisableOnAndroid::Awake() {
    if (Platform::IsAndroid)
        GetGameObject().SetActive(false);
}

}
