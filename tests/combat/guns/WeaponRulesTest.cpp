// The values a catalogue entry derives and the remote shot delays.
#include <gtest/gtest.h>

#include "combat/core/Gun.h"
#include "combat/core/Weapons.h"
#include "engine/core/Log.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"

namespace {

// Bare entry for the rules below. Two barrels make the displayed count differ from the bullets of
// one shot; type, category, configuration, hands and magazine keep their defaults, so a test sets
// what its rule reads.
WeaponsData::WeaponData Entry(int bulletsPerShot, float damage = 5) {
    WeaponsData::WeaponData data;
    data.name = "Test";
    data.bulletsPerShot = bulletsPerShot;
    data.damage = damage;
    data.barrels = 2;
    return data;
}

// Capping the bullets shares the shot's whole damage among those left, and the fraction is
// dropped: 3 bullets of 5 make 15, which a cap of 2 turns into 2 bullets of 7. A cap of 0 leaves
// the 3 bullets as they are, while -1 leaves a single bullet of 15.
TEST(WeaponRulesTest, BulletCapKeepsTheShotsDamage) {
    struct Case {
        int perShot, cap, bullets, damage;
    };
    // A cap at or below 0 in the remote record, or 0 bullets in content, is taken as 1.
    const Case cases[] = {{3, 0, 3, 5}, {3, 1, 1, 15}, {3, 2, 2, 7}, {3, 5, 3, 5}, {1, 1, 1, 5},
                          {3, -1, 1, 15}, {0, 0, 1, 5}, {0, 2, 1, 5}};
    for (const Case& c : cases) {
        VorlixKitGameConfig remote;
        remote.max_bullet_count = c.cap;
        const auto data = Entry(c.perShot);
        EXPECT_EQ(Weapons::GetBulletCount(data, remote), c.bullets) << c.perShot << " cap " << c.cap;
        EXPECT_EQ(Weapons::GetDamage(data, remote), c.damage) << c.perShot << " cap " << c.cap;
    }
}

TEST(WeaponRulesTest, ABadBulletCountIsLoggedOncePerEntryNotOnEveryBullet) {
    // The entries already reported are remembered between calls, and another test may have
    // reported one named "Test", so the memory is cleared first. Without this the count of 1 below
    // would depend on the order of the tests.
    Weapons::ResetStatics();
    engine::LogCapture log;
    VorlixKitGameConfig remote;
    WeaponsData::WeaponData broken = Entry(0), other = Entry(0);
    other.name = "Other";
    // Ten calls on the same entry, through both getters, add up to one error.
    for (int shot = 0; shot < 5; ++shot) {
        EXPECT_EQ(Weapons::GetBulletCount(broken, remote), 1);
        EXPECT_EQ(Weapons::GetDamage(broken, remote), 5);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
    // This entry differs from the first in its name alone, and that is enough for a report of its
    // own.
    Weapons::GetBulletCount(other, remote);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "another entry says so once too";
    Weapons::ResetStatics();
}

// The display count reads the installed game config instead of taking a record: capped at 1 it is
// 1 x 2 barrels = 2, uncapped 3 x 2 = 6.
TEST(WeaponRulesTest, DisplayCountIsBulletsTimesBarrels) {
    VorlixKitGameConfig remote;
    remote.max_bullet_count = 1;
    VorlixKit::SetGameConfig(remote);
    EXPECT_EQ(Weapons::GetDisplayBulletCount(Entry(3)), 2);
    // Puts the default config back, which the second case needs and which keeps the cap out of
    // later tests.
    VorlixKit::SetGameConfig({});
    EXPECT_EQ(Weapons::GetDisplayBulletCount(Entry(3)), 6);
}

TEST(WeaponRulesTest, MinigunMagazineComesFromTheRemoteRecord) {
    auto minigun = Entry(1);
    minigun.type = WeaponType::vip_minigun;
    minigun.magazineSize = 30;
    auto other = minigun;
    other.type = WeaponType::Uzi;
    VorlixKitGameConfig remote;
    // A default record already carries 50 for the minigun and wins over the entry's 30. Setting it
    // to 0 gives the entry's own size back.
    EXPECT_EQ(Weapons::GetMagazineSize(minigun, remote), 50);
    EXPECT_EQ(Weapons::GetMagazineSize(other, remote), 30);
    remote.guns_override_minigun_magazine_size = 0;
    EXPECT_EQ(Weapons::GetMagazineSize(minigun, remote), 30);
}

TEST(WeaponRulesTest, AutomaticByCategoryOrByType) {
    auto data = Entry(1);
    data.category = WeaponCategory::Automatic;
    EXPECT_TRUE(Weapons::IsAutomatic(data));
    data.category = WeaponCategory::SUPER;
    EXPECT_FALSE(Weapons::IsAutomatic(data));
    // The category is still SUPER here, so a true answer can come from the type alone.
    for (WeaponType always : {WeaponType::Sci_3, WeaponType::Sci_6, WeaponType::Ultimate_0, WeaponType::Base_as_val,
                              WeaponType::vip_minigun, WeaponType::bundle_winter_soldier}) {
        data.type = always;
        EXPECT_TRUE(Weapons::IsAutomatic(data)) << int(always);
    }
}

// An entry counts two guns by default. Either twoGuns = false or the Single configuration brings
// that down to one, and Single wins even when twoGuns is true.
TEST(WeaponRulesTest, GunCountAndHandRules) {
    auto data = Entry(1);
    EXPECT_EQ(Weapons::GunCount(data), 2);
    data.twoGuns = false;
    EXPECT_EQ(Weapons::GunCount(data), 1);
    EXPECT_TRUE(Weapons::CanUseLeft(data));
    data.twoGuns = true;
    data.configuration = WeaponConfiguration::Single;
    EXPECT_EQ(Weapons::GunCount(data), 1);
    EXPECT_FALSE(Weapons::CanHaveDouble(data));
}

TEST(WeaponRulesTest, GunIdIsTheMemberNameInLowerCase) {
    EXPECT_EQ(Weapons::TypeName(WeaponType::Pistol), "pistol");
    EXPECT_EQ(Weapons::TypeName(WeaponType::Ultimate_3_witcher), "ultimate_3_witcher");
    EXPECT_EQ(Weapons::TypeName(WeaponType::QBZ), "qbz");
    // A number that matches no member gives an empty name.
    EXPECT_EQ(Weapons::TypeName(WeaponType(1001)), "");
}

// The table is a JSON object from the weapon type's number, as text, to a delay. A missing key, a
// wrong shape, text that does not parse, a value that is no number or a negative one returns
// false.
TEST(WeaponRulesTest, OverrideShotDelayTable) {
    struct Case {
        const char* text;
        bool found;
        float delay;
    };
    const Case cases[] = {
        {"", false, 0.065f},
        {R"({"1502": 0.04})", true, 0.04f},
        {R"({"1502": 0.04, "1": 0.5})", true, 0.04f},
        {R"({"101": 0.2})", false, 0.065f},
        {R"([1502, 0.04])", false, 0.065f},
        {"not json", false, 0.065f},
        {R"({"1502": "fast"})", false, 0.065f},
        {R"({"1502": -1})", false, 0.065f},
    };
    for (const Case& c : cases) {
        // Starts afresh for each row, so a rejected table shows as the delay left at 0.065.
        float delay = 0.065f;
        EXPECT_EQ(OverrideShotDelay(c.text, WeaponType::vip_minigun, delay), c.found) << c.text;
        EXPECT_FLOAT_EQ(delay, c.delay) << c.text;
    }
}

}  // namespace
