/*
 * Mirrors the stockpile into a text block. Each change signal runs a refresh that compares the
 * stockpile with the amounts last written, kept in `shown`, and the text is rebuilt only when a
 * kind, a rounded number or the number of lines differs.
 */
#include "game/level_select/LevelSelectorStockpileDisplay.h"

#include "engine/ui/TextBlock.h"
#include "game/economy/Stockpile.h"

namespace vessen::inline game {

VESSEN_REGISTER(LevelSelectorStockpileDisplay);

void LevelSelectorStockpileDisplay::Describe(TypeInfo<LevelSelectorStockpileDisplay>& type) {
    type.Field("Text", &LevelSelectorStockpileDisplay::Text);
}

void LevelSelectorStockpileDisplay::Awake() {
    Text->SetText("");
    Stockpile::Instance().OnResourcesChange.Subscribe(this, [this] { Refresh(); });
}

void LevelSelectorStockpileDisplay::Refresh() {
    const Stockpile& stockpile = Stockpile::Instance();
    bool changed = false;
    size_t count = 0;
    for (const ResourceAmount& amount : stockpile) {
        if (shown.size() <= count) {
            // A new line counts as a change by itself, whatever the comparison below finds against
            // this filler.
            shown.emplace_back(-1, ResourceFlavor::Mush);
            changed = true;
        }
        ResourceAmount& line = shown[count++];
        if (line.Flavor != amount.Flavor || line.RoundedNumber() != amount.RoundedNumber()) {
            line = amount;
            changed = true;
        }
    }
    // Must come before the resize, which evens out the sizes: with three lines shown and two kinds
    // left, 3 > 2 marks the change.
    changed |= shown.size() > count;
    shown.resize(count);
    if (!changed)
        return;
    std::string text;
    for (const ResourceAmount& amount : shown)
        text += amount.ToRichTextString(true) + "\n";
    Text->SetText(text);
}

}
