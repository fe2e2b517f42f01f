#pragma once

#include "engine/assets/Assets.h"

namespace vessen::inline utilities {

namespace tuning {
Object& LoadScriptParams(const std::type_info& type);
}

/// The base of a class's one tuning asset:
///     struct Params : ScriptParams<Params> { float Speed = 1; static void Describe(TypeInfo<Params>&); };
///     VESSEN_REGISTER_AS(CloningTool::Params, "CloningToolParams");
/// whose values are then those of Assets/Resources/ScriptParams/CloningToolParams.asset.
template <class T>
class ScriptParams : public Asset {
public:
    /// Loaded on first use. Throws while the asset is missing.
    static T& Instance() {
        static Ref<T> cachedInstance;
        if (!cachedInstance)
            cachedInstance = tuning::LoadScriptParams(typeid(T)).template As<T>();
        return *cachedInstance;
    }
};

}
