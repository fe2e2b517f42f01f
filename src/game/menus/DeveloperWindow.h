#pragma once

#include "engine/system/Log.h"
#include "game/economy/ResourceFlavor.h"
#include "utilities/general/Window.h"

namespace vessen::inline engine {
class TextBlock;
class UiDropdown;
class UiImage;
class VectorSprite;
}

namespace vessen::inline core {
class PlayerRig;
class XRRigInputState;
}

namespace vessen::inline game {

/// A panel for developers in the headset: the latest log lines, where the profile lives, saving and reloading, free
/// resources and seeds, a jump to any room, and switches for the developer tools.
class DeveloperWindow final : public Component {
public:
    struct ConsoleLine {
        Ref<TextBlock> Message;
        Ref<UiImage> Icon;

        static void Describe(TypeInfo<ConsoleLine>& type);
    };
    struct LogEvent {
        LogLevel Type = LogLevel::Info;
        std::string Message;
    };

    Ref<GameObject> NoteTakerTool, FastForwardTool;
    Ref<TextBlock> UserDataPathUI;
    Ref<VectorSprite> WarningIcon, ErrorIcon;
    /// As many as the log lines that it keeps.
    std::vector<ConsoleLine> ConsoleLines;
    Ref<UiDropdown> PlatformDropdown;

    static void Describe(TypeInfo<DeveloperWindow>& type);
    static Ref<DeveloperWindow> Instance();

    void OnClickAddResource(ResourceFlavor flavor);
    void OnClickAddSeed(ResourceFlavor flavor);
    void OnClickSave();
    void OnClickLoad();
    void OnClickSaveAndQuit();
    void OnNoteTakerActiveChanged(bool active);
    void OnFastForwardActiveChanged(bool active);
    void OnAuthorModeActiveChanged(bool active);
    void OnClickSwitchPlatform();
    void StartReceivingLogs();

private:
    void OnEnable() override;
    void Update() override;

    Window<LogEvent> logEvents{1};
    bool consoleNeedsUpdate = true;
    ScopedSubscription logging;
};

/// Carries the developer window: the off hand's thumbstick click shows it before the player, and hides it again.
class DeveloperWindowController final : public Component {
public:
    Ref<DeveloperWindow> Window;
    Ref<PlayerRig> Rig;

    static void Describe(TypeInfo<DeveloperWindowController>& type);

private:
    void Awake() override;
    void FixedUpdate() override;

    XRRigInputState* xrInput = nullptr;
};

}
