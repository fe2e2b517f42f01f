/*
 * Drives buttons, sliders, toggles and dropdowns through the pointer calls that a laser would
 * make, without any device. A test loads a panel, then aims, presses and releases, and one
 * PointerEvent carries the hit, the pressed object and the dragged object from call to call. AimAt
 * has to come before Press, because Press acts on the last hit. The last test instead counts the
 * passes that event systems give an input module.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"
#include "support/EngineTest.h"

namespace vessen {
namespace {

/// Works the kit's widgets as a laser does.
class PointerTest : public EngineTest {
protected:
    // The panel is turned by 30 degrees, so a mix-up of local and world axes would show. Doubled
    // braces are for fmt; the children go in as an argument and keep single ones. The Step lets
    // the panel settle before anything is aimed at it.
    void LoadPanel(std::string_view children) {
        LoadObjects(fmt::format(R"({{"name": "Panel", "template": "Assets/Kit/Ui/Panel", "position": [0, 1, 2],
            "rotation": [0, 30, 0], "components": {{"EventSystem": {{}}}}, "children": [{}]}})",
                                children));
        Step();
    }

    // The ray runs from the world's origin through a point in the object's own plane, given in its
    // local units. The object hit may be another one, such as a child or something in front. A
    // drag goes to what Press took hold of, even when the ray has left it.
    void AimAt(std::string_view path, Vector2 local = {}) {
        event.Aim = {{}, Normalized(Find(path)->GetTransform().TransformPoint({local, 0}))};
        event.Hit = Canvas::Raycast(event.Aim);
        Pointer::Hover(event.Hit.Target, event);
        Pointer::Send(event.Dragged, PointerAction::Drag, event);
    }

    // Down bubbles up from the object hit, and the one that Bubble returns is pressed, dragged and
    // selected. The old selection is dropped first. This needs a current EventSystem, which
    // LoadPanel puts on the panel.
    void Press() {
        EventSystem::Current()->Select({});
        event.Pressed = event.Dragged = Pointer::Bubble(event.Hit.Target, PointerAction::Down, event);
        EventSystem::Current()->Select(event.Pressed);
        Pointer::Send(event.Dragged, PointerAction::BeginDrag, event);
    }

    // Dragged is emptied, so a later AimAt no longer drags the old object, while Pressed stays for
    // tests to read. Click is sent without a check here that the pointer is still over the object.
    void Release() {
        Pointer::Send(std::exchange(event.Dragged, {}), PointerAction::EndDrag, event);
        Pointer::Send(event.Pressed, PointerAction::Click, event);
        Pointer::Send(event.Pressed, PointerAction::Up, event);
    }

    void Click(std::string_view path, Vector2 local = {}) {
        AimAt(path, local);
        Press();
        Release();
    }

    PointerEvent event;
};

TEST_F(PointerTest, AButtonTakesPressesOnItsChildrenAndClicksOnlyWhenReleasedOverIt) {
    // The label is made a raycast target so that the ray hits the child and the press has to
    // bubble up to the button.
    LoadPanel(R"({"template": "Assets/Kit/Ui/Button", "components": {"CanvasGroup": {}},
                  "overrides": {"Label": {"components": {"TextBlock": {"RaycastTarget": true}}}}})");
    const Ref<UiButton> button = Find<UiButton>("Panel/Button");
    int clicks = 0;
    button->OnClick.Subscribe(button, [&] { ++clicks; });

    Click("Panel/Button");
    EXPECT_EQ(event.Hit.Target, Find("Panel/Button/Label"));
    EXPECT_EQ(event.Pressed, Find("Panel/Button"));
    Step(20);
    EXPECT_GT(button->Swelling->LocalScale().x, 1.0f);

    Press();
    AimAt("Panel", {0, 150});
    EXPECT_FALSE(button->IsHovered());
    Release();
    button->GetComponent<CanvasGroup>()->Interactable = false;
    Click("Panel/Button");
    // Only the first click counts: the second press was released off the button, and the third
    // came while the group was not interactable.
    EXPECT_EQ(clicks, 1);

    // Without blocking, the ray passes through the button to the panel behind it.
    button->GetComponent<CanvasGroup>()->BlocksRaycasts = false;
    AimAt("Panel/Button");
    EXPECT_EQ(event.Hit.Target, Find("Panel"));
    EXPECT_FALSE(Canvas::Raycast({{}, -event.Aim.Direction}));
}

TEST_F(PointerTest, SlidersAndTogglesReportOnlyChanges) {
    LoadPanel(R"({"template": "Assets/Kit/Ui/Slider", "components": {"UiSlider": {"MinValue": -1, "MaxValue": 3}}},
                 {"template": "Assets/Kit/Ui/Toggle", "components": {"LayoutRect": {"AnchoredPosition": [0, 100]}}})");
    const Ref<UiSlider> slider = Find<UiSlider>("Panel/Slider");
    std::vector<float> values;
    // Rounding to hundredths lets the values be compared exactly below.
    slider->OnValueChanged.Subscribe(slider, [&](float value) { values.push_back(Round(value * 100) / 100); });
    slider->SetValueWithoutNotify(2);
    AimAt("Panel/Slider");
    Press();
    AimAt("Panel/Slider", {250, -80});
    AimAt("Panel/Slider", {280, -80});
    Release();
    // The silent 2 is not reported. The middle of -1 to 3 gives 1, the drag past the right end
    // gives 3, and dragging further changes nothing.
    EXPECT_THAT(values, ElementsAre(1, 3));
    EXPECT_EQ(slider->Fill->Size(), slider->Track->Size());

    const Ref<UiToggle> toggle = Find<UiToggle>("Panel/Toggle");
    std::vector<bool> states;
    toggle->OnValueChanged.Subscribe(toggle, [&](bool on) { states.push_back(on); });
    EXPECT_FALSE(toggle->Check->IsEnabled());
    Click("Panel/Toggle");
    toggle->SetOn(true);
    EXPECT_TRUE(toggle->Check->IsEnabled());
    Click("Panel/Toggle");
    // SetOn(true) came when the toggle was already on, so it adds no entry between the two clicks.
    EXPECT_THAT(states, ElementsAre(true, false));
}

TEST_F(PointerTest, ADropdownsListCoversThePanelScrollsClipsAndCloses) {
    LoadPanel(R"({"template": "Assets/Kit/Ui/Dropdown",
                  "components": {"UiDropdown": {"Options": ["A", "B", "C", "D", "E", "F", "G", "H", "I"]}}},
                 {"template": "Assets/Kit/Ui/Button", "components": {"LayoutRect": {"AnchoredPosition": [0, -130]}}})");
    const Ref<UiDropdown> dropdown = Find<UiDropdown>("Panel/Dropdown");
    const std::string items = "Panel/Dropdown/List/Viewport/Content/";
    Click("Panel/Dropdown");
    // The list needs a step after it opens before its items can be aimed at.
    Step();
    AimAt(items + "I");
    EXPECT_FALSE(event.Hit) << "the last item is clipped away";

    AimAt(items + "B");
    Press();
    // The drag goes far beyond the content's length, so the list stops at its end, with the
    // thumb's lower anchor at 0.
    AimAt(items + "B", {0, 1000});
    Release();
    Step(10);
    ASSERT_TRUE(dropdown->List->IsActiveSelf()) << "a scroll is no click";
    EXPECT_NEAR(Find<ScrollView>("Panel/Dropdown/List")->Thumb->AnchorMin().y, 0.0f, 1e-4f);

    // Scrolling has brought the last item into the viewport, so it can be hit now. Values count
    // from zero, so the ninth option is 8.
    Click(items + "I");
    EXPECT_EQ(dropdown->GetValue(), 8);
    EXPECT_EQ(dropdown->Caption->Text(), "I");
    EXPECT_FALSE(dropdown->List->IsActiveSelf());

    Click("Panel/Dropdown");
    // A press on the bare panel, outside the list, closes it without a choice.
    Click("Panel", {0, 150});
    EXPECT_FALSE(dropdown->List->IsActiveSelf());
}

class CountingModule final : public InputModule {
public:
    int Passes = 0;
    void Process(EventSystem&) override { ++Passes; }
};
// Registration lets the JSON below name the module as a component.
VESSEN_REGISTER(CountingModule);

TEST_F(PointerTest, OnlyTheCurrentEventSystemRunsByItselfAndAnyByHand) {
    LoadObjects(R"({"name": "A", "components": {"EventSystem": {}, "CountingModule": {}}},
                   {"name": "B", "components": {"EventSystem": {}}})");
    const Ref<CountingModule> module = Find<CountingModule>("A");
    // Counting starts here, whatever passes ran during loading.
    module->Passes = 0;
    Step(2);
    Find<EventSystem>("B")->Process();
    EXPECT_EQ(module->Passes, 3);
    EventSystem::SetCurrent(Find<EventSystem>("B"));
    EXPECT_EQ(EventSystem::Current(), Find<EventSystem>("B"));
}

}
}
