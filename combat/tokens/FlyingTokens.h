#pragma once
// The five reward token classes: one template over the traits of their currency.
//
//   FlyingCash   "Prefabs/Cash_And_Gems/Cash"    money     sounds SpawnCashOrGems / counterCash
//   FlyingGem    "Prefabs/Cash_And_Gems/Gem"     gems      SpawnCashOrGems / counterGems
//   FlyingHammer "Prefabs/Cash_And_Gems/Hammer"  hammers   SpawnCashOrGems / counterHammers
//   FlyingKey    "Prefabs/Cash_And_Gems/Key"     keys      SpawnCashOrGems / counterKeys
//   FlyingPuzzle "Prefabs/Cash_And_Gems/Puzzle"  puzzles   spawnPuzzle     / counterPuzzle
//
// Money and gems fly to their counter when its object is active, else to the currency bar;
// hammers, keys and puzzles show their counter first and fly to it as it stands at scale 1.
// Money and gems keep their counter's look; the others turn each token at random about the up
// axis in [-45, 45] degrees. Each class counts its own flocks in flight (activeFlocks).
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "combat/tokens/FlyingToken.h"
#include "engine/core/GameObject.h"
#include "foundation/Sounds.h"
#include "foundation/Var.h"
#include "screens/header/UICurrencyCounters.h"
#include "screens/header/UICurrencyHeader.h"

// One flock: every token it made, in spawn order; a token leaves on arrival or destruction.
struct TokenFlock {
    std::vector<engine::Ref<FlyingTokenBase>> tokens;
    bool closed = false;
};

namespace tokens_detail {
// The currency bar of the scene's header; null (logged by the controller) when there is none.
UICurrencyHeader* CurrencyBar();
// Plays a catalogue sound when set.
void PlaySound(std::shared_ptr<SoundEffect> Sounds::*sound);
// The scene's UI camera (tagged "UICamera"); without one, a token camera of the tokens' own.
inline constexpr std::string_view kTokenCameraName = "RewardTokensCamera";
inline constexpr engine::Vector3 kTokenCameraPosition{0, -10000, 0};
engine::Camera* TokenCamera();
// Builds a flock's tokens (hidden until their turn) and returns them; each gets the data it
// needs. `randomTurn` turns each token about the up axis; `rectTemplateRotation` keeps the
// template's rotation in the rectangle overload. zRule decides the rectangle overload's z.
enum class ZRule { PositiveMovedZTakesZPos, MovedZ, PositiveZPosWins };
struct FlockOrder {
    std::string_view templatePath;
    std::vector<int> shares;
    FlockPlacement placement;
    engine::Vector3 flyLocation{0};
    bool randomTurn = false;
    ZRule zRule = ZRule::MovedZ;
};
std::vector<FlyingTokenBase*> BuildFlock(const FlockOrder& order, engine::Camera& cam);
}  // namespace tokens_detail

template <class Traits> class FlyingToken : public FlyingTokenBase {
public:
    using Counter = typename Traits::Counter;

    // Flocks of this currency started and not yet closed.
    static inline std::int32_t activeFlocks = 0;
    static void ResetStatics() { activeFlocks = 0; }

    // Over the screen: tokens appear at random points at distance zPos from the UI camera.
    static void Spawn(int amount, int maxVisual, float zPos, float totalDelay, float flightAccel) {
        FlockPlacement placement;
        placement.zPos = zPos;
        placement.totalDelay = totalDelay;
        placement.flightAccel = flightAccel;
        Start(amount, maxVisual, placement);
    }
    // Over a UI rectangle (inside its bounds when `inbounds`, else around its centre) at `scale`.
    static void Spawn(int amount, engine::RectTransform& inRect, int maxVisual, float zPos, float totalDelay,
                      bool inbounds, float scale) {
        FlockPlacement placement;
        placement.inRect = &inRect;
        placement.inbounds = inbounds;
        placement.zPos = zPos;
        placement.totalDelay = totalDelay;
        placement.scale = scale;
        Start(amount, maxVisual, placement);
    }
    static void test() { Spawn(Traits::kTestAmount, 100, 10, 1, 1); }

    void SetFlock(std::shared_ptr<TokenFlock> flock) { flock_ = std::move(flock); }
    const std::shared_ptr<TokenFlock>& Flock() const { return flock_; }

    void OnDestroy() override {
        if (!arrived_) Leave();
    }

protected:
    void Appear() override { tokens_detail::PlaySound(Traits::kSpawnSound); }

    void OnReachedUI() override {
        arrived_ = true;
        last = flock_ && flock_->tokens.size() == 1;
        Counter* counter = CounterOf(tokens_detail::CurrencyBar());
        if (last) {
            flock_->closed = true;
            activeFlocks = std::max(0, activeFlocks - 1);
        }
        if (counter) {
            if (last && activeFlocks == 0) Traits::Update(*counter);
            else AddShare(*counter);
        }
        if (Traits::kHoldsCounterOpen && last && counter) Traits::Release(*counter);
        Leave();
        tokens_detail::PlaySound(Traits::kArriveSound);
        engine::Destroy(&GetGameObject());
    }

private:
    static Counter* CounterOf(UICurrencyHeader* bar) { return bar ? (bar->*Traits::kWidget).Get() : nullptr; }

    // Adds the share without passing the stored amount.
    void AddShare(Counter& counter) {
        const int room = Traits::Stored() - counter._count;
        const int add = std::min(rewardAmount, room);
        if (add > 0) Traits::Add(counter, add);
    }

    // Leaves the flock; the last to leave without an arrival closes it.
    void Leave() {
        if (!flock_) return;
        auto& list = flock_->tokens;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const engine::Ref<FlyingTokenBase>& t) { return !t || t.Get() == this; }),
                   list.end());
        if (list.empty() && !flock_->closed) {
            flock_->closed = true;
            activeFlocks = std::max(0, activeFlocks - 1);
            // No token arrived: a counter held open for the flight is let go all the same.
            if (Traits::kHoldsCounterOpen)
                if (Counter* counter = CounterOf(tokens_detail::CurrencyBar())) Traits::Release(*counter);
        }
        flock_.reset();
    }

    static void Start(int amount, int maxVisual, const FlockPlacement& placement) {
        if (amount <= 0) return;
        engine::Camera* cam = tokens_detail::TokenCamera();
        UICurrencyHeader* bar = tokens_detail::CurrencyBar();
        Counter* counter = CounterOf(bar);
        if (!cam) {
            // Nothing can fly: the counter shows the stored amount at once.
            if (counter) Traits::Update(*counter);
            return;
        }
        if (bar) Traits::BeforeTarget(*bar);
        const engine::Vector3 flyLocation = Traits::Target(bar, *cam);
        tokens_detail::FlockOrder order;
        order.templatePath = Traits::kTemplate;
        order.shares = Shares(amount, maxVisual);
        order.placement = placement;
        order.flyLocation = flyLocation;
        order.randomTurn = Traits::kRandomTurn;
        order.zRule = Traits::kZRule;
        std::vector<FlyingTokenBase*> made = tokens_detail::BuildFlock(order, *cam);
        if (made.empty()) {
            if (counter) {
                Traits::Update(*counter);
                if (Traits::kHoldsCounterOpen) Traits::Release(*counter);  // held open by BeforeTarget
            }
            return;
        }
        ++activeFlocks;
        auto flock = std::make_shared<TokenFlock>();
        for (FlyingTokenBase* token : made) flock->tokens.emplace_back(token);
        for (FlyingTokenBase* token : made)
            if (auto* typed = dynamic_cast<FlyingToken*>(token)) typed->SetFlock(flock);
    }

    std::shared_ptr<TokenFlock> flock_;
};

// ---- the five currencies ----
namespace tokens_detail {
// Money and gems: the widget when its object is active, else the bar.
engine::Vector3 WidgetOrBar(UICurrencyHeader* bar, engine::Transform* widget, engine::Camera& cam);
// Hammers, keys, puzzles: the widget measured at local scale 1.
engine::Vector3 WidgetAtScaleOne(UICurrencyHeader* bar, engine::Transform* widget, engine::Camera& cam);
template <class C> engine::Transform* TransformOf(C* c) { return c ? &c->GetTransform() : nullptr; }
}  // namespace tokens_detail

struct CashTraits {
    using Counter = UIMoney;
    static constexpr std::string_view kTemplate = "Prefabs/Cash_And_Gems/Cash";
    static constexpr auto kWidget = &UICurrencyHeader::money;
    static constexpr auto kSpawnSound = &Sounds::SpawnCashOrGems;
    static constexpr auto kArriveSound = &Sounds::counterCash;
    static constexpr bool kRandomTurn = false;
    static constexpr bool kHoldsCounterOpen = false;
    static constexpr auto kZRule = tokens_detail::ZRule::PositiveMovedZTakesZPos;
    static constexpr int kTestAmount = 50;
    static int Stored() { return Var::GetMoney(); }
    static void Add(Counter& c, int n) { c.AddMoney(n, false); }
    static void Update(Counter& c) { c.UpdateMoney(false); }
    static void BeforeTarget(UICurrencyHeader&) {}
    static void Release(Counter&) {}
    static engine::Vector3 Target(UICurrencyHeader* bar, engine::Camera& cam) {
        return tokens_detail::WidgetOrBar(bar, bar ? tokens_detail::TransformOf(bar->money.Get()) : nullptr, cam);
    }
};

struct GemTraits {
    using Counter = UIGems;
    static constexpr std::string_view kTemplate = "Prefabs/Cash_And_Gems/Gem";
    static constexpr auto kWidget = &UICurrencyHeader::gems;
    static constexpr auto kSpawnSound = &Sounds::SpawnCashOrGems;
    static constexpr auto kArriveSound = &Sounds::counterGems;
    static constexpr bool kRandomTurn = true;
    static constexpr bool kHoldsCounterOpen = false;
    static constexpr auto kZRule = tokens_detail::ZRule::MovedZ;
    static constexpr int kTestAmount = 50;
    static int Stored() { return Var::GetGems(); }
    static void Add(Counter& c, int n) { c.AddGems(n, false); }
    static void Update(Counter& c) { c.UpdateGems(false); }
    static void BeforeTarget(UICurrencyHeader&) {}
    static void Release(Counter&) {}
    static engine::Vector3 Target(UICurrencyHeader* bar, engine::Camera& cam) {
        return tokens_detail::WidgetOrBar(bar, bar ? tokens_detail::TransformOf(bar->gems.Get()) : nullptr, cam);
    }
};

struct HammerTraits {
    using Counter = UIHammers;
    static constexpr std::string_view kTemplate = "Prefabs/Cash_And_Gems/Hammer";
    static constexpr auto kWidget = &UICurrencyHeader::hammers;
    static constexpr auto kSpawnSound = &Sounds::SpawnCashOrGems;
    static constexpr auto kArriveSound = &Sounds::counterHammers;
    static constexpr bool kRandomTurn = true;
    static constexpr bool kHoldsCounterOpen = false;
    static constexpr auto kZRule = tokens_detail::ZRule::PositiveZPosWins;
    static constexpr int kTestAmount = 20;
    static int Stored() { return Var::GetHammers(); }
    static void Add(Counter& c, int n) { c.AddHammers(n, false); }
    static void Update(Counter& c) { c.UpdateHamemrs(false); }
    static void BeforeTarget(UICurrencyHeader& bar) {
        if (Counter* c = bar.hammers.Get()) c->Show(true);
    }
    static void Release(Counter&) {}
    static engine::Vector3 Target(UICurrencyHeader* bar, engine::Camera& cam) {
        return tokens_detail::WidgetAtScaleOne(bar, bar ? tokens_detail::TransformOf(bar->hammers.Get()) : nullptr, cam);
    }
};

// Keys hold their counter open while a flock flies (once per flock) and let it hide 1 s after the
// flock's last arrival.
struct KeyTraits {
    using Counter = UIKeys;
    static constexpr std::string_view kTemplate = "Prefabs/Cash_And_Gems/Key";
    static constexpr auto kWidget = &UICurrencyHeader::keys;
    static constexpr auto kSpawnSound = &Sounds::SpawnCashOrGems;
    static constexpr auto kArriveSound = &Sounds::counterKeys;
    static constexpr bool kRandomTurn = true;
    static constexpr bool kHoldsCounterOpen = true;
    static constexpr auto kZRule = tokens_detail::ZRule::MovedZ;
    static constexpr int kTestAmount = 2;
    static constexpr float kHideDelay = 1;
    static int Stored() { return Var::GetKeys(); }
    static void Add(Counter& c, int n) { c.AddKeys(n, false); }
    static void Update(Counter& c) { c.UpdateKeys(false); }
    static void BeforeTarget(UICurrencyHeader& bar) {
        if (Counter* c = bar.keys.Get()) {
            c->AddNoHideLevel();
            c->Show(true);
        }
    }
    static void Release(Counter& c) {
        c.RemoveNoHideLevel();
        c.Hide(true, kHideDelay);
    }
    static engine::Vector3 Target(UICurrencyHeader* bar, engine::Camera& cam) {
        return tokens_detail::WidgetAtScaleOne(bar, bar ? tokens_detail::TransformOf(bar->keys.Get()) : nullptr, cam);
    }
};

struct PuzzleTraits {
    using Counter = UIPuzzles;
    static constexpr std::string_view kTemplate = "Prefabs/Cash_And_Gems/Puzzle";
    static constexpr auto kWidget = &UICurrencyHeader::puzzles;
    static constexpr auto kSpawnSound = &Sounds::spawnPuzzle;
    static constexpr auto kArriveSound = &Sounds::counterPuzzle;
    static constexpr bool kRandomTurn = true;
    static constexpr bool kHoldsCounterOpen = false;
    static constexpr auto kZRule = tokens_detail::ZRule::MovedZ;
    static constexpr int kTestAmount = 2;
    static int Stored() { return Var::GetPuzzles(); }
    static void Add(Counter& c, int n) { c.AddPuzzles(n, false); }
    static void Update(Counter& c) { c.UpdatePuzzles(false); }
    static void BeforeTarget(UICurrencyHeader& bar) {
        if (Counter* c = bar.puzzles.Get()) c->Show(true);
    }
    static void Release(Counter&) {}
    static engine::Vector3 Target(UICurrencyHeader* bar, engine::Camera& cam) {
        return tokens_detail::WidgetAtScaleOne(bar, bar ? tokens_detail::TransformOf(bar->puzzles.Get()) : nullptr, cam);
    }
};

class FlyingCash : public FlyingToken<CashTraits> {};
class FlyingGem : public FlyingToken<GemTraits> {};
class FlyingHammer : public FlyingToken<HammerTraits> {};
class FlyingKey : public FlyingToken<KeyTraits> {};
class FlyingPuzzle : public FlyingToken<PuzzleTraits> {};
