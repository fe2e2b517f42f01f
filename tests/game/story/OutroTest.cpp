/*
 * Loads the outro under a scripted headset and checks that the hands are hidden and that a marker
 * carrying text does not end it, while a marker without data swaps the scene for the main menu.
 */
#include "game/story/Outro.h"
#include "core/player/RealPlayer.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/render/Renderer.h"
#include "engine/xr/SimulatedHeadset.h"
#include "support/HarnessTest.h"

namespace vessen {
namespace {

class OutroTest : public HarnessTest {
protected:
    OutroTest() {
        SimulatedHeadset::UseScripted();
        Scenes::LoadNow("Assets/Game/Outro/Outro");
        Step();
    }
};

TEST_F(OutroTest, ItIsWatchedWithoutHandsAndOnlyAMarkerWithoutDataEndsIt) {
    for (const Ref<Renderer>& hand : RealPlayer::Instance()->HandRenderers)
        EXPECT_FALSE(hand->IsEnabled());

    const Ref<OutroReturnToMainMenu> ending = Find<OutroReturnToMainMenu>("Outro");
    PlayableDirector& director = *Find<PlayableDirector>("Outro");
    StringMarker text;
    text.Data = "swap";
    // Thirty steps pass to show that the text is ignored; the plain marker below then has 60 to
    // bring the menu.
    ending->OnNotify(director, text);
    Step(30);
    EXPECT_FALSE(Scenes::Find("MainMenu"));

    ending->OnNotify(director, GenericMarker());
    StepUntil([] { return static_cast<bool>(Scenes::Find("MainMenu")); }, 60);
    EXPECT_FALSE(Scenes::Find("Outro"));
    EXPECT_EQ(Scenes::Active()->Name(), "MainMenu");
}

}
}
