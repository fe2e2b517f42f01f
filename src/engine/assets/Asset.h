#pragma once

#include "engine/reflect/TypeInfo.h"

namespace vessen::inline engine {

/// Shared data that lies in no scene: a mesh, a material, a tuning table. Once loaded it lasts for the run.
class Asset : public Object {
public:
    /// "Assets/Kit/Materials/Brass". Empty for one written in place or made in code.
    const std::string& AssetPath() const { return path; }
    /// The last word of the path, or else the class's name.
    std::string Name() const;
    /// "Name (Class)".
    std::string ToString() const override;

protected:
    /// Its fields were read. A ContentError thrown here refuses the file.
    virtual void OnLoaded() {}

private:
    friend class AssetLibrary;

    std::string path;
};

}
