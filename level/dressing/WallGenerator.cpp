#include "level/dressing/WallGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "foundation/RecordAsset.h"
#include "level/dressing/CurrentLook.h"
#include "level/patterns/Floor.h"

namespace {

// A uniform pick from a list, by the engine's unseeded source; null for an empty list.
const engine::Template* AnyOf(const std::vector<TemplateRef>& list) {
    if (list.empty()) return nullptr;
    return list[std::size_t(engine::Random::Range(0, int(list.size())))].get();
}

// Instances `original` under `parent` at a world position, keeping the template's own rotation.
engine::GameObject* Place(const engine::Template* original, engine::Transform* parent, const engine::Vector3& at) {
    if (!original) return nullptr;
    engine::GameObject* object = engine::Instantiate(original, parent);
    if (object) object->GetTransform().SetPosition(at);
    return object;
}

float WidthOf(const engine::GameObject& object) {
    const std::optional<engine::Bounds> b = WallGenerator::ColliderBounds(object);
    return b ? 2 * b->extents.x : 0;
}

}  // namespace

// ---- data pages ----

namespace {

// What a special background's page says of its kind; the kind's own fields are read after.
struct SpecialBackgroundKind {
    std::string kind;
    ENGINE_FIELDS(kind)
};

}  // namespace

std::shared_ptr<ObjectList> ObjectList::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    return LoadRecordAsset<ObjectList>(file, resourcePath);
}

std::shared_ptr<BackgroundObjects> BackgroundObjects::LoadFromFile(const std::filesystem::path& file,
                                                                   std::string_view resourcePath) {
    return LoadRecordAsset<BackgroundObjects>(file, resourcePath);
}

std::shared_ptr<SpecialBackground> SpecialBackground::LoadFromFile(const std::filesystem::path& file,
                                                                   std::string_view resourcePath) {
    const std::shared_ptr<SpecialBackgroundKind> kind = LoadRecordAsset<SpecialBackgroundKind>(file, resourcePath);
    if (!kind) return nullptr;
    if (kind->kind == "SpecialBackgroundAsia") return LoadRecordAsset<SpecialBackgroundAsia>(file, resourcePath);
    engine::Log::Error("Special background '", resourcePath, "' has the kind \"", kind->kind,
                       "\"; the one kind is \"SpecialBackgroundAsia\" (the look gets no special background)");
    return nullptr;
}

// ---- the special background ----

engine::GameObject* SpecialBackgroundAsia::Generate(float maxRange, float /*lowestY*/, float /*highestY*/) {
    engine::GameObject& root = engine::GameObject::Create("Asia Background");
    const float range = maxRange + 30;
    auto row = [&](const std::vector<TemplateRef>& buildings, float x, float yMin, float yMax, float z,
                   const engine::Vector2& distance) {
        if (buildings.empty()) return;
        while (x < range) {
            engine::GameObject* b = Place(AnyOf(buildings), &root.GetTransform(), {x, engine::Random::Range(yMin, yMax), z});
            const float w = b ? WidthOf(*b) : 0;
            const float step = engine::Random::Range(w + distance.x, w + distance.y);
            if (step <= 0) {
                engine::Log::Error("Special background: a building of width 0 with no gap would fill the row forever; "
                                   "the row stops at x = ", x, ". Give the buildings a renderer or a gap above 0.");
                return;
            }
            x += step;
        }
    };
    row(frontBuildings, -15, -9, -7, frontZOffset, frontBuildingsDistance);
    row(backBuildings, -12, -6, -2, backZOffset, backBuildingsDistance);
    return &root;
}

// ---- the generator ----

std::optional<engine::Bounds> WallGenerator::ColliderBounds(const engine::GameObject& object) {
    // A collider in the world gives its box; a piece without one (most decor) is measured by
    // what it draws.
    for (engine::Collider* c : object.GetComponentsInChildren<engine::Collider>(true)) {
        const engine::Bounds b = c->bounds();
        if (b.extents != engine::Vector3(0)) return b;
    }
    std::optional<engine::Bounds> box;
    for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>(true)) {
        const engine::Bounds b = r->WorldBounds();
        if (!box) box = b;
        else {
            box->Encapsulate(b.Min());
            box->Encapsulate(b.Max());
        }
    }
    return box;
}

std::optional<engine::Vector2> WallGenerator::OpeningOf(const engine::GameObject& window) {
    if (const engine::BoxCollider* box = window.GetComponentInChildren<engine::BoxCollider>(true))
        return engine::Vector2(box->size.x, box->size.y);
    const std::optional<engine::Bounds> b = ColliderBounds(window);
    if (!b) return std::nullopt;
    return engine::Vector2(2 * b->extents.y, 2 * b->extents.x);
}

engine::GameObject* WallGenerator::AddPiece(float x, float y, float width, float height) {
    engine::GameObject* piece = Place(wall_.get(), &GetTransform(), {x, y, zOffset});
    if (!piece) return nullptr;
    engine::Transform& t = piece->GetTransform();
    t.SetLocalScale({width, height, t.LocalScale().z});
    return piece;
}

void WallGenerator::Generate(float maxRange, float lowestY, float highestY) {
    _lowestY = lowestY;
    _id = CurrentLook().value_or(WorldId::World_0);
    const float top = highestY + 5;

    if (walls.TryGetValue(_id, wall_) && wall_) {
        if (windows.ContainsKey(_id)) {
            AddStoreys(maxRange, top);
        } else {
            AddPiece(-10, _lowestY, maxRange + 20, top - _lowestY);
        }
    }
    std::shared_ptr<BackgroundObjects> back;
    if (backs.TryGetValue(_id, back) && back) AddDecor(*back);
    std::shared_ptr<SpecialBackground> special;
    if (specialBacks.TryGetValue(_id, special) && special)
        if (engine::GameObject* made = special->Generate(maxRange, _lowestY, top)) made->GetTransform().SetParent(&GetTransform());
    wall_.reset();
}

void WallGenerator::AddStoreys(float maxRange, float top) {
    totalWidth = -10;
    if (_lowestY < -1) AddPiece(-10, _lowestY, maxRange + 20, -1 - _lowestY);
    _lowestY = -1;
    const int storeys = int(std::ceil((std::abs(top) + 1) / floorHeight));
    for (int f = 0; f < storeys; ++f) {
        const float y = -1 + floorHeight * float(f);
        totalWidth = -10;
        while (totalWidth < maxRange) {
            const float before = totalWidth;
            const float w = engine::Random::Range(spacesBetwenWindows.x, spacesBetwenWindows.y);
            if (w > 0) AddPiece(totalWidth, y, w, floorHeight);  // a piece of no width is skipped
            totalWidth += std::max(w, 0.0f);
            AddWindow(f);
            if (totalWidth <= before) {
                // Neither the wall nor the window took any room: the storey would never end.
                if (!loggedZeroWidth_)
                    engine::Log::Error("WallGenerator on '", Name(), "': a storey of look ", EnumName(_id),
                                       " makes no progress (spacesBetwenWindows ", spacesBetwenWindows.x, "..",
                                       spacesBetwenWindows.y, " and a window of width 0); the storey is closed early. "
                                       "Give spacesBetwenWindows a width above 0 or the windows an opening.");
                loggedZeroWidth_ = true;
                break;
            }
        }
        AddPiece(totalWidth, y, maxRange + 10 - totalWidth, floorHeight);
    }
}

void WallGenerator::AddWindow(int f) {
    std::shared_ptr<ObjectList> list;
    if (!windows.TryGetValue(_id, list) || !IsWindowsReady(f)) return;
    const float y = _lowestY + floorHeight * float(f);
    const float x = totalWidth;
    const engine::Template* original = list ? AnyOf(list->objects) : nullptr;
    if (!original) {
        if (!loggedEmptyWindows_)
            engine::Log::Error("WallGenerator on '", Name(), "': the windows of look ", EnumName(_id),
                               " list no template; the storeys are plain wall. List a window or drop the entry.");
        loggedEmptyWindows_ = true;
        return;
    }
    engine::GameObject* window = Place(original, &GetTransform(), {x, y + windowHeight, zOffset});
    if (!window) return;
    const engine::Vector2 opening = OpeningOf(*window).value_or(engine::Vector2(0));
    const float h = opening.x, w = opening.y;
    if (w <= 0) return;
    engine::GameObject* below = AddPiece(x, y, w, windowHeight);
    engine::GameObject* above = AddPiece(x, y + windowHeight + h, w, floorHeight - windowHeight - h);
    if (below && above) {
        engine::Transform& t = above->GetTransform();
        t.SetLocalScale({w, floorHeight - windowHeight - h, below->GetTransform().LocalScale().z});
    }
    totalWidth += w;
    if (engine::BoxCollider* box = window->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(false);
}

void WallGenerator::AddDecor(const BackgroundObjects& back) {
    const float z = zOffset - 0.4f;
    for (const Interval& interval : GetFloorsIntervals()) {
        const float start = interval.bounds.x, end = interval.bounds.y;
        const float length = end - start;
        const std::vector<TemplateRef>* list = nullptr;
        bool fences = true;
        if (length >= 7) list = &back.bigBackgroundDecors;
        else if (length >= 5) list = &back.backgroundDecors;
        else if (length >= 2) {
            list = &back.smallBackgroundDecors;
            fences = false;
        }
        if (!list || list->empty()) continue;
        engine::GameObject* decor = Place(AnyOf(*list), &GetTransform(), {0, interval.height, z});
        if (!decor) continue;
        const float w = WidthOf(*decor);
        const float x = (start + end - w) / 2;
        decor->GetTransform().SetPosition({x, interval.height, z});
        if (!fences || back.fences.empty() || back.fenceSize <= 0) continue;
        const int left = int(std::floor((x - start) / back.fenceSize));
        for (int i = 1; i <= left; ++i)
            Place(AnyOf(back.fences), &GetTransform(), {x - back.fenceSize * float(i), interval.height, z});
        const int right = int(std::floor((end - x - w) / back.fenceSize));
        for (int i = 0; i < right; ++i)
            Place(AnyOf(back.fences), &GetTransform(), {x + w + back.fenceSize * float(i), interval.height, z});
    }
}

void WallGenerator::Clear() {
    engine::Transform& self = GetTransform();
    for (int i = self.ChildCount() - 1; i >= 0; --i) engine::Destroy(&self.GetChild(i)->GetGameObject());
}

std::vector<WallGenerator::Interval> WallGenerator::GetFloorsIntervals() const {
    constexpr float eps = 0.05f;
    struct Piece {
        float left, right, height;
        bool meets, collider;
    };
    std::vector<Piece> floors;
    for (engine::GameObject* root : engine::SceneManager::ActiveScene().RootObjects()) {
        for (Floor* floor : root->GetComponentsInChildren<Floor>()) {
            const engine::Transform& t = floor->GetTransform();
            const engine::Vector3 p = t.Position();
            const std::optional<engine::Bounds> box = ColliderBounds(floor->GetGameObject());
            const float zAngle = std::remainder(t.EulerAngles().z, 360.0f);
            const bool flat = std::abs(zAngle) < 1e-4f;
            const bool meets = flat && box && box->Min().z < zOffset && zOffset < box->Max().z;
            floors.push_back({p.x, p.x + t.LossyScale().x, p.y, meets, box.has_value()});
        }
    }
    std::stable_sort(floors.begin(), floors.end(), [](const Piece& a, const Piece& b) { return a.left < b.left; });

    std::vector<Interval> intervals;
    if (floors.empty()) return intervals;
    std::vector<bool> used(floors.size(), false);
    std::size_t start = 0;
    used[0] = true;
    intervals.push_back({{floors[0].left, floors[0].right}, floors[0].height});
    for (;;) {
        Interval& last = intervals.back();
        // Grow the interval by every unused floor at the starting floor's height that it reaches.
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t j = start + 1; j < floors.size() && floors[j].left <= last.bounds.y + eps; ++j) {
                const Piece& f = floors[j];
                if (used[j] || !f.meets || std::abs(f.height - floors[start].height) >= eps) continue;
                used[j] = true;
                last.bounds.y = std::max(last.bounds.y, f.right);
                grown = true;
                break;
            }
        }
        // The next interval: the first floor on the wall that reaches past this one.
        const float end = last.bounds.y;
        std::size_t next = 0;
        while (next < floors.size() && !(floors[next].collider && floors[next].meets && floors[next].right > end + eps)) ++next;
        if (next == floors.size()) return intervals;
        used[next] = true;
        start = next;
        intervals.push_back({{std::max(floors[next].left, end), floors[next].right}, floors[next].height});
    }
}

// ---- stretched pieces ----

void Wall::Start() {
    engine::MeshRenderer* renderer = GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer || !renderer->SharedMaterial()) {
        engine::Log::Error("Missing renderer");
        return;
    }
    // Through the renderer's property block: a wall has hundreds of pieces, and a copy of the
    // material for each would cost more than the piece itself.
    const engine::Vector3 s = GetTransform().LossyScale();
    engine::MaterialPropertyBlock block = renderer->GetPropertyBlock();
    const engine::Color st = renderer->Resolved().GetColor("_MainTex_ST", {1, 1, 0, 0});
    block.SetColor("_MainTex_ST", {s.x * _scaler, s.y * _scaler, st.z, st.w});
    renderer->SetPropertyBlock(block);
}

void BackgroundWall::Resize() {
    engine::Renderer* renderer = GetComponentInChildren<engine::Renderer>(true);
    if (!renderer || size == 0) return;
    const engine::Vector3 s = GetTransform().LocalScale();
    const engine::Vector3 p = renderer->GetTransform().Position();
    engine::MaterialPropertyBlock block = renderer->GetPropertyBlock();
    block.SetColor("_MainTex_ST", {s.x / size, s.y / size, std::fmod(p.x, size), std::fmod(p.y, size)});
    renderer->SetPropertyBlock(block);
}
