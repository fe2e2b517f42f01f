/*
 * Emits InputFocusChanged first on each focus report, then CancelInteractions if focus is gone, so
 * a pause, which arrives as lost focus, cancels too.
 */
#include "core/harness/HandleAppPause.h"

namespace vessen::inline core {

VESSEN_REGISTER(HandleAppPause);

void HandleAppPause::Describe(TypeInfo<HandleAppPause>& type) {
    type.Field("InputFocusChanged", &HandleAppPause::InputFocusChanged)
        .Field("CancelInteractions", &HandleAppPause::CancelInteractions);
}

void HandleAppPause::OnApplicationFocus(bool focused) {
    InputFocusChanged.Emit(focused);
    if (!focused)
        CancelInteractions.Emit();
}

}
