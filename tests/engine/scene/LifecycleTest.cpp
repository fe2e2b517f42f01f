/*
 * Records the callbacks that components receive and compares them with the expected order, in
 * loading, stepping, destroying and changing scenes. Witness components write each callback to a
 * journal shared through Service, then run its hook, by which a test acts from inside a callback.
 * Tests read the journal with Take, which also empties it, so each check covers what happened
 * since the one before. The last tests look at transforms and at coroutines.
 */
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

struct Journal {
    std::vector<std::string> Lines;
    std::function<void(Component&, std::string_view)> Hook;
};

// No component itself, so that searches by a mere interface can be tried.
struct IMarked {
    virtual ~IMarked() = default;
};

class Witness : public Component {
protected:
    void Note(std::string_view callback) {
        // The line is written before the hook runs, so it stays even if the hook throws or
        // destroys the component.
        Service<Journal>().Lines.push_back(fmt::format("{}.{}", Name(), callback));
        // A copy, so the function lives on while it runs even if the journal's hook is replaced.
        // Nothing of this object is touched afterwards, as the hook may have destroyed it.
        if (const auto hook = Service<Journal>().Hook)
            hook(*this, callback);
    }

private:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnParentChanged() override { Note("OnParentChanged"); }
    void OnChildrenChanged() override { Note("OnChildrenChanged"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct LateWitness : Witness, IMarked {
    static void Describe(TypeInfo<LateWitness>& type) { type.ExecuteAfter<Witness>(); }
};

// Registered after LateWitness but declared to run before it, so the order of registration alone
// cannot satisfy the test.
struct MiddleWitness : Witness {
    static void Describe(TypeInfo<MiddleWitness>& type) { type.ExecuteAfter<Witness>().ExecuteBefore<LateWitness>(); }
};

VESSEN_REGISTER(Witness);
VESSEN_REGISTER(LateWitness);
VESSEN_REGISTER(MiddleWitness);

class Lifecycle : public EngineTest {
protected:
    /// The journal's lines that contain the text, since the last call.
    static std::vector<std::string> Take(std::string_view text = "") {
        // The whole journal is emptied, including the lines that the filter then drops: after
        // Take("Awake") the OnEnable lines are gone too.
        auto lines = std::exchange(Service<Journal>().Lines, {});
        std::erase_if(lines, [&](const std::string& line) { return line.find(text) == line.npos; });
        return lines;
    }
};

TEST_F(Lifecycle, CallbacksComeInOrderAndOnlyForWhatWoke) {
    LoadObjects(R"({"name": "A", "components": {"Witness": {}}},
                   {"name": "Asleep", "active": false, "components": {"Witness": {}}})");
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));

    const Ref<GameObject> a = Find("A");
    Destroy(a);
    // Destroying twice must still give a single OnDisable and OnDestroy. The object that never
    // woke gets neither.
    Destroy(a);
    Destroy(Find("Asleep"));
    // Destruction waits for the step, so until then the reference is valid and merely marked.
    EXPECT_TRUE(a && a->IsMarkedForDestruction());
    Step();
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnDestroy"));
    // A new object may move into the freed place, and the old reference must not take it for its
    // own.
    GameObject::Create("TakesTheSlot");
    EXPECT_FALSE(a);
    EXPECT_THROW(a->Name(), MissingObject);
}

TEST_F(Lifecycle, DeclaredOrderGovernsWakingAndStepping) {
    // The objects are loaded in the wrong order on purpose. A and B, being of one class, keep the
    // order in which they were loaded.
    LoadObjects(
        R"({"name": "Late", "components": {"LateWitness": {}}}, {"name": "Middle", "components": {"MiddleWitness": {}}},
                   {"name": "A", "components": {"Witness": {}}}, {"name": "B", "components": {"Witness": {}}})");
    EXPECT_THAT(Take("Awake"), ElementsAre("A.Awake", "B.Awake", "Middle.Awake", "Late.Awake"));
    Step();
    EXPECT_THAT(Take("Fixed"), ElementsAre("A.FixedUpdate", "B.FixedUpdate", "Middle.FixedUpdate", "Late.FixedUpdate"));
}

TEST_F(Lifecycle, SearchesFindInterfacesInactiveObjectsAndTheUnwoken) {
    size_t seenInFirstAwake = 0;
    Service<Journal>().Hook = [&](Component& self, std::string_view callback) {
        if (self.Name() == "A" && callback == "Awake")
            seenInFirstAwake = FindObjectsOfType<Witness>().size();
    };
    LoadObjects(R"({"name": "A", "components": {"Witness": {}}, "children": [
                       {"name": "Hidden", "active": false, "components": {"LateWitness": {}}},
                       {"name": "Shown", "components": {"LateWitness": {}}}]})");
    // The hook refers to a local variable and must not outlast it.
    Service<Journal>().Hook = nullptr;
    // These are A and Shown. The latter has not woken yet but is found all the same, while the
    // inactive Hidden is left out.
    EXPECT_EQ(seenInFirstAwake, 2u);
    EXPECT_EQ(FindObjectOfType<IMarked>().Get(), Find<LateWitness>("A/Shown").Get());
    EXPECT_EQ(FindObjectOfType<IMarked>(Inactive::Include), Find<LateWitness>("A/Hidden"));
    // The search begins at the object itself, and LateWitness counts as a Witness, so Shown and A
    // make two.
    EXPECT_EQ(Find("A/Shown")->GetComponentsInParent<Witness>().size(), 2u);
}

// Tries each of 8 changes within each of 10 callbacks, every time on a fresh family A, B, C.
// Whatever the change does, every Awake must be matched by an OnDestroy and every OnEnable by an
// OnDisable once the scene is gone.
TEST_F(Lifecycle, AnyChangeIsSafeInsideAnyCallback) {
    using Change = std::function<void(Component&)>;
    const std::vector<Change> changes{
        [](Component& self) { DestroyImmediate(self); },
        [](Component& self) { DestroyImmediate(self.GetGameObject()); },
        [](Component& self) { DestroyImmediate(self.GetTransform().Root().GetGameObject()); },
        [](Component& self) { Destroy(self.GetTransform().Root().GetGameObject()); },
        [](Component& self) { self.GetTransform().SetParent(nullptr); },
        [](Component& self) { self.GetTransform().Root().GetGameObject().SetActive(false); },
        [](Component& self) { Instantiate(self.GetGameObject(), {.Parent = self.GetTransform().Parent()}); },
        [](Component& self) { GameObject::Create("New", self.GetTransform()); }};

    for (const std::string_view callback : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                            "OnParentChanged", "OnChildrenChanged", "OnDisable", "OnDestroy"}) {
        for (const Change& change : changes) {
            bool changed = false;
            int awake = 0, enabled = 0;
            Service<Journal>().Hook = [&](Component& self, std::string_view now) {
                // Adds 1 for the first callback and takes 1 away for its counterpart, so both sums
                // must end at 0.
                awake += (now == "Awake") - (now == "OnDestroy");
                enabled += (now == "OnEnable") - (now == "OnDisable");
                // The change is made once per run. It can set off the same callback again, and
                // would otherwise recurse.
                if (self.Name() == "B" && now == callback && !std::exchange(changed, true)) {
                    change(self);
                    // Even a component that has just been destroyed must withstand a search from
                    // within its own callback.
                    self.GetComponentInChildren<Witness>();
                }
            };
            const Ref<Scene> scene = LoadObjects(R"({"name": "A", "components": {"Witness": {}}, "children": [
                {"name": "B", "components": {"Witness": {}, "LateWitness": {}}, "children": [
                    {"name": "C", "components": {"Witness": {}}}]}]})");
            Step(2);
            // Loading and stepping need not bring about changes of children or parents, so these
            // two moves do. They are skipped once the change was made, as A or B may no longer
            // exist.
            if (!changed)
                GameObject::Create("Child", Find("A/B")->GetTransform());
            if (!changed)
                Find("A")->GetTransform().SetParent(GameObject::Create("Top")->GetTransform());
            Scenes::UnloadAsync(scene);
            StepUntil([&] { return !scene; });
            // Cleared while the variables it refers to are still alive.
            Service<Journal>().Hook = nullptr;
            EXPECT_TRUE(changed && awake == 0 && enabled == 0) << callback << ", change " << &change - changes.data();
        }
    }
}

TEST_F(Lifecycle, AThrowingCallbackIsLoggedWithItsObjectAndTheFrameGoesOn) {
    LoadObjects(R"({"name": "A", "components": {"Witness": {}}}, {"name": "B", "components": {"Witness": {}}})");
    Service<Journal>().Hook = [](Component& self, std::string_view callback) {
        // A has no LateWitness, so using the empty reference throws.
        if (self.Name() == "A" && callback == "FixedUpdate")
            self.GetComponent<LateWitness>()->SetEnabled(false);
    };
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("(Test)/A:Witness"), HasSubstr("[LateWitness]"))));
    // B still gets the same callback, and A its next one, so neither the step nor the component is
    // given up.
    EXPECT_THAT(Take(), AllOf(Contains("B.FixedUpdate"), Contains("A.Update")));
}

TEST_F(Lifecycle, ScenesChangeInTheIntegrationPhaseAtTheSameStepAtAnyPace) {
    WriteAsset("Assets/Test/Next.scene", R"({"objects": []})");
    // Ten steps are no multiple of 7, so at the second pace the scenes must change in the middle
    // of a frame.
    for (const int stepsPerFrame : {1, 7}) {
        Restart();
        LoadObjects(R"({"name": "Goes", "components": {"Witness": {}}}, {"name": "Stays"})");
        Scenes::DontDestroyOnLoad(*Find("Stays"));
        // True only between the two functions placed around the phase. An OnDestroy at another
        // time leaves destroyedAt at -1 and fails the test.
        bool integrating = false;
        engine->Loop().InsertBefore(Phase::IntegrateScenes, "Before", [&] { integrating = true; });
        engine->Loop().InsertAfter(Phase::IntegrateScenes, "After", [&] { integrating = false; });
        int64_t destroyedAt = -1;
        Service<Journal>().Hook = [&](Component&, std::string_view callback) {
            if (callback == "OnDestroy" && integrating)
                destroyedAt = Time::FixedStepCount();
        };

        Scenes::SetAsyncSteps(10);
        const auto load = Scenes::LoadAsync("Assets/Test/Next");
        while (!load->IsDone()) {
            EXPECT_LT(load->Progress(), 1.0f);
            engine->RunFrame(stepsPerFrame / 72.0);
        }
        EXPECT_EQ(destroyedAt, 10);
        EXPECT_EQ(Scenes::Active()->Name(), "Next");
        EXPECT_TRUE(Find("Stays"));
    }
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
    LoadObjects(R"({"name": "Parent", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
                   {"name": "Child", "position": [1, 2, 5], "children": [{"name": "Tip", "position": [0, 0, 1]}]})");
    Transform &child = Find("Child")->GetTransform(), &tip = Find("Child/Tip")->GetTransform();
    child.SetParent(Find("Parent")->GetTransform());
    // The child is 2 m along Z from its parent. Undoing the quarter turn gives (-2, 0, 0), and the
    // scale of 2 halves it.
    EXPECT_VECTOR_NEAR(child.LocalPosition(), Vector3(-1, 0, 0), 1e-5f);
    EXPECT_VECTOR_NEAR(tip.Position(), Vector3(1, 2, 6), 1e-5f);
    Find("Parent")->GetTransform().SetPosition({});
    // Moving the parent from (1, 2, 3) to the origin takes the same amount off the grandchild.
    EXPECT_VECTOR_NEAR(tip.Position(), Vector3(0, 0, 3), 1e-5f);
    // A transform cannot go below its own descendant, which would close a loop.
    EXPECT_THROW(child.SetParent(tip), Error);
}

// Ends at the next fixed step, upon which the routine that awaits it goes on in the same step.
Routine Pause(std::vector<int64_t>& steps) {
    co_await WaitForFixedUpdate();
    steps.push_back(Time::FixedStepCount());
}

// Keeps a reference to the vector, which must outlive the routine. The loop has no end of its own.
Routine Script(std::vector<int64_t>& steps) {
    steps.push_back(Time::FixedStepCount());
    co_await Pause(steps);
    co_await WaitForSeconds{0.49f};
    while (true) {
        steps.push_back(Time::FixedStepCount());
        co_await WaitForNextFrame();
    }
}

TEST_F(Lifecycle, RoutinesWaitNestAndEndWithTheirObject) {
    std::vector<int64_t> steps;
    const Ref<GameObject> object = GameObject::Create("A");
    EXPECT_EQ(object->AddComponent<Witness>()->StartCoroutine(Script(steps))->Name(), "Script");
    Step(38);
    object->SetActive(false);
    object->SetActive(true);
    Step(5);
    // The start runs at once, at step 0, and the nested pause ends at 1. At 72 steps a second 0.49
    // s are 35.3 steps, rounded up to 36, hence 37. Deactivating the object ends the routine for
    // good, so the last five steps add nothing.
    EXPECT_THAT(steps, ElementsAre(0, 1, 37, 38));
}

}
}
