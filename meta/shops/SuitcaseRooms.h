#pragma once
// What the three suitcase rooms (UIChestRoom, UISecretShop, UIBonusShop) share: the six orders of
// the reward tiers, the weighted draw of one, the row of three containers, the leave button's
// fade-in and the advert readiness of the closed containers.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "meta/shops/UISuitcase.h"

namespace SuitcaseRooms {

using Order = std::array<int, 3>;
inline constexpr std::array<Order, 6> kPatterns{
    {{1, 2, 3}, {2, 1, 3}, {1, 3, 2}, {3, 1, 2}, {2, 3, 1}, {3, 2, 1}}};

// r uniform in [0, 100); the first index whose running sum of weights reaches r; `previous` when
// none does.
int DrawPattern(const std::vector<int>& weights, int r, int previous);
int DrawPattern(std::string_view text, std::string_view key, std::string_view builtIn, int previous);
// The tier of the n-th opening (n clamped to [0, 2]).
int TierAt(int patternIndex, int opened);
// A uniform pick of a remote list (its built-in list when none of it reads).
int Pick(std::string_view text, std::string_view key, std::string_view builtIn);

// Empties `parent` and makes three containers of the template under it, popping in one by one.
void Build(UISuitcase* original, engine::Transform* parent, std::vector<engine::Ref<UISuitcase>>& out,
           std::function<void(UISuitcase&)> action);
// One more container opened: the rest rise a step and, once all three are open, the leave button
// reads "I'M DONE".
void CountOpening(std::vector<engine::Ref<UISuitcase>>& cases, int& opened, engine::GameObject* noThanks);
// Fades the leave button in once, non-interactable until the fade ends.
void RevealLeave(engine::GameObject* noThanks);
// With an advert ready the closed containers show it; else they count down and check every 0.5 s.
void ToggleTimerCheck(std::vector<engine::Ref<UISuitcase>>& cases, std::string_view adId);
void CheckAd(std::vector<engine::Ref<UISuitcase>>& cases, std::string_view adId);
// When the advert is ready it is shown and `reward` runs on success; nothing otherwise.
void ShowAdAndReward(std::string_view adId, std::function<void()> reward);
void BringHeader(engine::Transform& screen);
void RestoreHeader();

// A tap on one of `room`'s containers: a closed one opens free for the room's first opening, and
// after a watched advert for the others (if it is still closed then); any tap shows the leave button.
template <class Room>
void OnContainerTapped(Room& room, UISuitcase& s) {
    if (!s.IsOpen()) {
        if (room._opened == 0) {
            room.OnReward(s);
        } else {
            room.ad = room.GetAdId();
            ShowAdAndReward(room.ad, [self = engine::Ref<Room>(&room), box = engine::Ref<UISuitcase>(&s)] {
                if (Room* r = self.Get())
                    if (UISuitcase* b = box.Get(); b && !b->IsOpen()) r->OnReward(*b);
            });
        }
    }
    RevealLeave(room.noThanks.Get());
}

}  // namespace SuitcaseRooms
