#pragma once

#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/system/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vessen::inline tests {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A running engine with the game's assets, an empty data folder, and no window or sound unless asked for.
/// How far an upright stroke on a panel, from `top` to `bottom` in its own space, leans in a flat picture taken from
/// the eye: sideways over down, 0 for upright. A panel turned away from the picture's plane leans its ends outwards.
inline float LeanSeen(const Transform& eye, const Transform& panel, const Vector2& top, const Vector2& bottom) {
    const auto seen = [&](const Vector2& point) {
        const Vector3 local = eye.InverseTransformPoint(panel.TransformPoint({point, 0}));
        return Vector2(local.x, local.y) / local.z;
    };
    const Vector2 stroke = seen(top) - seen(bottom);
    return stroke.x / stroke.y;
}

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(DisplayMode display = DisplayMode::None, SoundMode sound = SoundMode::None);

    /// Frames of exactly one fixed step each; frames in which steps are held back, as for a late write, count for none.
    void Step(int count = 1);
    /// Steps until the condition holds and answers how many it took; fails the test after the limit.
    int StepUntil(const std::function<bool()>& condition, int limit = 2000);
    /// Shuts the engine down and starts another over the same folders.
    void Restart();

    /// Adds a file such as "Assets/Test/Ball.template", which hides the game's own of that path.
    void WriteAsset(std::string_view path, std::string_view text);
    /// Adds a scene of the objects written between its brackets.
    Ref<Scene> LoadObjects(std::string_view objects, std::string_view name = "Test");

    /// By its path from a root, "Lever/Handle", in any scene. Throws when there is none.
    static Ref<GameObject> Find(std::string_view path);
    template <class T>
    static Ref<T> Find(std::string_view path) {
        return Find(path)->GetComponent<T>();
    }

    /// Whether a frame may run no step and yet not count as one.
    virtual bool StepsHeldBack() const { return false; }

    TempFolder folder;
    LogCapture log;
    EngineConfig config;
    std::optional<Engine> engine;
};

}

namespace glm {
void PrintTo(const vec3& v, std::ostream* out);
void PrintTo(const quat& q, std::ostream* out);
}

#define EXPECT_VECTOR_NEAR(actual, expected, tolerance)                                                                \
    EXPECT_LE(::vessen::Distance(::vessen::Vector3(actual), ::vessen::Vector3(expected)), tolerance)                   \
        << ::testing::PrintToString(::vessen::Vector3(actual))
