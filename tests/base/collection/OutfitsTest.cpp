// The outfit screen in the real game scene: locked outfits hidden on their pages, the worn one
// lifted, a choice worn at once and reported once at closing, the preview hero turned by a drag,
// and the pages reused by a second opening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/collection/UIOutfits.h"
#include "base/collection/UIOutfitsCell.h"
#include "base/collection/UIOutfitsPage.h"
#include "base/collection/UIOutfitsPreview.h"
#include "base/collection/UIUnlockCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIModel.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Var.h"
#include "level/hero/AddonManager.h"
#include "support/GameSceneFixture.h"

namespace {

using O = Unlocks::Outfit;

// Each test here boots the whole Gameplay scene again and works on the outfit screen that
// UIController finds in it. A test opens the screen through the controller, clicks cells or drags
// the preview, lets simulated time pass, and then reads the result from public fields, Var and the
// analytics events. The screen pointer belongs to the loaded scene, so it is good for one test
// only. The helpers search the pages anew on each call and so report the cells as they are at that
// moment.
class OutfitsTest : public testsupport::GameFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        GameFixture::SetUp();
        // The level is stored before the scene loads, so that whatever reads it during loading
        // already finds 3.
        Var::SetLevel(3);
        engine::SceneManager::LoadScene("Gameplay");
        Step(15);
        ASSERT_NE(UIController::Instance(), nullptr);
        screen = UIController::Instance()->GetPanel<UIOutfits>(UI::Outfits);
        ASSERT_NE(screen, nullptr) << "the game scene holds the outfit screen";
    }
    // The simulated second lets the opening animations end, which the exact comparisons of cell
    // heights rely on.
    void Open() {
        UIController::Instance()->Show(UI::Outfits);
        Seconds(1);
    }
    // Locked outfits have cells too, but inactive ones, so the filter is on activity and not on
    // the presence of a cell. The numbers come back in cell order, which means that a comparison
    // with a list checks the order as well as the membership.
    static std::vector<int> Shown(const UIOutfitsPage& page) {
        std::vector<int> outfits;
        for (const auto& cell : page.cells)
            if (cell.Get() && cell->GetGameObject().ActiveSelf()) outfits.push_back(int(cell->data->type));
        return outfits;
    }
    // Inactive cells are searched as well, and the first match in page order wins. Callers use the
    // result without a null check, so ask only for outfits that one of the four pages holds.
    UIOutfitsCell* CellOf(O outfit) const {
        for (const auto& page : screen->pages)
            for (const auto& cell : page->cells)
                if (cell.Get() && cell->data->type == outfit) return cell.Get();
        return nullptr;
    }
    // The events add up over the whole test, so an expected count is a running total and not the
    // number since the last opening.
    static int Count(std::string_view name) {
        int n = 0;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events()) n += e.name == name;
        return n;
    }
    float HeroTurn() const { return screen->preview->playerRect->LocalEulerAngles().y; }
    UIOutfits* screen = nullptr;
};

TEST_F(OutfitsTest, AFreshPlayerSeesOnlyHisOutfitsWithTheWornOneLifted) {
    Open();
    ASSERT_EQ(screen->pages.size(), 4u);
    const GameResources& catalogue = *GameResources::Instance();
    // Assets and pages are matched by index below, so this list has to keep the screen's page
    // order: classic, ultimate, base, bundles.
    const std::shared_ptr<PlayerVariations> assets[] = {catalogue.outfitsPageClassic, catalogue.outfitsPageUltimate,
                                                        catalogue.outfitsPageBase, catalogue.bundlePage};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(screen->pages[i]->cells.size(), assets[i]->variants.size()) << "a cell per outfit, locked too";
    EXPECT_EQ(Shown(*screen->pages[0]), (std::vector<int>{0})) << "classic: only Default";
    EXPECT_TRUE(Shown(*screen->pages[1]).empty()) << "ultimate: none owned";
    EXPECT_TRUE(Shown(*screen->pages[2]).empty()) << "base: none owned";
    EXPECT_EQ(Shown(*screen->pages[3]), (std::vector<int>{30000, 30001, 30002, 30003, 30004, 30005}))
        << "bundles: the six owned from the start, not the Christmas one";
    EXPECT_EQ(screen->CurrentPage(), 0);
    EXPECT_EQ(screen->pageTitle->text, "CLASSIC");
    UIOutfitsCell* worn = CellOf(O::Default);
    EXPECT_TRUE(worn->IsSelected());
    EXPECT_EQ(worn->view->AnchoredPosition().y, worn->liftedY);
    EXPECT_EQ(worn->groupSelected->alpha, 1);
    EXPECT_EQ(CellOf(O::Bundle_Bumblebee)->view->AnchoredPosition().y, worn->loweredY);
}

TEST_F(OutfitsTest, ChoosingAnOutfitWearsItAndClosingReportsTheChangeOnce) {
    Open();
    UIOutfitsCell* first = CellOf(O::Default);
    UIOutfitsCell* bee = CellOf(O::Bundle_Bumblebee);
    bee->OnClick();
    EXPECT_EQ(Var::GetCharacterVariant(), int(O::Bundle_Bumblebee)) << "worn at once";
    // The lift and the drop are animated. After 0.3 s both cells have reached their end heights,
    // so exact equality holds.
    Seconds(0.3f);
    EXPECT_EQ(bee->view->AnchoredPosition().y, bee->liftedY);
    EXPECT_EQ(first->view->AnchoredPosition().y, first->loweredY);
    // The preview wears the outfit's shape below "Cube".
    engine::Transform* cube = TransformExtensions::FindDeepChild(screen->preview->player->GetTransform(), "Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetGameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true)->mesh,
              GameResources::Instance()->GetOutfit(O::Bundle_Bumblebee)->mesh);

    // Three changes follow each other in one opening: Bumblebee to Default, then Bumblebee again,
    // then a click on the cell already worn, which closes. Only the outfit at opening (Default)
    // and the one at closing (Bumblebee) matter, hence a single event.
    CellOf(O::Default)->OnClick();  // back to the outfit worn at opening
    bee = CellOf(O::Bundle_Bumblebee);
    bee->OnClick();
    CellOf(O::Bundle_Bumblebee)->OnClick();  // the worn one closes the screen
    Step(2);
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(Count("outfit_change"), 1);

    // This time Bumblebee is the outfit worn at opening. Going to Deadpool and back leaves no net
    // change, so the total stays at 1.
    Open();
    CellOf(O::Bundle_Deadpool)->OnClick();
    CellOf(O::Bundle_Bumblebee)->OnClick();
    screen->OnExitButton();
    Step(2);
    EXPECT_EQ(Count("outfit_change"), 1) << "closing with the outfit worn at opening reports nothing";
}

TEST_F(OutfitsTest, AFlickKeepsTheHeroTurningAndASlowDragTurnsHimBack) {
    Open();
    UIOutfitsPreview& preview = *screen->preview;
    preview.BeginDrag();
    preview.Drag(40);  // a last step of 40 points: an inertia of 200
    preview.EndDrag();
    const float released = HeroTurn();
    Seconds(0.2f);
    // The absolute value is taken because only the speed matters here, not the direction. The
    // lower bound of 150 shows that the turn fades gradually and was not cut off at the release.
    EXPECT_GT(std::abs(preview.inertia), 150) << "still turning, slowing";
    EXPECT_LT(std::abs(preview.inertia), 200);
    EXPECT_NE(HeroTurn(), released);

    preview.BeginDrag();
    // A quarter of the earlier step, slow enough that the hero turns back to his rest angle
    // instead of spinning on.
    preview.Drag(10);
    preview.EndDrag();
    Seconds(0.6f);
    // The remainder brings the difference into -180 to 180 degrees. A reading of 359.8 degrees
    // past the rest angle thus counts as -0.2 and passes, where a plain subtraction would fail.
    EXPECT_NEAR(std::remainder(HeroTurn() - UIOutfitsPreview::kRestAngle, 360.0f), 0, 0.5f) << "back at rest";
}

TEST_F(OutfitsTest, ASecondOpeningReusesThePagesAndCells) {
    Open();
    // The addresses are kept across the closing. Finding the same ones after the second opening
    // shows that the screen was filled once and only hidden in between.
    const UIOutfitsCell* cell = CellOf(O::Default);
    const UIOutfitsPage* page = screen->pages[0].Get();
    screen->OnExitButton();
    Step(2);
    Open();
    EXPECT_EQ(screen->pages[0].Get(), page);
    EXPECT_EQ(CellOf(O::Default), cell);
}

}  // namespace

namespace {

// The outfit reward popup dresses its 3D hero in the offered outfit, attachments included.
TEST_F(OutfitsTest, TheRewardPopupsHeroWearsTheOfferedOutfitWithItsAttachments) {
    // Ownership has to be settled before the popup is shown, because the reward is picked while it
    // opens.
    Unlocks& owned = GameResources::Instance()->unlocks;
    owned.UnlockOutfit(O::VioletHat, false);  // the order offers 5, 2, then 1 (Mario, with a hat)
    owned.UnlockOutfit(O::PinkGirl, false);
    UIController::Instance()->Show(UI::Unlock);
    Step(3);
    auto* popup = UIController::Instance()->GetPanel<UIUnlockCharacter>(UI::Unlock);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Reward(), O::Mario);
    // The search takes in inactive objects too, so the hero is found even if part of its branch is
    // switched off.
    auto* hero = popup->characterSpot->GetGameObject().GetComponentInChildren<AddonManager>(true);
    ASSERT_NE(hero, nullptr) << "the popup shows the preview hero";
    EXPECT_NE(hero->Current(), nullptr);
    EXPECT_FALSE(hero->Created().empty()) << "Mario's attachments hang on the hero";
    EXPECT_EQ(popup->rend->mesh, GameResources::Instance()->GetOutfit(O::Mario)->mesh);
    EXPECT_NE(hero->GetGameObject().GetComponentInParent<engine::UIModel>(), nullptr) << "drawn by the canvas";
}

}  // namespace
