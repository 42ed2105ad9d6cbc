/*
 * Moves the figure around a ring of tiles as one tween sequence and paints each tile by whether
 * the figure has passed it. Awake collects the tiles first; SetupMap then deals them their pay and
 * the figure they react to. SetPathPosition takes a total step count, not a ring index: the first
 * call places the figure, later ones chain one AppendJump per step. Callbacks timed inside that
 * sequence grey the tiles, clear them at a lap crossing and tell the listener. Tweens carry the
 * object they move as target, so a new move, fade or opening can kill the one before.
 */
#include "meta/weekly/UIWeeklyEventMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "meta/weekly/WeeklySounds.h"
#include "engine/time/Ease.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/Sounds.h"

namespace {

using engine::Vector3;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// The grey of a colour at `ratio` (0 the colour, 1 its luminance).
engine::Color Greyed(const engine::Color& c, float ratio) {
    // The luminance is squeezed into 0.1 to 0.9, so black tiles turn dark grey and white ones
    // light grey. Pure red has l = 0.3 and ends at 0.34 in each channel. Alpha is copied, so
    // greying leaves transparency alone.
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const engine::Color grey{l * 0.8f + 0.1f, l * 0.8f + 0.1f, l * 0.8f + 0.1f, c.a};
    return c + (grey - c) * ratio;
}

// The board's hop heights are in board units; the figure moves in world (canvas) units.
float BoardUnits(const engine::Transform& board, float units) { return units * board.LossyScale().x; }

}  // namespace

// ---- a tile ----

void UIWeeklyEventTile::Setup(TileType t, RewardType r, int v) {
    type = t;
    reward = r;
    value = v;
    InitVisual();
}

// Depends on type as well as reward: gems on the start tile use a mark of their own. Set type,
// reward and value before calling this. All marks go off first, so a tile can be dealt a new kind.
void UIWeeklyEventTile::InitVisual() {
    for (auto* mark : {&tileStartGems, &tileGems, &tileCash, &tileHammer, &tilePuzzle}) Show(*mark, false);
    switch (reward) {
        case RewardType::CASH: Show(tileCash, true); break;
        case RewardType::GEMS: Show(type == TileType::FINISH ? tileStartGems : tileGems, true); break;
        case RewardType::PUZZLE: Show(tilePuzzle, true); break;
        case RewardType::HAMMER: Show(tileHammer, true); break;
    }
    if (engine::Text* label = valueLabel.Get()) label->SetText("+" + std::to_string(value));
}

// Works from the colours recorded in SetPassed, not from the material's present colour, so
// repeated calls during a fade don't add up. The label fades to half opacity at ratio 1.
void UIWeeklyEventTile::ApplyGrey(float ratio) {
    grayscale = ratio;
    for (Painted& p : grayscaleMaterials_)
        if (engine::Renderer* r = p.renderer.Get()) {
            engine::Material& m = r->GetMaterial();
            m.SetFloat("_GrayscaleRatio", ratio);
            m.SetColorProperty(Greyed(p.color, ratio));
        }
    if (engine::Text* label = valueLabel.Get()) {
        engine::Color c = label->color;
        c.a = 1 - 0.5f * ratio;
        label->color = c;
    }
}

// Greys a passed tile or restores it. With animation it fades from the current ratio, so an
// interrupted fade continues without a jump; without, it switches at once or after the delay.
void UIWeeklyEventTile::SetPassed(bool passed, bool with_animation, float delay) {
    if (with_animation) PlayWeeklySound(&Sounds::diceTileLand);
    // The original colours are recorded once, before the first ApplyGrey. Collecting again later
    // could take an already greyed colour for the original, and the tile would then never return
    // to full colour.
    if (!collected_) {
        collected_ = true;
        for (engine::Renderer* r : GetGameObject().GetComponentsInChildren<engine::MeshRenderer>())
            grayscaleMaterials_.push_back({engine::Ref<engine::Renderer>(r), r->GetMaterial().GetColorProperty()});
    }
    const float end = passed ? 1.0f : 0.0f;
    // Drops a running fade or a clear still waiting for its delay. Without this, the wave started
    // at a lap crossing could clear a tile the figure has since landed on.
    engine::Tweens::Kill(this);
    if (with_animation) {
        engine::Tweens::To([this] { return grayscale; }, [this](float v) { ApplyGrey(v); }, end, kGreyTime)
            .SetDelay(delay)
            .SetTarget(this);
    } else if (delay == 0) {
        // Applied directly and not through a tween, so the state is right as soon as the call
        // returns; Awake uses this path.
        ApplyGrey(end);
    } else {
        engine::Tweens::DelayedCall(delay, [this, end] { ApplyGrey(end); }, true).SetTarget(this);
    }
}

void UIWeeklyEventTile::PlayFinalStep() {
    if (engine::GameObject* effect = effectStepFinal.Get()) {
        // Switching off and on again restarts an effect that is still active from an earlier
        // landing.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

Vector3 UIWeeklyEventTile::GetStepPosition() const {
    return stepLocation ? stepLocation->Position() : GetTransform().Position();
}

Vector3 UIWeeklyEventTile::GetStepPositionLocal() const {
    return stepLocation ? stepLocation->LocalPosition() : Vector3(0);
}

// Runs after the frame's Update calls, so it reads where the tweens have put the figure and the
// tile. Until SetupMap sets playerRef the body keeps its full height.
void UIWeeklyEventTile::LateUpdate() {
    if (engine::Transform* body = visual.Get()) {
        float scale = 1;
        if (engine::Transform* figure = playerRef.Get(); figure && stepLocation) {
            const Vector3 p = GetTransform().InverseTransformPoint(figure->Position());
            const Vector3 s = stepLocation->LocalPosition();
            // The figure counts as over the tile when its x and z offsets from the step point add
            // up to less than 0.01 in tile space. Hops across other tiles therefore don't squash
            // them.
            if (std::abs(p.x - s.x) + std::abs(p.z - s.z) < 0.01f) {
                // Height 0.05 or more above the step gives full scale, 0.025 gives 0.6875 and
                // contact gives 0.375. The landing dip goes below the step and presses further; a
                // negative result becomes 0.01 so the body isn't turned inside out.
                scale = 0.375f + (1 - 0.375f) * std::min((p.y - s.y) / 0.05f, 1.0f);
                if (scale < 0) scale = 0.01f;
            }
        }
        Vector3 local = body->LocalScale();
        local.y = scale;
        body->SetLocalScale(local);
    }
    // The label stands over the front edge of the tile on screen, below its mark, and grows with it.
    if (engine::Text* label = valueLabel.Get()) {
        engine::Transform& t = label->GetTransform();
        const Vector3 at = GetTransform().TransformPoint(Vector3(0, 0, 0.42f));
        // The label keeps its own z, as it is a screen text and not part of the model. A value of
        // 0 hides it.
        t.SetPosition(Vector3(at.x, at.y, t.Position().z));
        const float grow = GetTransform().LocalScale().x;
        t.SetLocalScale(Vector3(grow, grow, 1));
        label->GetGameObject().SetActive(GetGameObject().ActiveInHierarchy() && value != 0);
    }
}

void UIWeeklyEventTile::OnDestroy() { engine::Tweens::Kill(this); }

// ---- the board ----

void UIWeeklyEventMap::Awake() {
    // Child order is ring order, and index 0 is the start tile. Children without a tile component
    // are skipped and don't count towards the map size. The list must be complete before
    // SetNoTilesPassed, which walks it.
    pathNodes.clear();
    if (engine::Transform* p = path.Get())
        for (int i = 0; i < p->ChildCount(); ++i)
            if (UIWeeklyEventTile* tile = p->GetChild(i)->GetGameObject().GetComponent<UIWeeklyEventTile>())
                pathNodes.emplace_back(tile);
    SetNoTilesPassed(false);
}

void UIWeeklyEventMap::OnDestroy() {
    // The move sequence has the figure as its target and its callbacks use this board, so it must
    // not outlive the board.
    engine::Tweens::Kill(this);
    if (engine::Transform* figure = player.Get()) engine::Tweens::Kill(figure);
}

// Wraps a running step count onto the ring: 23 on 20 tiles is tile 3. A negative index is
// mirrored, so -3 also gives tile 3. Returns null for an empty ring or a tile that is gone.
UIWeeklyEventTile* UIWeeklyEventMap::Tile(int index) const {
    const int n = GetMapSize();
    if (n == 0) return nullptr;
    return pathNodes[std::size_t(std::abs(index) % n)].Get();
}

void UIWeeklyEventMap::SetupMap(const std::vector<MapData>& data) {
    if (data.empty()) return;
    for (std::size_t i = 0; i < pathNodes.size(); ++i) {
        UIWeeklyEventTile* tile = pathNodes[i].Get();
        if (!tile) continue;
        // Data shorter than the ring repeats: with 10 entries, tile 12 takes entry 2. Surplus
        // entries are ignored, and empty data leaves the tiles as they are.
        const MapData& entry = data[i % data.size()];
        tile->type = i == 0 ? UIWeeklyEventTile::TileType::FINISH : UIWeeklyEventTile::TileType::SIMPLE;
        const int kind = int(entry.reward);
        tile->reward = entry.reward;
        // A kind outside 0 to 3 gets the value 0, which also hides its label.
        tile->value = kind >= 0 && kind <= 3 ? entry.value : 0;
        tile->InitVisual();
        tile->playerRef = player;
    }
}

UIWeeklyEventTile* UIWeeklyEventMap::GetTileAtProgress(int progress) const { return Tile(progress); }

// Complete laps in a step count: 45 steps on 20 tiles make 2. An empty ring gives 0 instead of a
// division by zero.
int UIWeeklyEventMap::GetLoopCountForProgress(int progress) const {
    const int n = GetMapSize();
    return n == 0 ? 0 : progress / n;
}

// Places or moves the figure to a total step count. OnMoveFinished runs at once when there is no
// figure or ring or when the figure is placed directly, otherwise when the sequence completes.
void UIWeeklyEventMap::SetPathPosition(int pathLocation, bool with_animation, std::function<void()> OnMoveFinished) {
    engine::Transform* figure = player.Get();
    const int n = GetMapSize();
    if (!figure || n == 0) {
        if (OnMoveFinished) OnMoveFinished();
        return;
    }
    // The first call places the figure even if animation was asked for, as there is no earlier
    // position to hop from.
    if (!positioned) {
        positioned = true;
        with_animation = false;
    }
    engine::Tweens::Kill(figure);
    if (!with_animation || currentPathLocation < 0) {
        figure->SetPosition(Tile(pathLocation)->GetStepPosition());
        if (OnMoveFinished) OnMoveFinished();
        // Restores the look of a lap in progress: location 43 on 20 tiles greys tiles 1 to 3. The
        // start tile is left out.
        for (int i = 1; i <= pathLocation % n; ++i) Tile(i)->SetPassed(true, false, 0);
    } else {
        engine::Sequence seq = engine::Tweens::NewSequence();
        const int steps = pathLocation - currentPathLocation;
        for (int i = 1; i <= steps; ++i) {
            const int a = currentPathLocation + i;
            UIWeeklyEventTile* from = Tile(a - 1);
            UIWeeklyEventTile* to = Tile(a);
            // The ring index drops exactly when the step passes the start. On 20 tiles, going from
            // 19 to 20 compares 0 with 19 and counts as a crossing.
            const bool lapCross = (a % n) < ((a - 1) % n);
            AppendJump(seq, *from, *to, lapCross, i == steps, false);
        }
        // The figure as target lets the next move kill this one. Three steps last 0.25 + 0.25 +
        // 0.3375 + 0.375 = 1.2125 seconds, or about 1.05 at this time scale.
        seq.SetTarget(figure).SetTimeScale(1.15f);
        if (OnMoveFinished) seq.OnComplete(std::move(OnMoveFinished));
        currentSequence = seq;
    }
    // Set as soon as the hops are queued, not when they end. A further call counts its steps from
    // this destination, even if the figure is still on its way.
    currentPathLocation = pathLocation;
}

// Called in mid-hop, once the figure has left the tile. The start tile isn't greyed on leaving; a
// crossing is reported to the listener and then starts the clearing wave over the whole ring.
void UIWeeklyEventMap::HopOff(UIWeeklyEventTile& from, bool lapCross) {
    if (from.type != UIWeeklyEventTile::TileType::FINISH) from.SetPassed(true, true, 0);
    if (lapCross) {
        if (parent) parent->OnPlayerFinishLap();
        SetNoTilesPassed(true);
    }
}

void UIWeeklyEventMap::AppendJump(engine::Sequence& seq, UIWeeklyEventTile& from, UIWeeklyEventTile& to,
                                  bool lapCross, bool lastTile, bool) {
    engine::Transform& figure = *player.Get();
    const Vector3 d = to.GetTransform().LocalPosition() - from.GetTransform().LocalPosition();
    // The angle is measured from +z towards +x, so a hop along +x turns the figure to 90 degrees.
    // Tiles without horizontal distance give 0, as there is no direction to face.
    const float yaw = glm::length(Vector3(d.x, 0, d.z)) < 1e-6f ? 0.0f : glm::degrees(std::atan2(d.x, d.z));
    const engine::Transform& board = GetTransform();
    const Vector3 target = to.GetStepPosition();
    // The callbacks run later in the sequence, so they hold refs and check them instead of keeping
    // pointers to tiles that may be gone by then.
    engine::Ref<UIWeeklyEventTile> fromRef(&from), toRef(&to);
    auto hopOff = [this, fromRef, lapCross] {
        if (UIWeeklyEventTile* f = fromRef.Get()) HopOff(*f, lapCross);
    };
    if (!lastTile) {
        // A passing hop: 0.3 board units high, which is 51 world units at a board scale of 170.
        // The tile left behind turns grey halfway through, at 0.125 of 0.25 seconds.
        seq.Append(engine::TransformTweens::Jump(figure, target, BoardUnits(board, 0.3f), 1, 0.25f).SetEase(engine::Ease::InSine));
        seq.Join(engine::Tweens::DelayedCall(0.125f, hopOff));
        seq.Join(engine::TransformTweens::RotateLocal(figure, Vector3(0, yaw, 0), 0.25f).SetEase(engine::Ease::InOutSine));
        return;
    }
    seq.Append(engine::TransformTweens::Jump(figure, target, BoardUnits(board, 0.5f), 1, 0.3375f).SetEase(engine::Ease::InSine));
    seq.Join(engine::Tweens::DelayedCall(0.2475f, [toRef, hopOff] {
        if (UIWeeklyEventTile* t = toRef.Get()) t->PlayFinalStep();
        hopOff();
    }));
    seq.Join(engine::TransformTweens::RotateLocal(figure, Vector3(0, yaw, 0), 0.25f).SetEase(engine::Ease::InOutSine));
    // A second jump on the spot with negative height dips the figure below the step and lets it
    // spring back, which LateUpdate shows as the tile being pressed.
    seq.Append(engine::TransformTweens::Jump(figure, target, BoardUnits(board, -0.075f), 1, 0.375f)
                   .SetEase(engine::Ease::OutElastic, 0.75f, 2.3f));
    // Fires as the dip starts, so the pay shows on contact. OnTileStand comes before OnMapMoveEnd,
    // because the latter may already start the next roll.
    seq.Join(engine::Tweens::DelayedCall(0.0f, [this, toRef] {
        UIWeeklyEventTile* t = toRef.Get();
        if (!t) return;
        if (parent) {
            parent->OnTileStand(*t);
            parent->OnMapMoveEnd();
        }
        t->SetPassed(true, true, 0);
    }));
}

void UIWeeklyEventMap::SetNoTilesPassed(bool with_animation) {
    const int n = GetMapSize();
    // Counts from 1 to n so that the start tile, n % n = 0, clears last. With 20 tiles the wave
    // begins after 0.05 seconds and reaches the start after 1 second.
    for (int i = 1; i <= n; ++i)
        if (UIWeeklyEventTile* tile = Tile(i % n)) tile->SetPassed(false, false, with_animation ? float(i) * 0.05f : 0.0f);
}

void UIWeeklyEventMap::SpeedUpSequence() {
    if (currentSequence.IsActive()) currentSequence.SetTimeScale(2);
}

// Grows the board from nothing, drops the tiles in one after another, then raises the flag and
// sets down the figure. Earlier tweens on these parts are killed first, so it can be replayed
// while one is running.
engine::Sequence UIWeeklyEventMap::PlayOpenAnim(float) {
    engine::Transform& board = GetTransform();
    for (const auto& ref : pathNodes)
        if (UIWeeklyEventTile* tile = ref.Get()) engine::Tweens::Kill(&tile->GetTransform());
    board.SetLocalScale(Vector3(0));
    engine::Tweens::Kill(&board);
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::TransformTweens::Scale(board, openScale, 0.3f).SetEase(engine::Ease::OutBack));
    for (std::size_t i = 0; i < pathNodes.size(); ++i) {
        UIWeeklyEventTile* tile = pathNodes[i].Get();
        if (!tile) continue;
        engine::Transform& t = tile->GetTransform();
        t.SetLocalScale(Vector3(0));
        Vector3 p = t.LocalPosition();
        p.y = 0.05f;
        t.SetLocalPosition(p);
        // Each tile starts 0.009 seconds after the one before: tile 0 at 0.05, tile 10 at 0.14.
        const float d = 0.05f + 0.009f * float(i);
        engine::Sequence drop = engine::Tweens::NewSequence();
        drop.Append(engine::Tweens::To([&t] { return t.LocalPosition().y; },
                                       [&t](float y) {
                                           Vector3 q = t.LocalPosition();
                                           q.y = y;
                                           t.SetLocalPosition(q);
                                       },
                                       0.0f, 0.2f)
                        .SetEase(engine::Ease::OutElastic, 0.65f, 1.25f));
        drop.Join(engine::TransformTweens::Scale(t, 1.0f, 0.175f).SetDelay(d + 0.025f));
        drop.SetDelay(d).SetTarget(&t);
        seq.Join(drop);
    }
    if (engine::Transform* f = flag.Get()) {
        engine::Tweens::Kill(f);
        Vector3 s = f->LocalScale();
        s.y = 0;
        f->SetLocalScale(s);
        f->GetGameObject().SetActive(false);
        engine::Ref<engine::Transform> flagRef(f);
        // The flag stays hidden for 0.4 seconds, then stretches up from flat while rising from
        // slightly below the board. These tweens start inside the callback and aren't part of the
        // returned sequence, so they carry the flag as their own target.
        seq.Join(engine::Tweens::DelayedCall(0.4f, [flagRef] {
            engine::Transform* g = flagRef.Get();
            if (!g) return;
            g->GetGameObject().SetActive(true);
            Vector3 q = g->LocalPosition();
            q.y = -0.02f;
            g->SetLocalPosition(q);
            engine::Tweens::To([g] { return g->LocalScale().y; },
                               [g](float y) {
                                   Vector3 v = g->LocalScale();
                                   v.y = y;
                                   g->SetLocalScale(v);
                               },
                               1.0f, 0.35f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.2f)
                .SetTarget(g);
            engine::Tweens::To([g] { return g->LocalPosition().y; },
                               [g](float y) {
                                   Vector3 v = g->LocalPosition();
                                   v.y = y;
                                   g->SetLocalPosition(v);
                               },
                               0.0f, 0.4f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.15f)
                .SetTarget(g);
        }));
    }
    if (engine::Transform* figure = player.Get()) {
        engine::Tweens::Kill(figure);
        // If an earlier opening was cut off while the figure was still hidden, its scale is 0.
        // Taking that as the rest size would keep it invisible, so 1 is used instead.
        const Vector3 rest = figure->LocalScale().x > 0 ? figure->LocalScale() : Vector3(1);
        figure->SetLocalScale(Vector3(0));
        Vector3 p = figure->LocalPosition();
        p.y = 1;
        figure->SetLocalPosition(p);
        // Appended, not joined, so it waits for the board and tiles. The step point is read here
        // because the board had scale 0 at the start, when all its points coincided.
        seq.AppendCallback([this, rest] {
            engine::Transform* fig = player.Get();
            // Before the first placement the location is -1, and the figure then appears on the
            // start tile.
            UIWeeklyEventTile* tile = Tile(std::max(currentPathLocation, 0));
            if (!fig || !tile) return;
            const Vector3 step = GetTransform().InverseTransformPoint(tile->GetStepPosition());
            fig->SetLocalPosition(step + Vector3(0, 0.01f, 0));
            engine::TransformTweens::Scale(*fig, rest, 0.25f).SetEase(engine::Ease::OutBack).SetTarget(fig);
            engine::Tweens::To([fig] { return fig->LocalPosition().y; },
                               [fig](float y) {
                                   Vector3 v = fig->LocalPosition();
                                   v.y = y;
                                   fig->SetLocalPosition(v);
                               },
                               step.y, 0.3f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.15f)
                .SetTarget(fig);
        });
    }
    seq.SetTarget(&board);
    return seq;
}
