// The shipped rooms against their data page (assets/Data/Base/Rooms.json): one template per room
// type of the tower, each with the item rule kept, the page's gun and outfit (a BASE-category gun
// and a Base_ outfit of the catalogue) and the page's required items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "base/BaseFixture.h"
#include "combat/Weapons.h"
#include "engine/data/Json.h"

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
