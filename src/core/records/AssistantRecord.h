#pragma once

#include "core/assistants/AssistantSetAsset.h"
#include "core/assistants/RecordingContext.h"
#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline core {

class AssistantRecordPlayer;

/// A room's content. The clones of a record inside it come and go with the room's own.
class IAssistantsRootOwner {
public:
    virtual Ref<Transform> AssistantsRoot() const = 0;

protected:
    ~IAssistantsRootOwner() = default;
};

/// A disc that carries built-in clones, which are there while it turns on a record player. Its forward axis is its
/// axle.
class AssistantRecord final : public SavableBehaviour {
public:
    Ref<MultiPlatformAssistantSetAsset> AuthoredRecordingAsset;
    Ref<Collider> RigidCollider;
    /// Never on the stack of contexts, so the player's own recordings still go to the room.
    const std::shared_ptr<RecordingContext> Context =
        std::make_shared<RecordingContext>(RecordingContext::Priority::AssistantRecord);

    static void Describe(TypeInfo<AssistantRecord>& type);

    KVRInteractableItem& Item() const;
    /// Its clones appear, and disappear.
    void Engage();
    void Disengage();

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// While a record player pulls at it, it is damped, and a hand holds it loosely enough for both to have a say.
    void SetPulling(bool pulling);
    void LineUpWith(const AssistantRecordPlayer& player);

    std::optional<AssistantSet> authoredAssistantSet;
    Ref<KVRInteractableItem> item;
    Ref<AssistantRecordPlayer> nearbyPlayer;
};

}
