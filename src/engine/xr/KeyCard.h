#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

class LayoutRect;
class TextBlock;

/// What the window shows over the game for the person at the keyboard: the list of keys, a dot where the head looks,
/// and a line of status. It keeps its rectangle over the whole of the main camera's picture.
class KeyCard final : public Component {
public:
    Ref<LayoutRect> Screen;
    Ref<GameObject> Keys;
    /// Around the dot, while a click would put the hand on something.
    Ref<GameObject> TargetRing;
    Ref<TextBlock> Status;
    /// The column of keys, and its words for a player whose main hand is the left, whose controllers' pairs of buttons
    /// do each other's work.
    Ref<TextBlock> KeyNames;
    std::string LeftHandedKeyNames;
    /// The column of what the keys do, a row for each of theirs.
    Ref<TextBlock> Actions;
    /// Rows, by their words, left off until the game offers them: what their keys work comes with play, and a menu
    /// has none of it.
    std::vector<std::string> AwaitOffer;

    static void Describe(TypeInfo<KeyCard>& type);
    /// A row, named by the words of what it does, is left off every card while the game has not given what its key
    /// works. Until told, a row is offered unless the card awaits an offer for it.
    static void Offer(std::string_view action, bool offered);

private:
    void Awake() override;
    void LateUpdate() override;

    std::string rightHandedKeyNames, allActions;
};

}
