// The shipped rooms against their data page (assets/Data/Base/Rooms.json): one template per room
// type of the tower, each with the item rule kept, the page's gun and outfit (a BASE-category gun
// and a Base_ outfit of the catalogue) and the page's required items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "base/BaseCamera.h"
#include "base/BaseFixture.h"
#include "combat/core/Weapons.h"
#include "engine/data/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using basetest::BaseFixture;

engine::Json Page() {
    std::ifstream in(std::filesystem::path(SLOWMO_ASSET_DIR) / "Data/Base/Rooms.json");
    return engine::Json::parse(in, nullptr, false);
}

TEST(RoomRuleTest, ValidateItemsWantsAGunAnOutfitAndEightCurrencyItems) {
    std::vector<RoomItem> items(10);
    items[3].rewardType = Base::RewardType::Gun;
    items[3].gunReward = WeaponType::Base_awm;
    items[9].rewardType = Base::RewardType::Outfit;
    items[9].outfitReward = Unlocks::Outfit::Base_PUBG;
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8}) items[std::size_t(i)].rewardType = Base::RewardType::Currency;
    auto list = [&] {
        std::vector<const RoomItem*> l;
        for (const RoomItem& i : items) l.push_back(&i);
        return l;
    };
    EXPECT_TRUE(Room::ValidateItems(list()));
    items[3].gunReward = WeaponType::Invalid;
    EXPECT_FALSE(Room::ValidateItems(list())) << "a gun item without a gun";
    items[3].gunReward = WeaponType::Base_awm;
    items[5].rewardType = Base::RewardType::Outfit;
    EXPECT_FALSE(Room::ValidateItems(list())) << "seven currency items";
}

TEST_F(BaseFixture, EveryRoomTemplateKeepsItsDataPage) {
    const engine::Json page = Page();
    ASSERT_TRUE(page.is_object());
    std::set<int> types;
    for (const engine::Json& entry : page["rooms"]) {
        const std::string name = entry["name"];
        SCOPED_TRACE(name);
        auto prefab = engine::Resources::Load<engine::Template>("Prefabs/Base/Rooms/Room_" + name);
        ASSERT_TRUE(prefab);
        const Room* room = prefab->Prototype().GetComponent<Room>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(int(room->type), entry["type"].get<int>());
        types.insert(int(room->type));
        ASSERT_EQ(room->items.size(), std::size_t(Room::MAX_UGPRADES));
        std::vector<const RoomItem*> items;
        for (const engine::Ref<RoomItem>& i : room->items) items.push_back(i.Get());
        EXPECT_TRUE(Room::ValidateItems(items));
        EXPECT_EQ(int(room->GetGunReward()), entry["gun"].get<int>());
        EXPECT_EQ(int(room->GetOutfitReward()), entry["outfit"].get<int>());
        const auto gun = catalogue_->weaponsMap.find(room->GetGunReward());
        ASSERT_NE(gun, catalogue_->weaponsMap.end());
        EXPECT_EQ(gun->second->category, WeaponCategory::BASE);
        EXPECT_EQ(catalogue_->GetOutfit(room->GetOutfitReward())->type, room->GetOutfitReward());
        EXPECT_TRUE(EnumName(room->GetOutfitReward()).starts_with("Base_"));
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::vector<int> required;
            for (const engine::Ref<RoomItem>& r : items[i]->requiredItems)
                for (std::size_t j = 0; j < items.size(); ++j)
                    if (r.Get() == items[j]) required.push_back(int(j));
            EXPECT_EQ(required, entry["requiredItems"][i].get<std::vector<int>>()) << "item " << i;
        }
        EXPECT_TRUE(room->gatePrefab);
        EXPECT_NE(prefab->Prototype().GetComponent<engine::AudioSource>(), nullptr) << "the ambient sound";
    }
    for (Base::RoomType t : Base::ReadConfig(VorlixKitGameConfig{}).rooms) EXPECT_TRUE(types.contains(int(t))) << int(t);
}

}  // namespace

namespace {

// The base camera's placement in the game scene, read from the scene itself.
struct CameraPlacement {
    engine::Vector3 position{0, 0, 0}, rotation{0, 0, 0};
    float fieldOfView = 60;
};

CameraPlacement ShippedBaseCamera() {
    std::ifstream in(std::filesystem::path(SLOWMO_ASSET_DIR) / "Scenes/Gameplay.json");
    const engine::Json scene = engine::Json::parse(in, nullptr, false);
    CameraPlacement out;
    auto vec = [](const engine::Json& j) { return engine::Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; };
    for (const engine::Json& node : scene["children"]) {
        if (node.value("name", "") != "Base") continue;
        for (const engine::Json& child : node["children"]) {
            if (child.value("name", "") != "BaseCamera") continue;
            out.position = vec(child["position"]);
            out.rotation = vec(child["rotation"]);
            for (const engine::Json& c : child["components"])
                if (c.value("type", "") == "Camera") out.fieldOfView = c.value("fieldOfView", 60.0f);
        }
    }
    return out;
}

}  // namespace

// On a phone screen no two build markers of a room overlap when every item of the room shows one:
// each marker (its round button and the bubble with its bar and count, which opens under the
// button in the upper half of the screen's bubble area and over it in the lower half, as the
// bubble decides) stands apart from the others.
TEST_F(BaseFixture, NoTwoBuildMarkersOfARoomOverlapOnAPhone) {
    constexpr float kWidth = 1080, kHeight = 1920;
    // Prefabs/UI/BaseMarker: a 170 button; a 200-wide bubble opening 70 past its rim (85 + 70).
    constexpr float kHalfW = 100, kButton = 85, kBubble = 155;
    engine::Screen::SetResolution(int(kWidth), int(kHeight));
    // The bubbles' area of the base screen, centred in the full-screen template.
    auto screenTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/Base");
    ASSERT_TRUE(screenTemplate);
    const engine::Transform* fitNode = screenTemplate->Prototype().GetTransform().Find("BubbleFit");
    ASSERT_NE(fitNode, nullptr);
    const auto* fit = dynamic_cast<const engine::RectTransform*>(fitNode);
    ASSERT_NE(fit, nullptr);
    const float fitCentre = kHeight / 2 + fit->AnchoredPosition().y;
    const CameraPlacement placed = ShippedBaseCamera();
    ASSERT_LT(placed.position.z, 0) << "the base camera was not found in the game scene";
    engine::GameObject& eye = engine::GameObject::Create("BaseCamera");
    engine::Camera& cam = eye.AddComponent<engine::Camera>();
    cam.fieldOfView = placed.fieldOfView;
    eye.GetTransform().SetEulerAngles(placed.rotation);
    for (const std::string& name : basetest::kRoomNames) {
        SCOPED_TRACE(name);
        auto prefab = engine::Resources::Load<engine::Template>("Prefabs/Base/Rooms/Room_" + name);
        ASSERT_TRUE(prefab);
        const Room* room = prefab->Prototype().GetComponent<Room>();
        ASSERT_NE(room, nullptr);
        // The camera rests at the room's centre height over its floor (the template's origin).
        eye.GetTransform().SetPosition({placed.position.x, BaseCamera::GetRoomCenterY(*room), placed.position.z});
        struct Footprint {
            std::string name;
            float x, bottom, top;
        };
        std::vector<Footprint> at;
        for (const engine::Ref<RoomItem>& item : room->items) {
            const engine::Vector3 v = cam.WorldToViewportPoint(item->GetUIPosition());
            const float x = v.x * kWidth, y = v.y * kHeight;
            const bool bubbleUnder = y > fitCentre;
            const Footprint f{item->GetGameObject().Name(), x, y - (bubbleUnder ? kBubble : kButton),
                              y + (bubbleUnder ? kButton : kBubble)};
            EXPECT_TRUE(x >= kHalfW && x <= kWidth - kHalfW && f.bottom >= 0 && f.top <= kHeight)
                << f.name << " at " << x << "," << y;
            at.push_back(f);
        }
        for (std::size_t i = 0; i < at.size(); ++i)
            for (std::size_t j = i + 1; j < at.size(); ++j) {
                const Footprint& a = at[i];
                const Footprint& b = at[j];
                const bool overlap = std::abs(a.x - b.x) < 2 * kHalfW && a.bottom < b.top && b.bottom < a.top;
                EXPECT_FALSE(overlap) << a.name << " (" << a.x << ", " << a.bottom << ".." << a.top << ") and " << b.name
                                      << " (" << b.x << ", " << b.bottom << ".." << b.top << ")";
            }
    }
}
