/*
 * Backs a developer panel and the controller that shows and hides it. The click handlers,
 * registered by name in Describe, pass their work to the save, room, stockpile and harness
 * objects. Log messages go from a subscription into a bounded window of events and raise a flag,
 * and Update redraws the console lines only when that flag is set. The controller starts the log
 * subscription, so messages are gathered without the panel having been opened.
 */
#include "game/menus/DeveloperWindow.h"

#include "core/harness/GameHarness.h"
#include "core/harness/Paths.h"
#include "core/harness/SessionDiagnostics.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/loading/SceneLoadingManager.h"
#include "core/player/PlayerRig.h"
#include "core/player/XRRigInputState.h"
#include "core/serialization/SaveManager.h"
#include "engine/system/Engine.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "game/economy/Stockpile.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/plants/Inventory.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformManager.h"

namespace vessen::inline game {
namespace {

// The quit waits for a fixed update after the request, which leaves the save a step in which to be
// acted on.
Routine SaveThenQuit() {
    SaveManager::Instance()->RequestSave();
    co_await WaitForFixedUpdate();
    Engine::Current().Quit();
}

}

VESSEN_REGISTER(DeveloperWindow);
VESSEN_REGISTER(DeveloperWindowController);

void DeveloperWindow::ConsoleLine::Describe(TypeInfo<ConsoleLine>& type) {
    type.Field("Message", &ConsoleLine::Message).Field("Icon", &ConsoleLine::Icon);
}

void DeveloperWindow::Describe(TypeInfo<DeveloperWindow>& type) {
    type.Field("NoteTakerTool", &DeveloperWindow::NoteTakerTool)
        .Field("FastForwardTool", &DeveloperWindow::FastForwardTool)
        .Field("UserDataPathUI", &DeveloperWindow::UserDataPathUI)
        .Field("WarningIcon", &DeveloperWindow::WarningIcon)
        .Field("ErrorIcon", &DeveloperWindow::ErrorIcon)
        .Field("ConsoleLines", &DeveloperWindow::ConsoleLines)
        .Field("PlatformDropdown", &DeveloperWindow::PlatformDropdown)
        .Method("OnClickAddResource", &DeveloperWindow::OnClickAddResource)
        .Method("OnClickAddSeed", &DeveloperWindow::OnClickAddSeed)
        .Method("OnClickSave", &DeveloperWindow::OnClickSave)
        .Method("OnClickLoad", &DeveloperWindow::OnClickLoad)
        .Method("OnClickSaveAndQuit", &DeveloperWindow::OnClickSaveAndQuit)
        .Method("OnNoteTakerActiveChanged", &DeveloperWindow::OnNoteTakerActiveChanged)
        .Method("OnFastForwardActiveChanged", &DeveloperWindow::OnFastForwardActiveChanged)
        .Method("OnAuthorModeActiveChanged", &DeveloperWindow::OnAuthorModeActiveChanged)
        .Method("OnClickSwitchPlatform", &DeveloperWindow::OnClickSwitchPlatform);
}

Ref<DeveloperWindow> DeveloperWindow::Instance() {
    // Inactive objects are included because the window is hidden by deactivating its object.
    return FindCached<DeveloperWindow>(Inactive::Include);
}

void DeveloperWindow::OnClickAddResource(ResourceFlavor flavor) {
    const ResourceAmount amount(100, flavor);
    Stockpile::Instance().AddResources(amount, false);
    Log::Info("(DeveloperWindow) Added to stockpile: {}", amount.ToString());
}

void DeveloperWindow::OnClickAddSeed(ResourceFlavor flavor) {
    const ResourceAmount amount(5, flavor);
    Inventory::Instance().Seeds.Add(amount);
    Log::Info("(DeveloperWindow) Added to seed inventory: {}", amount.ToString());
}

void DeveloperWindow::OnClickSave() {
    SaveManager::Instance()->RequestSave();
}

void DeveloperWindow::OnClickLoad() {
    // A click during a reload does nothing, so two reloads never run from here at once. The
    // harness hosts the coroutine, which keeps it independent of this window's own state.
    if (!SceneLoadingManager::ReloadingProfileInstance())
        GameHarness::Instance()->StartCoroutine(SceneLoadingManager::ReloadProfileInstance());
}

void DeveloperWindow::OnClickSaveAndQuit() {
    GameHarness::Instance()->StartCoroutine(SaveThenQuit());
}

void DeveloperWindow::OnNoteTakerActiveChanged(bool active) {
    // The tool is optional: with no reference set, the switch has no effect.
    if (NoteTakerTool)
        NoteTakerTool->SetActive(active);
}

void DeveloperWindow::OnFastForwardActiveChanged(bool active) {
    if (FastForwardTool)
        FastForwardTool->SetActive(active);
}

void DeveloperWindow::OnAuthorModeActiveChanged(bool active) {
    VessenCoreSettings::Get().AuthoringModeEnabled = active;
}

void DeveloperWindow::OnClickSwitchPlatform() {
    const Ref<PlatformManager> rooms = PlatformManager::Instance();
    // With no options there is no valid index, and the lookup by index below would throw.
    if (!rooms || !PlatformDropdown || PlatformDropdown->Options().empty())
        return;
    SessionDiagnostics::SendGameEvent("visit_platform", rooms->CurrentPlatform ? rooms->CurrentPlatform->Name() : "");
    const int index = PlatformDropdown->GetValue();
    // One index serves both the options and the rooms, because OnEnable fills the options from
    // PlatformList in order. Sorting or filtering them there would make this jump to a different
    // room from the one chosen.
    const std::string name = PlatformDropdown->Options().at(static_cast<size_t>(index));
    rooms->RunCoroutine(rooms->ChangePlatformImmediateIndex(index, {}, true));

    // Spots are found by the room's name. By now the room change has been started, so a missing
    // spot is logged and does not stop the jump.
    const std::map<std::string, Ref<LevelSelectSpot>> spots = LevelSelector::Spots();
    if (const auto spot = spots.find(name); spot != spots.end())
        LevelSelector::Instance().RunCoroutine(spot->second->Reveal(false));
    else
        Log::Error("No LevelSelectSpot found for platform name: {}", name);
    // The text may stand anywhere in the name. The value goes into the current save state, so such
    // a jump alters the profile's progress as well as the room.
    if (name.find("Act2_") != std::string::npos)
        SaveManager::Instance()->CurrentSaveState.PutGlobal("FrogBeastIncomplete", false);
}

void DeveloperWindow::StartReceivingLogs() {
    // Makes room for one event per console line, so ConsoleLines has to be filled before this
    // call. Calling it again drops the events held so far.
    logEvents = Window<LogEvent>(static_cast<int>(ConsoleLines.size()));
    logging = Log::OnMessage().Subscribe(this, [this](const LogEntry& entry) {
        // The message is copied into a string of its own, because the event is kept after this
        // callback returns. Drawing is left to Update, which redraws once however many messages
        // have come in.
        logEvents.Add({entry.Level, std::string(entry.Message)});
        consoleNeedsUpdate = true;
    });
}

void DeveloperWindow::OnEnable() {
    if (const Ref<SaveManager> saves = SaveManager::Instance()) {
        std::string path = GameHarness::Instance()->SaveProfileFolder.string();
        const std::string parent = Paths::Absolute().UserDataParent.string();
        // Shortens the path for display: with the parent "/data/users", the folder
        // "/data/users/p1" is shown as "<User Data>/p1". A profile kept elsewhere is shown in
        // full.
        if (path.starts_with(parent))
            path.replace(0, parent.size(), "<User Data>");
        if (UserDataPathUI)
            UserDataPathUI->SetText(path);
    } else if (UserDataPathUI) {
        UserDataPathUI->SetText(GameHarness::Instance()->UserDataFolder.Name());
    }
    if (const Ref<PlatformManager> rooms = PlatformManager::Instance(); rooms && PlatformDropdown) {
        std::vector<std::string> names;
        for (const Ref<Platform>& room : rooms->PlatformList())
            names.push_back(room->Name());
        PlatformDropdown->SetOptions(std::move(names));
    }
}

void DeveloperWindow::Update() {
    // The flag is cleared before drawing, so a message logged during the redraw raises it again
    // and is drawn next time. It starts out true, so the first update also clears lines that have
    // no event yet.
    if (!std::exchange(consoleNeedsUpdate, false))
        return;
    for (size_t line = 0; line < ConsoleLines.size(); ++line) {
        const ConsoleLine& shown = ConsoleLines[line];
        // Lines past the number of events held get no event, which empties their text and turns
        // their icon off.
        const bool held = static_cast<int>(line) < logEvents.CurrentSize();
        const LogEvent* event = held ? &logEvents.GetValueAt(static_cast<int>(line)) : nullptr;
        // A line each: the rest of a long message is in the log itself.
        const std::string_view text = event ? std::string_view(event->Message) : std::string_view();
        // Without a line break, find gives npos and substr keeps the whole text.
        if (shown.Message)
            shown.Message->SetText(text.substr(0, text.find('\n')));
        if (!shown.Icon)
            continue;
        const Ref<VectorSprite> icon = !event                             ? nullptr
                                       : event->Type == LogLevel::Error   ? ErrorIcon
                                       : event->Type == LogLevel::Warning ? WarningIcon
                                                                          : nullptr;
        shown.Icon->SetSprite(icon);
        // Covers messages of other levels and a warning or error sprite that was not set: the
        // image is disabled whenever there is nothing to draw.
        shown.Icon->SetEnabled(static_cast<bool>(icon));
    }
}

void DeveloperWindowController::Describe(TypeInfo<DeveloperWindowController>& type) {
    type.Field("Window", &DeveloperWindowController::Window).Field("Rig", &DeveloperWindowController::Rig);
}

void DeveloperWindowController::Awake() {
    // The rig may have no input yet at this point, so FixedUpdate asks again until it gets one.
    xrInput = Rig ? Rig->XRInput() : nullptr;
    // Started here and not by the window itself, whose object may be inactive, so that messages
    // logged before the first opening are kept.
    if (Window)
        Window->StartReceivingLogs();
}

void DeveloperWindowController::FixedUpdate() {
    if (!VessenCoreSettings::Get().AllowDeveloperWindow) {
        // Turns off the controller's own object, not just the panel. Nothing in this class turns
        // it on again if the setting changes later.
        GetGameObject().SetActive(false);
        return;
    }
    if (!xrInput && Rig)
        xrInput = Rig->XRInput();
    // The input is only ever taken from Rig, which is why Rig is used below without a check of its
    // own.
    if (!xrInput || !xrInput->OffHandThumbstickButton.WasPressedThisFrame() || !Window)
        return;
    GameObject& panel = Window->GetGameObject();
    panel.SetActive(!panel.IsActiveSelf());
    // Reads the state after the toggle, so only opening goes on to place the window; closing
    // leaves it where it is.
    if (!panel.IsActiveSelf())
        return;
    const Transform& head = Rig->Head->GetTransform();
    // Dropping the vertical part keeps the window upright however the head is tilted: a forward of
    // (0, 0.6, 0.8) becomes (0, 0, 0.8) and then (0, 0, 1). Looking straight up or down leaves a
    // length of 0, which cannot be normalized, so a fixed direction is used.
    const Vector3 forward = ProjectOnPlane(head.Forward(), Axis::Up);
    GetTransform().SetPose(head.Position(), LookRotation(Length(forward) > 0.0f ? Normalized(forward) : Axis::Forward));
}

}
