#pragma once

#include "core/serialization/IdentityBehaviour.h"
#include "core/serialization/SaveState.h"

namespace vessen::inline core {

/// A component with state in the profile. It is restored before the gameplay of the first fixed step after it woke,
/// and saved whenever a save is due. An override of Awake, OnDestroy or Restore must call this class's.
class SavableBehaviour : public IdentityBehaviour {
public:
    static void Describe(TypeInfo<SavableBehaviour>& type) { type.Extends<IdentityBehaviour>(); }

    virtual void Save(SaveState&) {}
    /// Also in a new game, with nothing stored; never for a component without an identity.
    virtual void Restore(SaveState&) { HasRunRestore = true; }

protected:
    bool HasRunRestore = false;
    bool SavableEnabled = true;

    void Awake() override;
    void OnDestroy() override;
    /// True for a class whose object, once destroyed in play, is to stay destroyed.
    virtual bool SavesGameObjectDestroyed() const { return false; }

private:
    friend class SaveManager;

    void Setup(const SaveState& state);
    void RecordDestruction() const;
    std::string DestroyedKey() const { return SaveState::CombineKeys(Identity, "__gameObjectDestroyed"); }

    bool hasRunUpdate = false;
};

/// Saves whether its object is active.
class GameObjectSaving final : public SavableBehaviour {
public:
    bool SaveActive = false;

    static void Describe(TypeInfo<GameObjectSaving>& type);
    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;
};

/// Makes its object's destruction last.
class SaveGameObjectDestroyed final : public SavableBehaviour {
    bool SavesGameObjectDestroyed() const override { return true; }
};

}
