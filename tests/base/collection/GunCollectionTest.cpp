// The gun collection screen in the real game scene: its pages follow the catalogue and list only
// owned guns, a choice is stored and equipped, the selected gun closes it, and the preview's skin
// switcher steps through the owned skins with skin 0 in front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/collection/UICustomize.h"
#include "base/collection/UICustomizeCell.h"
#include "base/collection/UICustomizePage.h"
#include "base/collection/UICustomizePreview.h"
#include "combat/core/Weapons.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/KeyValueStore.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "support/GameSceneFixture.h"

namespace {

// Pistols 1 and 6, the SMG 101, skins [2, 1] of the pistol's set of three, level 4 (menu buttons).
constexpr const char* kUnlocks =
    R"({"skinSelection":{"m_keys":[],"m_values":[]},"outfits":[0],"guns":[1,6,101],)"
    R"("skins":{"m_keys":[1],"m_values":[{"list":[2,1]}]},"warlordStones":[]})";

class GunCollectionTest : public testsupport::GameFixture {
protected:
    static void SetUpTestSuite() { testsupport::RegisterGameComponents(); }
    void SetUp() override {
        GameFixture::SetUp();
        Var::SetLevel(3);
        engine::Engine::Store().SetString("unlocks", kUnlocks);
        engine::SceneManager::LoadScene("Gameplay");
        Step(15);
        ASSERT_NE(UIController::Instance(), nullptr);
        screen = UIController::Instance()->GetPanel<UICustomize>(UI::Customize);
        ASSERT_NE(screen, nullptr) << "the game scene holds the gun collection";
    }
    void Open() {
        UIController::Instance()->Show(UI::Customize);
        Seconds(1.2f);  // the suitcase opens, the cells pop in
    }
    // The guns of the page's active cells, in order.
    static std::vector<int> Shown(const UICustomizePage& page) {
        std::vector<int> guns;
        for (const auto& cell : page.cells)
            if (cell.Get() && cell->GetGameObject().ActiveSelf()) guns.push_back(int(cell->data->type));
        return guns;
    }
    static UICustomizeCell* CellOf(const UICustomize& s, WeaponType gun) {
        for (const auto& page : s.pages)
            for (const auto& cell : page->cells)
                if (cell.Get() && cell->data->type == gun) return cell.Get();
        return nullptr;
    }
    static int Count(std::string_view name) {
        int n = 0;
        for (const auto& e : engine::Sdk::Instance().Analytics().Events()) n += e.name == name;
        return n;
    }
    UICustomize* screen = nullptr;
};

TEST_F(GunCollectionTest, EveryCataloguePageIsAPageOfItsOwnedGunsWithTheSelectedOneFirstShown) {
    Open();
    const std::vector<std::shared_ptr<WeaponsData>> catalogue = UICustomize::GunPages();
    ASSERT_EQ(screen->pages.size(), catalogue.size());
    ASSERT_EQ(catalogue.size(), 8u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const UICustomizePage& page = *screen->pages[i];
        EXPECT_EQ(page.cells.size(), catalogue[i]->list.size()) << "a cell per gun of page " << i;
        std::vector<int> owned;
        for (const auto& gun : catalogue[i]->list)
            if (GameResources::Instance()->unlocks.IsUnlocked(gun.type)) owned.push_back(int(gun.type));
        EXPECT_EQ(Shown(page), owned) << "page " << i << " lists only the owned guns, in catalogue order";
        EXPECT_TRUE(page.GetGameObject().ActiveSelf()) << "the suitcase's opening shows every page";
    }
    EXPECT_EQ(Shown(*screen->pages[0]), (std::vector<int>{1, 6}));
    EXPECT_EQ(Shown(*screen->pages[1]), (std::vector<int>{101}));
    EXPECT_EQ(screen->pages[0]->GetPageName(), "PISTOLS");
    EXPECT_EQ(screen->CurrentPage(), 0) << "the pistol is selected";
    EXPECT_EQ(screen->titleText->text, "PISTOLS");
    // Only an owned gun has a model, and it is built.
    EXPECT_GT(CellOf(*screen, WeaponType::Pistol)->previewParent->ChildCount(), 0);
    EXPECT_EQ(CellOf(*screen, WeaponType(2))->previewParent->ChildCount(), 0);
    EXPECT_FALSE(screen->buttonLeft->interactable) << "no page before the first";
    EXPECT_TRUE(screen->buttonRight->interactable);
}

TEST_F(GunCollectionTest, ChoosingAGunStoresAndEquipsItAndTheSelectedOneCloses) {
    Open();
    UICustomizeCell* pistol = CellOf(*screen, WeaponType::Pistol);
    UICustomizeCell* smg = CellOf(*screen, WeaponType(101));
    ASSERT_TRUE(pistol && smg);
    EXPECT_TRUE(pistol->visualSelected->ActiveSelf());
    EXPECT_FALSE(smg->visualSelected->ActiveSelf());

    smg->OnClick();
    Step(2);
    EXPECT_EQ(Var::GetCurrentWeapon(), WeaponType(101)) << "stored at once";
    EXPECT_TRUE(smg->visualSelected->ActiveSelf());
    EXPECT_FALSE(pistol->visualSelected->ActiveSelf());
    EXPECT_EQ(screen->FindSelectedCell(), smg);
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf()) << "another gun keeps the screen open";
    EXPECT_EQ(Count("gun_change"), 0) << "reported when the screen closes";

    smg->OnClick();  // the selected gun closes the screen
    Step(2);
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(Count("gun_change"), 1);
    const Weapons* held = engine::GameObject::FindWithTag("Player")->GetComponent<Weapons>();
    ASSERT_TRUE(held && held->GetWeaponData());
    EXPECT_EQ(held->GetWeaponData()->type, WeaponType(101)) << "the hero holds the chosen gun";

    Open();  // the same gun at closing reports nothing
    screen->OnExitButton();
    Step(2);
    EXPECT_EQ(Count("gun_change"), 1);
}

TEST_F(GunCollectionTest, TheSkinSwitcherStepsThroughTheOwnedSkinsAndWrapsAtBothEnds) {
    Open();
    UICustomizePreview& preview = *screen->preview;
    ASSERT_EQ(preview.GetWeaponData()->type, WeaponType::Pistol);
    EXPECT_EQ(preview.skins, (std::vector<int>{0, 2, 1})) << "skin 0 in front of the owned ones";
    EXPECT_EQ(GameResources::Instance()->unlocks.GetUnlocksSkins(WeaponType::Pistol), (std::vector<int>{0, 2, 1}))
        << "the record's own list, kept";
    EXPECT_TRUE(preview.changeSkinLeftButton->Interactable());
    EXPECT_EQ(preview.skinName->text, "SKIN 1");

    const struct {
        bool right;
        int skin;
        const char* label;
    } steps[] = {{true, 2, "SKIN 2"}, {true, 1, "SKIN 3"}, {true, 0, "SKIN 1"},     // past the last: the first
                 {false, 1, "SKIN 3"}, {false, 2, "SKIN 2"}, {false, 0, "SKIN 1"}};  // before the first: the last
    for (const auto& s : steps) {
        if (s.right) screen->OnChangeSkinRight();
        else screen->OnChangeSkinLeft();
        EXPECT_EQ(preview.GetSkinId(), s.skin);
        EXPECT_EQ(preview.skinName->text, s.label);
        EXPECT_EQ(GameResources::Instance()->unlocks.GetSelectedSkin(WeaponType::Pistol), s.skin) << "stored";
    }

    // A gun with no owned skin: skin 1 shown, both buttons off, though its set has several.
    CellOf(*screen, WeaponType(101))->OnClick();
    Step(30);
    EXPECT_EQ(preview.skins, (std::vector<int>{0}));
    EXPECT_FALSE(preview.changeSkinLeftButton->Interactable());
    EXPECT_FALSE(preview.changeSkinRightButton->Interactable());
    EXPECT_EQ(preview.skinName->text, "SKIN 1");
    EXPECT_EQ(preview.damageLabel->text, std::to_string(Weapons::GetDamage(*preview.GetWeaponData())));
}

}  // namespace

namespace {

// The background pattern keeps its density and aspect: the reference screen keeps the first
// material's scale, a larger diagonal scales it up, y follows the rectangle's and texture's aspects.
TEST(GunCollectionBackground, TheTilingFollowsTheDiagonalAndTheAspects) {
    const struct {
        float firstX;
        engine::Vector2 rect, texture, want;
    } cases[] = {
        {1, {1125, 2436}, {64, 64}, {1, 2436.0f / 1125}},
        {2, {1125, 2436}, {128, 64}, {2, 2 * 2 * 2436.0f / 1125}},
        {1, {2250, 4872}, {64, 64}, {2, 2 * 2436.0f / 1125}},
    };
    for (const auto& c : cases) {
        const engine::Vector2 got = UICustomize::BackgroundTiling(c.firstX, c.rect, c.texture);
        EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.rect.x;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.rect.x;
    }
}

}  // namespace
