#include "engine/xr/openxr/OpenXRProfiles.h"

#include "engine/xr/openxr/OpenXRCalls.h"

namespace vessen::inline engine {

std::vector<OpenXRProfile> OpenXRProfiles() {
    using enum HandAction;
    const OpenXRProfile::Binding pose{Pose, "input/aim/pose"}, rumble{Rumble, "output/haptic"};
    return {
        {"/interaction_profiles/oculus/touch_controller",
         Layouts::OculusTouchController,
         {openxr::InterfaceName, "", "Oculus", "Oculus Touch Controller"},
         {pose,
          rumble,
          {Stick, "input/thumbstick"},
          {Trigger, "input/trigger/value"},
          {Grip, "input/squeeze/value"},
          {Primary, "input/x/click", "input/a/click"},
          {Secondary, "input/y/click", "input/b/click"},
          {StickClick, "input/thumbstick/click"},
          {Menu, "input/menu/click", ""},
          {PrimaryTouched, "input/x/touch", "input/a/touch"},
          {TriggerTouched, "input/trigger/touch"}}},
        {"/interaction_profiles/valve/index_controller",
         Layouts::ValveIndexController,
         {openxr::InterfaceName, "", "Valve", "Index Controller"},
         {pose,
          rumble,
          {Stick, "input/thumbstick"},
          {Trigger, "input/trigger/value"},
          {Grip, "input/squeeze/value"},
          {Primary, "input/a/click"},
          {Secondary, "input/b/click"},
          {StickClick, "input/thumbstick/click"},
          // Runtimes keep the system button for their own menu; the pad, which the game has no other use for, is free.
          {Menu, "input/trackpad/force"},
          {PrimaryTouched, "input/a/touch"},
          {TriggerTouched, "input/trigger/touch"}}},
        {"/interaction_profiles/htc/vive_controller",
         Layouts::HtcViveController,
         {openxr::InterfaceName, "", "HTC", "HTC Vive Controller"},
         {pose,
          rumble,
          {Stick, "input/trackpad"},
          {Trigger, "input/trigger/value"},
          {Grip, "input/squeeze/click"},
          {Primary, "input/trackpad/click"},
          {Secondary, "input/menu/click"},
          {StickClick, "input/trackpad/click"},
          // Runtimes keep the system button for their own menu. The left menu button is also the menu, as on a Touch.
          {Menu, "input/menu/click", ""}}},
        // It has two buttons: one both grabs and uses.
        {"/interaction_profiles/khr/simple_controller",
         Layouts::SimpleController,
         {openxr::InterfaceName, "", "", "Simple Controller"},
         {pose, rumble, {Trigger, "input/select/click"}, {Grip, "input/select/click"}, {Primary, "input/menu/click"}}}};
}

}
