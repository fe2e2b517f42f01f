#pragma once

#include "kappel/grabbables/KVRInteractable.h"

namespace vessen::inline kappel {

/// A jointed body that a hand turns, by a damped spring from the point where it took hold.
class KVRInteractableRotator : public KVRInteractable {
public:
    float Stiffness = 1000.0f;  ///< 1/s²
    /// Degrees away from no rotation at all, 0 to 180.
    float CurrentAngle = 0.0f;

    static void Describe(TypeInfo<KVRInteractableRotator>& type);

    void BeginInteraction(KVRHand& hand) override;
    void EndInteraction(KVRHand& hand) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    /// In its own space; one for each of AttachedHands.
    std::vector<Vector3> attachPoints;
};

/// A wheel about its z axis that comes to rest on a letter.
class KVRLetterSpinner final : public KVRInteractableRotator {
public:
    static constexpr std::string_view LETTERLIST = "ABCDEFGHIJKLMNOPQRSTUVWXYZ?";
    static constexpr float RungAngleInterval = 360.0f / LETTERLIST.size();

    float SnapDistance = 1.0f;  ///< degrees

    static void Describe(TypeInfo<KVRLetterSpinner>& type);

    int GetIndex() const;
    std::string GetLetter() const { return std::string(LETTERLIST.substr(static_cast<size_t>(GetIndex()), 1)); }
    void BeginInteraction(KVRHand& hand) override;

private:
    void FixedUpdate() override;
    void SettleOnRung();

    Vector3 lastAngularVelocity;
};

}
