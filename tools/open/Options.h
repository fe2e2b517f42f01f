/*
 * Holds what the command line asks for; an empty optional means that the option was not given, so
 * that whoever reads it can choose the fallback.
 */
#pragma once

#include "engine/math/Vector.h"
#include "game/lighting/TimeOfDay.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vessen {

/// The command line of vessen-open.
struct Options {
    static constexpr std::string_view Usage =
        "usage: vessen-open SCENE... [--shot FILE.png] [--steps N] [--eye x,y,z] [--look x,y,z] [--size w,h]\n"
        "                            [--fov DEGREES] [--time Day|Night] [--show OBJECT/PATH]... [--hide OBJECT/PATH]...";

    struct Toggle {
        std::string ObjectPath;
        bool Active;
    };

    std::vector<std::string> ScenePaths;
    std::optional<std::string> Shot;
    // Frames to run before the picture is taken or the window is handed over.
    int Steps = 1;
    // Either one alone is enough to replace the scene's camera with a new one.
    std::optional<Vector3> Eye, Look;
    glm::ivec2 Size{1280, 720};
    std::optional<float> FieldOfView;  ///< degrees
    std::optional<TimeOfDay> Lighting;
    // Applied in this order, so the last one for an object wins.
    std::vector<Toggle> Toggles;

    /// Throws for what it does not understand.
    static Options Parse(std::span<char*> arguments);
};

}
