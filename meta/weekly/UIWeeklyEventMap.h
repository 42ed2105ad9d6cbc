#pragma once
// The weekly board: a ring of tiles (the direct children of `path`) that a figure hops around, tile
// by tile. Every tile shows the mark and the amount of its pay; the tiles the figure has passed
// this lap turn grey and clear in a wave when it crosses the start. The board tells its listener
// (the event screen) about each lap crossing, the landing tile and the end of a move.
//
// The board is a 3D model seen from above inside the screen (engine::UIModel), in board units
// scaled to `openScale` canvas units. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "meta/weekly/WeeklyBoardData.h"

class UIWeeklyEventTile;

// Who hears the board's moves (the event screen).
class IWeeklyBoardListener {
public:
    virtual ~IWeeklyBoardListener() = default;
    virtual void OnPlayerFinishLap() = 0;
    virtual void OnTileStand(UIWeeklyEventTile& tile) = 0;
    virtual void OnMapMoveEnd() = 0;
};

class UIWeeklyEventTile : public engine::Component {
public:
    using RewardType = WeeklyTile::RewardType;
    using TileType = WeeklyTile::TileType;

    static constexpr float kGreyTime = 0.35f;

    engine::Ref<engine::Transform> visual, stepLocation;
    engine::Ref<engine::GameObject> tileStartGems, tileGems, tileCash, tileHammer, tilePuzzle, effectStepFinal;
    engine::Ref<engine::Text> valueLabel;  // a screen text kept over the tile
    TileType type = TileType::SIMPLE;  // "tileType" in templates, as "type" names the component there
    RewardType reward = RewardType::CASH;
    std::int32_t value = 0;
    ENGINE_FIELDS(visual, stepLocation, tileStartGems, tileGems, tileCash, tileHammer, tilePuzzle, effectStepFinal,
                  valueLabel, ("tileType", type), reward, value)

    engine::Ref<engine::Transform> playerRef;
    float grayscale = 0;  // the "_GrayscaleRatio" of the tile's materials: 0 full colour, 1 grey

    void Setup(TileType t, RewardType r, int v);
    void InitVisual();
    void SetPassed(bool passed, bool with_animation, float delay);
    void PlayFinalStep();
    engine::Vector3 GetStepPosition() const;
    engine::Vector3 GetStepPositionLocal() const;
    RewardType GetRewardType() const { return reward; }
    int GetRewardValue() const { return value; }

    // The squash under the figure and the value label over the tile.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyGrey(float ratio);
    struct Painted {
        engine::Ref<engine::Renderer> renderer;
        engine::Color color;
    };
    std::vector<Painted> grayscaleMaterials_;  // made on the first greying, reused afterwards
    bool collected_ = false;
};

class UIWeeklyEventMap : public engine::Component {
public:
    using MapData = WeeklyMapData;

    engine::Ref<engine::Transform> path, player, flag;
    float openScale = 170;  // the board's scale at the end of its opening animation
    ENGINE_FIELDS(path, player, flag, openScale)

    IWeeklyBoardListener* parent = nullptr;
    std::vector<engine::Ref<UIWeeklyEventTile>> pathNodes;
    engine::Sequence currentSequence;
    bool positioned = false;
    int currentPathLocation = -1;

    void Awake() override;
    void OnDestroy() override;

    void SetupMap(const std::vector<MapData>& data);
    int GetMapSize() const { return int(pathNodes.size()); }
    void SetPathPosition(int pathLocation, bool with_animation, std::function<void()> OnMoveFinished);
    void AppendJump(engine::Sequence& seq, UIWeeklyEventTile& from, UIWeeklyEventTile& to, bool lapCross,
                    bool lastTile, bool firstTile);
    void SetNoTilesPassed(bool with_animation);
    UIWeeklyEventTile* GetTileAtProgress(int progress) const;
    int GetLoopCountForProgress(int progress) const;
    void SpeedUpSequence();
    engine::Sequence PlayOpenAnim(float t);
    engine::Transform* GetPlayer() const { return player.Get(); }
    bool IsMoving() const { return currentSequence.IsActive(); }

private:
    UIWeeklyEventTile* Tile(int index) const;
    void HopOff(UIWeeklyEventTile& from, bool lapCross);
};
