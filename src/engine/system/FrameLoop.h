#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vessen::inline engine {

/// A frame runs these in order; FixedUpdate runs once for each fixed step that is due.
enum class Stage { EarlyUpdate, FixedUpdate, Update, LateUpdate, Render };
std::string_view StageName(Stage stage);

/// The phases that the scene layer puts in the loop, for others to insert theirs around.
namespace Phase {
inline constexpr std::string_view IntegrateScenes = "IntegrateScenes";
inline constexpr std::string_view FixedUpdateComponents = "FixedUpdateComponents";
inline constexpr std::string_view FixedUpdateRoutines = "FixedUpdateRoutines";
inline constexpr std::string_view UpdateComponents = "UpdateComponents";
inline constexpr std::string_view LateUpdateComponents = "LateUpdateComponents";
}

/// The named phases of a frame. One that throws is logged and the frame goes on.
/// An edit made while a stage runs holds from that stage's next run.
class FrameLoop {
public:
    using Work = std::function<void()>;

    void Prepend(Stage stage, std::string_view name, Work work);
    void Append(Stage stage, std::string_view name, Work work);
    /// These throw when there is no such phase.
    void InsertBefore(std::string_view phase, std::string_view name, Work work);
    void InsertAfter(std::string_view phase, std::string_view name, Work work);
    void Remove(std::string_view phase);

    /// A line for each stage, and below it one for each of its phases, behind a tab.
    std::string Print() const;
    void Run(Stage stage, void (*afterEachPhase)()) const;

private:
    struct Entry {
        std::string Name;
        Work Run;
    };
    using Entries = std::vector<Entry>;

    /// A stage's list is replaced, never changed, so a run in progress keeps its own.
    Entries& Edit(size_t stage);
    std::pair<Entries&, Entries::iterator> EditAt(std::string_view phase);

    std::array<std::shared_ptr<Entries>, 5> stages;
};

}
