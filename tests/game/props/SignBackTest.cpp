/*
 * Photographs a sign from behind with and without its back object and expects the two pictures to
 * differ.
 */
#include "engine/render/Graphics.h"
#include "engine/render/View.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

class SignBackTest : public EngineTest {
protected:
    SignBackTest() : EngineTest(DisplayMode::Offscreen) {}
};

TEST_F(SignBackTest, ASignSeenFromBehindShowsItsWords) {
    LoadObjects(R"({"name": "Sign", "template": "Assets/Kit/Notice", "overrides": {
        "Face/Title": {"components": {"TextBlock": {"Text": "Nursery"}}},
        "Face/Words": {"components": {"TextBlock": {"Text": "Her gloves are inside."}}}}})");
    Step();
    View behind;
    // Stands 1.2 in front along z and turns half round to look back towards the origin.
    behind.Position = {0, 1.4f, 1.2f};
    behind.Rotation = Euler(0, 180, 0);
    const Image shown = Graphics::Capture(behind, 320, 180);
    // View and size stay the same, so the back is the one thing changed between the captures.
    Find("Sign/Back")->SetActive(false);
    EXPECT_NE(shown.ToPng(), Graphics::Capture(behind, 320, 180).ToPng());
}

}
}
