/*
 * Builds the wall behind a level, with its windows, the decor above the floors and a special
 * background. Generate picks the look's templates and lays out storeys and floor intervals;
 * BuildUpTo then fills them from left to right as far as the camera will soon see, at once and
 * again from LateUpdate. Pieces go through Place, which makes an object or only a record;
 * CommitInstances later hands the records to shared instanced renderers. A piece must therefore
 * have its final position and scale before the commit. Clear empties it all for the next level.
 */
#include "level/dressing/WallGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "foundation/RecordAsset.h"
#include "level/dressing/CurrentLook.h"
#include "level/dressing/Floor.h"

namespace {

// A uniform pick from a list, by the engine's unseeded source; null for an empty list.
const TemplateRef& AnyOf(const std::vector<TemplateRef>& list) {
    // The result is a reference, so the null one needs storage that outlives the call.
    static const TemplateRef none;
    if (list.empty()) return none;
    return list[std::size_t(engine::Random::Range(0, int(list.size())))];
}

float WidthOf(const WallGenerator& walls, int piece) {
    // Extents are half sizes, hence the doubling. A piece with nothing to measure counts as width
    // 0, which callers that step by the width must guard against.
    const std::optional<engine::Bounds> b = walls.BoundsOf(piece);
    return b ? 2 * b->extents.x : 0;
}

engine::Matrix4x4 Trs(const engine::Vector3& p, const engine::Quaternion& r, const engine::Vector3& s) {
    // Read from the right: scale first, then rotation, then the move.
    return glm::translate(engine::Matrix4x4(1), p) * glm::mat4_cast(r) * glm::scale(engine::Matrix4x4(1), s);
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
    // The page is read a second time, now as its full type. A further kind needs its own branch
    // here; an unknown one gives null, which Generate takes as no special background.
    if (kind->kind == "SpecialBackgroundAsia") return LoadRecordAsset<SpecialBackgroundAsia>(file, resourcePath);
    engine::Log::Error("Special background '", resourcePath, "' has the kind \"", kind->kind,
                       "\"; the one kind is \"SpecialBackgroundAsia\" (the look gets no special background)");
    return nullptr;
}

// ---- the special background ----

engine::GameObject* SpecialBackgroundAsia::Generate(WallGenerator& walls, float maxRange, float /*lowestY*/,
                                                    float /*highestY*/) {
    // Made without a parent; WallGenerator::Generate hangs it under itself, and Clear destroys it
    // there with the other children. Only pieces that need an object of their own end up under it,
    // as instanced ones are drawn by the generator's batches.
    engine::GameObject& root = engine::GameObject::Create("Asia Background");
    const float range = maxRange + 30;
    auto row = [&](const std::vector<TemplateRef>& buildings, float x, float yMin, float yMax, float z,
                   const engine::Vector2& distance) {
        if (buildings.empty()) return;
        // x is the lambda's own copy, so each row starts from its own left end and runs until it
        // has passed the range.
        while (x < range) {
            const int b = walls.Place(AnyOf(buildings), &root.GetTransform(), {x, engine::Random::Range(yMin, yMax), z});
            const float w = b >= 0 ? WidthOf(walls, b) : 0;
            // The step is the building's width plus a random gap: a width of 4 with distances 1 to
            // 3 moves on by 5 to 7. A negative distance overlaps the buildings and works as long
            // as the step stays above 0.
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
        // A box of no size is passed over and the next collider tried; the first with a size
        // decides, and further colliders are not joined to it.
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
    // The result is height first, then width, and AddWindow reads it in that order. The box's own
    // x is taken as the height and its y as the width, while the measured bounds below are in
    // world axes and so are swapped to match.
    if (const engine::BoxCollider* box = window.GetComponentInChildren<engine::BoxCollider>(true))
        return engine::Vector2(box->size.x, box->size.y);
    const std::optional<engine::Bounds> b = ColliderBounds(window);
    if (!b) return std::nullopt;
    return engine::Vector2(2 * b->extents.y, 2 * b->extents.x);
}

int WallGenerator::AddPiece(float x, float y, float width, float height) {
    if (!wall_) return -1;
    // The last wall template's entry is remembered, which saves a lookup for each wall piece; it
    // is looked up again when the look brings another template.
    if (!wallUsed_ || wallUsed_->original != wall_) wallUsed_ = &UsedOf(wall_);
    const int piece = Place(*wallUsed_, &GetTransform(), {x, y, zOffset});
    // Width and height are set as the scale itself, so they come out as world sizes for a wall
    // template one unit wide and high. The depth keeps the template's own scale.
    if (piece >= 0) Rescale(piece, {width, height, pieces_[std::size_t(piece)].scale.z});
    return piece;
}

// ---- pieces: objects or instances ----

// The Wall a renderer's tiling follows: the first renderer at or below a Wall's object is fitted.
struct WallGenerator::Fit {
    // Set by a Wall during the walk and cleared by the first renderer met after it, so one Wall
    // fits one renderer.
    bool pending = false;
    bool shown = false;  // the Wall's object is active: it starts and fits
    float scaler = 1;
    engine::Vector3 scale{1};  // the Wall's object's scale below the root
};

// Walks a template's node: false when it has anything but meshes drawn (and Walls fitting them).
bool WallGenerator::FlattenInto(Stamp& stamp, const engine::GameObject& node, const engine::Matrix4x4& local,
                                const engine::Vector3& scale, bool shown, Fit& fit) {
    // Hidden once, hidden all the way down: an inactive parent hides its children whatever their
    // own state.
    shown = shown && node.ActiveSelf();
    const engine::MeshRenderer* renderer = nullptr;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        const engine::Component* c = node.GetComponentAt(i);
        // Its placement already reaches this node through local and scale.
        if (dynamic_cast<const engine::Transform*>(c)) continue;
        if (const auto* w = dynamic_cast<const Wall*>(c)) {
            // The renderer is only remembered in this loop and handled after it, so a Wall on the
            // same object counts whichever of the two is listed first.
            fit = {true, shown, w->_scaler, scale};
            continue;
        }
        // The type must match exactly, because a class derived from MeshRenderer could draw in its
        // own way. A second renderer on the object, or a component of another type, also makes the
        // template one that is instantiated as objects.
        if (typeid(*c) != typeid(engine::MeshRenderer) || renderer) return false;
        renderer = static_cast<const engine::MeshRenderer*>(c);
        // Batches are shared by mesh, material, layer and sorting order; values in a renderer's
        // own property block would be lost there.
        if (!renderer->GetPropertyBlock().IsEmpty()) return false;
    }
    if (renderer) {
        const bool fitted = fit.pending && fit.shown;
        // Cleared even when this renderer is not drawn: Wall::Start also takes the first renderer
        // it finds, with inactive ones included, so a later one must not get the tiling.
        fit.pending = false;
        // A renderer that is hidden, disabled or without a mesh adds no part, yet does not stop
        // the template from being instanced.
        if (shown && renderer->Enabled() && renderer->GetMesh()) {
            Stamp::Part part;
            part.mesh = renderer->GetMesh();
            part.meshName = renderer->mesh;
            part.material = renderer->material;
            part.layer = node.Layer();
            part.sortingOrder = renderer->sortingOrder;
            part.local = local;
            // Lets PartPlacement leave out a matrix product for a part that sits exactly at the
            // root.
            part.atRoot = local == engine::Matrix4x4(1);
            const std::shared_ptr<engine::Material> m =
                part.material.empty() ? nullptr : engine::Resources::Load<engine::Material>(part.material);
            part.texST = (m ? m : engine::Material::Default())->GetColor("_MainTex_ST", {1, 1, 0, 0});
            part.wall = fitted;
            part.scaler = fit.scaler;
            part.wallScale = fit.scale;
            stamp.parts.push_back(part);
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        const engine::GameObject& child = node.ChildAt(i);
        const engine::Transform& t = child.GetTransform();
        // The child's placement goes on the right of its parent's. Fit is passed on by reference,
        // so a Wall here can reach a renderer further down.
        if (!FlattenInto(stamp, child, local * Trs(t.LocalPosition(), t.LocalRotation(), t.LocalScale()),
                         scale * t.LocalScale(), shown, fit))
            return false;
    }
    return true;
}

std::map<const engine::Template*, std::shared_ptr<const WallGenerator::Stamp>>& WallGenerator::Stamps() {
    // One map for all generators, so a template is walked once however many walls use it. The
    // stamp holds its template weakly and does not keep it alive.
    static std::map<const engine::Template*, std::shared_ptr<const Stamp>> stamps;
    return stamps;
}

void WallGenerator::ResetStatics() { Stamps().clear(); }

std::shared_ptr<const WallGenerator::Stamp> WallGenerator::StampOf(const TemplateRef& original) {
    auto& stamps = Stamps();
    // The entries of templates that have gone are dropped once they could make up half of it.
    static std::size_t sweepAbove = 64;
    if (stamps.size() > sweepAbove) {
        // The sweep comes before the lookup below, whose reference into the map must not be erased
        // under it. With 40 entries left, the next sweep waits until there are more than 144.
        std::erase_if(stamps, [](const auto& entry) { return entry.second->original.expired(); });
        sweepAbove = 2 * stamps.size() + 64;
    }
    std::shared_ptr<const Stamp>& known = stamps[original.get()];
    // An entry outlives its template; one at the same address since is another template.
    if (known && known->original.lock() == original) return known;
    auto stamp = std::make_shared<Stamp>();
    stamp->original = original;
    const engine::GameObject& root = original->Prototype();
    stamp->rotation = root.GetTransform().LocalRotation();
    stamp->rotationMatrix = glm::mat4_cast(stamp->rotation);
    stamp->scale = root.GetTransform().LocalScale();
    Fit fit;
    // The walk starts from the identity, so the parts are relative to the root. The root's
    // rotation and scale are kept in the stamp, and its position is left out because Place
    // supplies one.
    stamp->instanced = FlattenInto(*stamp, root, engine::Matrix4x4(1), engine::Vector3(1), true, fit);
    // A walk that was refused may already have gathered some parts. They must go, or the piece
    // would have parts here besides its object.
    if (!stamp->instanced) stamp->parts.clear();
    const Piece unmoved{original.get(), engine::Vector3(0), stamp->scale, nullptr};
    for (Stamp::Part& part : stamp->parts) {
        // The placement at the origin in the template's own scale is worked out once; for such
        // pieces PartPlacement then only adds the position.
        part.atOrigin = Placement(*stamp, unmoved) * part.local;
        part.batch = BatchKey(part);
        part.batchName = part.meshName + " " + part.material;
    }
    known = stamp;
    return known;
}

std::size_t WallGenerator::BatchKey(const Stamp::Part& part) {
    // Names of assets only, so it outlives engines and resets alike: a generator alive across a
    // reset keeps meaning what it meant.
    static std::map<std::tuple<std::string, std::string, int, int>, std::size_t> keys;
    // The map's size is taken before the insertion, so new keys are numbered 0, 1, 2 and so on,
    // and a known key keeps its number. The numbers are indices into each generator's batches_, so
    // they must stay dense and must not change.
    return keys.try_emplace({part.meshName, part.material, part.layer, part.sortingOrder}, keys.size()).first->second;
}

WallGenerator::Used& WallGenerator::UsedOf(const TemplateRef& original) {
    // Pieces and wallUsed_ keep pointers to these entries, so an entry must stay where it is while
    // pieces refer to it. Clear leaves them in place for the next wall.
    auto [it, fresh] = used_.try_emplace(original.get());
    Used& used = it->second;
    if (!fresh) return used;
    used.original = original;
    used.stamp = StampOf(original);
    // One slot for each part, in the same order; CommitInstances relies on the two having equal
    // length.
    used.batches.resize(used.stamp->parts.size());
    return used;
}

int WallGenerator::Place(const TemplateRef& original, engine::Transform* parent, const engine::Vector3& at) {
    if (!original) return -1;
    return Place(UsedOf(original), parent, at);
}

int WallGenerator::Place(Used& used, engine::Transform* parent, const engine::Vector3& at) {
    const Stamp& stamp = *used.stamp;
    Piece piece{used.original.get(), at, stamp.scale, nullptr};
    // A template that could not be flattened becomes a real object at once; an instanced one is
    // only recorded here and is not drawn until CommitInstances.
    if (!stamp.instanced) {
        engine::GameObject* object = engine::Instantiate(used.original, parent);
        if (!object) return -1;
        object->GetTransform().SetPosition(at);
        piece.object = engine::Ref<engine::GameObject>(object);
    }
    // The two lists run in parallel and must grow and be cleared together. The index returned is
    // the piece's handle for BoundsOf, MoveTo and Rescale until the next Clear.
    pieces_.push_back(piece);
    usedOfPiece_.push_back(&used);
    return int(pieces_.size()) - 1;
}

std::optional<engine::Bounds> WallGenerator::BoundsOf(int index) const {
    const Piece& piece = pieces_.at(std::size_t(index));
    if (const engine::GameObject* object = piece.object.Get()) return ColliderBounds(*object);
    const Stamp& stamp = *usedOfPiece_[std::size_t(index)]->stamp;
    // Most pieces keep the template's scale: their box is the template's own, moved.
    const bool own = piece.scale == stamp.scale;
    // The stamp's box was measured with the piece at the origin: a centre at x 1 becomes 11 for a
    // piece at x 10. The copy is moved, not the stored box.
    if (own && stamp.boxed) {
        std::optional<engine::Bounds> box = stamp.box;
        if (box) box->center += piece.position;
        return box;
    }
    // A piece in its template's scale is measured at the origin, so that the result can be stored
    // for the others; a rescaled one is measured where it stands and not stored.
    const Piece& measured = own ? Piece{piece.original, engine::Vector3(0), piece.scale, nullptr} : piece;
    std::optional<engine::Bounds> box;
    for (const Stamp::Part& part : stamp.parts) {
        const engine::Bounds b = part.mesh->GetBounds().Transformed(PartPlacement(stamp, part, measured));
        if (!box) box = b;
        else {
            box->Encapsulate(b.Min());
            box->Encapsulate(b.Max());
        }
    }
    if (own) {
        // boxed is set even when there is no box, so a template that draws nothing is not measured
        // again and again.
        stamp.box = box;
        stamp.boxed = true;
        if (box) box->center += piece.position;
    }
    return box;
}

void WallGenerator::MoveTo(int index, const engine::Vector3& at) {
    Piece& piece = pieces_.at(std::size_t(index));
    // For an instanced piece only the record changes, so the move has to come before
    // CommitInstances has copied it to a renderer.
    piece.position = at;
    if (engine::GameObject* object = piece.object.Get()) object->GetTransform().SetPosition(at);
}

void WallGenerator::Rescale(int index, const engine::Vector3& scale) {
    Piece& piece = pieces_.at(std::size_t(index));
    // As with MoveTo, this must precede the commit. A scale other than the template's also takes
    // the piece off the short paths in BoundsOf and PartPlacement.
    piece.scale = scale;
    if (engine::GameObject* object = piece.object.Get()) object->GetTransform().SetLocalScale(scale);
}

engine::Matrix4x4 WallGenerator::Placement(const Stamp& stamp, const Piece& piece) {
    // Translation * rotation * scale, written out: a level places hundreds of pieces.
    engine::Matrix4x4 m = stamp.rotationMatrix;
    // The first three columns are the rotated axes, so scaling each one is the same as multiplying
    // by the scale matrix on the right.
    m[0] *= piece.scale.x;
    m[1] *= piece.scale.y;
    m[2] *= piece.scale.z;
    m[3] = engine::Vector4(piece.position, 1);
    return m;
}

engine::Matrix4x4 WallGenerator::PartPlacement(const Stamp& stamp, const Stamp::Part& part, const Piece& piece) {
    if (piece.scale == stamp.scale) {
        engine::Matrix4x4 m = part.atOrigin;
        // Only the translation column changes; the 0 leaves its last element at 1.
        m[3] += engine::Vector4(piece.position, 0);
        return m;
    }
    return part.atRoot ? Placement(stamp, piece) : Placement(stamp, piece) * part.local;
}

engine::InstancedMeshRenderer& WallGenerator::MakeBatchFor(Used& used, std::size_t index) {
    const Stamp::Part& part = used.stamp->parts[index];
    // Keys are numbered across all generators, so this one may skip some; their slots stay empty
    // references.
    if (batches_.size() <= part.batch) batches_.resize(part.batch + 1);
    engine::Ref<engine::InstancedMeshRenderer>& batch = batches_[part.batch];
    if (engine::InstancedMeshRenderer* live = batch.Get()) {
        // Another template with the same mesh, material, layer and order may have made this
        // renderer already. It is noted in the template's own slot as well.
        used.batches[index] = batch;
        return *live;
    }
    engine::GameObject& object = engine::GameObject::Create(part.batchName, &GetTransform());
    object.SetLayer(part.layer);
    auto& renderer = object.AddComponent<engine::InstancedMeshRenderer>();
    renderer.mesh = part.meshName;
    renderer.material = part.material;
    renderer.sortingOrder = part.sortingOrder;
    batch = engine::Ref<engine::InstancedMeshRenderer>(&renderer);
    used.batches[index] = batch;
    return renderer;
}

void WallGenerator::CommitInstances() {
    // Pieces below committed_ are already with their renderers and are not read again.
    if (committed_ == pieces_.size()) return;
    // Each new placement's renderer first, so that each renderer makes room once for all that join it.
    joining_.clear();
    std::vector<std::pair<engine::InstancedMeshRenderer*, std::size_t>> counts;  // a few renderers
    for (std::size_t i = committed_; i < pieces_.size(); ++i) {
        Used& used = *usedOfPiece_[i];
        if (!used.stamp->instanced) continue;
        for (std::size_t part = 0; part < used.batches.size(); ++part) {
            engine::InstancedMeshRenderer* batch = &BatchFor(used, part);
            // One entry per placed part, in the order of pieces and then parts. The second pass
            // walks the same order and takes them one by one with next, so both loops must skip
            // the same pieces.
            joining_.push_back(batch);
            auto it = std::find_if(counts.begin(), counts.end(), [batch](const auto& c) { return c.first == batch; });
            if (it == counts.end()) counts.push_back({batch, 1});
            else ++it->second;
        }
    }
    for (const auto& [batch, n] : counts) batch->Reserve(n);

    // The renderers' objects stand unmoved at the generator's origin.
    const engine::Vector3 lossy = GetTransform().LossyScale();
    // Placements are worked out in world space, while instances are stored relative to the
    // generator. With the generator at the origin, unturned and unscaled, the product is left out.
    const engine::Matrix4x4 toLocal = GetTransform().WorldToLocal();
    const bool atOrigin = toLocal == engine::Matrix4x4(1);
    std::size_t next = 0;
    for (; committed_ < pieces_.size(); ++committed_) {
        const Piece& piece = pieces_[committed_];
        const Stamp& stamp = *usedOfPiece_[committed_]->stamp;
        if (!stamp.instanced) continue;
        for (const Stamp::Part& part : stamp.parts) {
            const engine::Matrix4x4 placed = PartPlacement(stamp, part, piece);
            engine::InstancedMeshRenderer::Instance instance{atOrigin ? placed : toLocal * placed};
            if (part.wall) {
                // As the Wall fits a piece's own renderer: one tile per 1 / scaler world units.
                const engine::Vector3 s = lossy * piece.scale * part.wallScale;
                // Width and height in world units times the scaler: a piece 4 wide and 3 high with
                // a scaler of 0.5 gets 2 by 1.5 tiles. Wall::Start uses the same rule, and the two
                // must agree or objects and instances would tile differently.
                instance.texST = {s.x * part.scaler, s.y * part.scaler, part.texST.z, part.texST.w};
                instance.ownTexST = true;
            }
            joining_[next++]->Add(instance);
        }
    }
}

void WallGenerator::Generate(float maxRange, float lowestY, float highestY, std::optional<std::span<Floor* const>> floors) {
    _lowestY = lowestY;
    _id = CurrentLook().value_or(WorldId::World_0);
    windowList_ = nullptr;
    // An entry that is present but null still counts as having windows: the wall is then built in
    // storeys, and AddWindow logs the empty list.
    hasWindows_ = windows.TryGetValue(_id, windowList_);  // once per wall, not once per window
    range_ = maxRange;
    storeys_.clear();
    decorLeft_.clear();
    const float top = highestY + 5;
    top_ = top;

    // The wall's pieces start at -10 and end 10 past the range. For a look without windows a
    // single stretched piece does it: with a range of 100 it is 120 wide and reaches x 110.
    if (walls.TryGetValue(_id, wall_) && wall_) {
        if (hasWindows_) {
            AddStoreys(maxRange, top);
        } else {
            AddPiece(-10, _lowestY, maxRange + 20, top - _lowestY);
        }
    }
    back_ = nullptr;
    if (backs.TryGetValue(_id, back_) && back_) {
        decorLeft_ = floors ? GetFloorsIntervals(*floors) : GetFloorsIntervals();
        // The intervals come from left to right. Reversed, the leftmost is at the back, where
        // BuildUpTo can take it off cheaply.
        std::reverse(decorLeft_.begin(), decorLeft_.end());
    }
    std::shared_ptr<SpecialBackground> special;
    if (specialBacks.TryGetValue(_id, special) && special)
        if (engine::GameObject* made = special->Generate(*this, maxRange, _lowestY, top))
            made->GetTransform().SetParent(&GetTransform());
    // Must be set before the call below, which otherwise returns at once and leaves the pieces
    // placed so far undrawn.
    pending_ = true;
    const engine::Camera* camera = engine::Camera::Main();
    // With no main camera there is nothing to wait for, and an infinite reach builds the whole
    // wall now.
    BuildUpTo(camera ? ReachFor(*camera) : std::numeric_limits<float>::infinity());
}

void WallGenerator::LateUpdate() {
    if (!pending_) return;
    // Without a main camera the rest of the wall stays pending until there is one again.
    if (const engine::Camera* camera = engine::Camera::Main()) BuildUpTo(ReachFor(*camera));
}

std::optional<float> WallGenerator::SeenReach(const engine::Camera& camera, float z, float fromX, float toX, float lowY,
                                              float highY) {
    const engine::Frustum view = engine::Frustum::FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    // The rectangle cut by each plane of the view in turn; what is left is what the camera sees of it.
    std::vector<engine::Vector3> shape = {{fromX, lowY, z}, {toX, lowY, z}, {toX, highY, z}, {fromX, highY, z}};
    std::vector<engine::Vector3> kept;
    for (const engine::Vector4& plane : view.planes) {
        kept.clear();
        // A point's signed side of the plane, with 0 or more counting as inside the view.
        const auto side = [&](const engine::Vector3& p) { return glm::dot(engine::Vector3(plane), p) + plane.w; };
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const engine::Vector3& a = shape[i];
            const engine::Vector3& b = shape[(i + 1) % shape.size()];
            const float da = side(a), db = side(b);
            if (da >= 0) kept.push_back(a);
            // The edge crosses the plane here, and the sides give the point: with da 3 and db -1
            // it lies 3/4 of the way from a to b. As the signs differ, the divisor is not 0.
            if ((da >= 0) != (db >= 0)) kept.push_back(a + (b - a) * (da / (da - db)));
        }
        shape.swap(kept);
        // Once a plane has cut everything away the rectangle is out of view, and there is no
        // corner left to measure.
        if (shape.empty()) return std::nullopt;
    }
    float reach = shape.front().x;
    for (const engine::Vector3& p : shape) reach = std::max(reach, p.x);
    return reach;
}

float WallGenerator::ReachFor(const engine::Camera& camera) const {
    // The camera's own x is the least reach, so building still goes on when neither rectangle is
    // in view.
    float reach = camera.GetTransform().Position().x;
    // Both the wall's depth and depth 0 are tested, since a camera in perspective sees a different
    // width at each; the farther reach counts.
    for (const float z : {zOffset, 0.0f})
        if (const std::optional<float> seen = SeenReach(camera, z, -10, range_ + 20, _lowestY, top_))
            reach = std::max(reach, *seen);
    return reach + kAhead;
}

void WallGenerator::BuildUpTo(float reach) {
    if (!pending_) return;
    for (Storey& storey : storeys_) {
        if (storey.closed) continue;
        // AddWindow reads totalWidth as its x and adds the window's width to it, so the storey's
        // place is loaded here and stored back after each round.
        totalWidth = storey.x;
        // A storey halts at the nearer of the two limits: with a reach of 30 and a range of 100 it
        // stops once it is at 30 or beyond, and goes on from there in a later call.
        while (totalWidth < std::min(reach, range_)) {
            const float before = totalWidth;
            const float w = engine::Random::Range(spacesBetwenWindows.x, spacesBetwenWindows.y);
            if (w > 0) AddPiece(totalWidth, storey.y, w, floorHeight);  // a piece of no width is skipped
            totalWidth += std::max(w, 0.0f);
            AddWindow(storey.f);
            if (totalWidth <= before) {
                // Neither the wall nor the window took any room: the storey would never end.
                if (!loggedZeroWidth_)
                    engine::Log::Error("WallGenerator on '", Name(), "': a storey of look ", EnumName(_id),
                                       " makes no progress (spacesBetwenWindows ", spacesBetwenWindows.x, "..",
                                       spacesBetwenWindows.y, " and a window of width 0); the storey is closed early. "
                                       "Give spacesBetwenWindows a width above 0 or the windows an opening.");
                loggedZeroWidth_ = true;
                // Takes the storey to its end, so that the closing piece below fills it from where
                // it got stuck.
                totalWidth = range_;
                storey.x = before;
                break;
            }
            storey.x = totalWidth;
        }
        if (totalWidth >= range_) {
            // The closing piece ends 10 past the range: from x 103 with a range of 100 it is 7
            // wide.
            AddPiece(storey.x, storey.y, range_ + 10 - storey.x, floorHeight);
            storey.closed = true;
        }
    }
    // An interval is dressed whole as soon as its left end comes within reach, even if its right
    // end lies beyond.
    while (back_ && !decorLeft_.empty() && decorLeft_.back().bounds.x < reach) {
        AddDecor(*back_, decorLeft_.back());
        decorLeft_.pop_back();
    }
    pending_ = decorLeft_.empty() ? std::any_of(storeys_.begin(), storeys_.end(), [](const Storey& s) { return !s.closed; })
                                  : true;
    // Last, because windows and decor are placed first and then moved or rescaled by the steps
    // above.
    CommitInstances();
}

void WallGenerator::AddStoreys(float maxRange, float top) {
    totalWidth = -10;
    // Below -1 there are no storeys, only one plain piece: a lowest point of -8 gives it a height
    // of 7.
    if (_lowestY < -1) AddPiece(-10, _lowestY, maxRange + 20, -1 - _lowestY);
    // From here on this is the base of storey 0, from which AddWindow works out its height; it
    // must match the -1 used below.
    _lowestY = -1;
    // Enough storeys to cover the height from -1 to the top: a top of 14 with a floorHeight of 5
    // gives 3, and a part of a storey counts as a whole one.
    const int storeys = int(std::ceil((std::abs(top) + 1) / floorHeight));
    for (int f = 0; f < storeys; ++f) storeys_.push_back({-1 + floorHeight * float(f), -10, f, false});
}

void WallGenerator::AddWindow(int f) {
    const std::shared_ptr<ObjectList>& list = windowList_;
    if (!hasWindows_ || !IsWindowsReady(f)) return;
    const float y = _lowestY + floorHeight * float(f);
    const float x = totalWidth;
    const TemplateRef original = list ? AnyOf(list->objects) : nullptr;
    // Null for a missing list, for an empty one, and when the entry picked is itself null.
    if (!original) {
        if (!loggedEmptyWindows_)
            engine::Log::Error("WallGenerator on '", Name(), "': the windows of look ", EnumName(_id),
                               " list no template; the storeys are plain wall. List a window or drop the entry.");
        loggedEmptyWindows_ = true;
        return;
    }
    const int piece = Place(original, &GetTransform(), {x, y + windowHeight, zOffset});
    if (piece < 0) return;
    // Null for an instanced window, which is then measured by its bounds, with height and width
    // put in the order OpeningOf uses.
    engine::GameObject* window = pieces_[std::size_t(piece)].object.Get();
    std::optional<engine::Vector2> measured;
    if (window) measured = OpeningOf(*window);
    else if (const std::optional<engine::Bounds> b = BoundsOf(piece)) measured = engine::Vector2(2 * b->extents.y, 2 * b->extents.x);
    const engine::Vector2 opening = measured.value_or(engine::Vector2(0));
    const float h = opening.x, w = opening.y;
    // With no width the storey does not advance; BuildUpTo notices when the wall piece took no
    // room either.
    if (w <= 0) return;
    const int below = AddPiece(x, y, w, windowHeight);
    // The wall closes the storey under and over the window: with floorHeight 5, windowHeight 1 and
    // an opening 2 high, the lower piece covers 0 to 1 and the upper one 3 to 5.
    const int above = AddPiece(x, y + windowHeight + h, w, floorHeight - windowHeight - h);
    if (below >= 0 && above >= 0) Rescale(above, {w, floorHeight - windowHeight - h, pieces_[std::size_t(below)].scale.z});
    totalWidth += w;
    if (window)
        if (engine::BoxCollider* box = window->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(false);
}

void WallGenerator::AddDecor(const BackgroundObjects& back, const Interval& interval) {
    const float z = zOffset - 0.4f;
    {
        const float start = interval.bounds.x, end = interval.bounds.y;
        const float length = end - start;
        const std::vector<TemplateRef>* list = nullptr;
        bool fences = true;
        // The length picks the list: 7 or more the big decor, 5 up to 7 the middle one, 2 up to 5
        // the small one without fences, and anything shorter stays bare.
        if (length >= 7) list = &back.bigBackgroundDecors;
        else if (length >= 5) list = &back.backgroundDecors;
        else if (length >= 2) {
            list = &back.smallBackgroundDecors;
            fences = false;
        }
        if (!list || list->empty()) return;
        // Placed at x 0 for now, since the width can only be measured once the piece exists.
        const int decor = Place(AnyOf(*list), &GetTransform(), {0, interval.height, z});
        if (decor < 0) return;
        const float w = WidthOf(*this, decor);
        // Centres a piece whose origin is its left edge: in an interval from 10 to 20, a decor 4
        // wide goes to 13.
        const float x = (start + end - w) / 2;
        MoveTo(decor, {x, interval.height, z});
        if (!fences || back.fences.empty() || back.fenceSize <= 0) return;
        // Only whole fences are placed, working outwards from the decor. In that example a
        // fenceSize of 1.5 fits 2 in the 3 units on the left, at 11.5 and 10, and 2 on the right,
        // at 17 and 18.5. A decor wider than its interval gives a negative count and no fences.
        const int left = int(std::floor((x - start) / back.fenceSize));
        for (int i = 1; i <= left; ++i)
            Place(AnyOf(back.fences), &GetTransform(), {x - back.fenceSize * float(i), interval.height, z});
        const int right = int(std::floor((end - x - w) / back.fenceSize));
        for (int i = 0; i < right; ++i)
            Place(AnyOf(back.fences), &GetTransform(), {x + w + back.fenceSize * float(i), interval.height, z});
    }
}

void WallGenerator::Clear() {
    // The instanced renderers stay, emptied, with the room they made: the next wall fills them
    // again (a level is rebuilt with the same look), and one no piece joins draws nothing.
    std::vector<const engine::GameObject*> kept;
    for (const engine::Ref<engine::InstancedMeshRenderer>& batch : batches_)
        if (engine::InstancedMeshRenderer* renderer = batch.Get()) {
            renderer->Clear();
            kept.push_back(&renderer->GetGameObject());
        }
    engine::Transform& self = GetTransform();
    // Backwards, so that a child leaving the list does not shift those still to be visited.
    for (int i = self.ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& child = self.GetChild(i)->GetGameObject();
        if (std::find(kept.begin(), kept.end(), &child) == kept.end()) engine::Destroy(&child);
    }
    pieces_.clear();
    usedOfPiece_.clear();
    // Must fall back together with pieces_; left at the old count, CommitInstances would pass over
    // the first pieces of the next wall.
    committed_ = 0;
    storeys_.clear();
    decorLeft_.clear();
    pending_ = false;
}

std::vector<WallGenerator::Interval> WallGenerator::GetFloorsIntervals() const {
    std::vector<Floor*> all;
    for (engine::GameObject* root : engine::SceneManager::ActiveScene().RootObjects())
        for (Floor* floor : root->GetComponentsInChildren<Floor>()) all.push_back(floor);
    return GetFloorsIntervals(all);
}

std::vector<WallGenerator::Interval> WallGenerator::GetFloorsIntervals(std::span<Floor* const> given) const {
    constexpr float eps = 0.05f;
    struct Piece {
        float left, right, height;
        bool meets, collider;
    };
    std::vector<Piece> floors;
    floors.reserve(given.size());
    for (const Floor* floor : given) {
        if (!floor || !floor->GetGameObject().ActiveInHierarchy()) continue;
        const engine::Transform& t = floor->GetTransform();
        const engine::Vector3 p = t.Position();
        const std::optional<engine::Bounds> box = ColliderBounds(floor->GetGameObject());
        // Most floors are not turned at all: no angles to work out.
        const engine::Quaternion r = t.Rotation();
        const bool flat = r == engine::Quaternions::Identity ||
                          std::abs(std::remainder(engine::Quaternions::EulerAngles(r).z, 360.0f)) < 1e-4f;
        // A floor meets the wall when it is not tilted about z and the wall's depth lies strictly
        // inside its box.
        const bool meets = flat && box && box->Min().z < zOffset && zOffset < box->Max().z;
        // A floor's origin is its left end and its scale x its length, so one at x 5 with a scale
        // of 4 spans 5 to 9.
        floors.push_back({p.x, p.x + t.LossyScale().x, p.y, meets, box.has_value()});
    }
    // Sorted by left end, which lets the scan below stop at the first floor that starts too far
    // right.
    std::stable_sort(floors.begin(), floors.end(), [](const Piece& a, const Piece& b) { return a.left < b.left; });

    std::vector<Interval> intervals;
    if (floors.empty()) return intervals;
    std::vector<bool> used(floors.size(), false);
    std::size_t start = 0;
    used[0] = true;
    // The leftmost floor opens the first interval whether or not it meets the wall.
    intervals.push_back({{floors[0].left, floors[0].right}, floors[0].height});
    for (;;) {
        Interval& last = intervals.back();
        // Grow the interval by every unused floor at the starting floor's height that it reaches.
        for (bool grown = true; grown;) {
            grown = false;
            // After each growth the scan starts over, as the longer interval may now reach further
            // floors. At one height, floors 0 to 5, 5 to 9 and 12 to 15 give the intervals 0 to 9
            // and 12 to 15.
            for (std::size_t j = start + 1; j < floors.size() && floors[j].left <= last.bounds.y + eps; ++j) {
                const Piece& f = floors[j];
                // Heights are compared with the starting floor, not the last one joined, so a row
                // of tiny steps cannot drift away from the interval's height.
                if (used[j] || !f.meets || std::abs(f.height - floors[start].height) >= eps) continue;
                used[j] = true;
                // A floor lying wholly inside the interval must not shorten it.
                last.bounds.y = std::max(last.bounds.y, f.right);
                grown = true;
                break;
            }
        }
        // The next interval: the first floor on the wall that reaches past this one.
        const float end = last.bounds.y;
        // The search covers the whole list again, used floors included. Its condition asks for a
        // right end beyond this one by more than eps, so each interval ends further right and the
        // loop comes to an end.
        std::size_t next = 0;
        while (next < floors.size() && !(floors[next].collider && floors[next].meets && floors[next].right > end + eps)) ++next;
        if (next == floors.size()) return intervals;
        used[next] = true;
        start = next;
        // Where the floor begins under the previous interval only the rest counts: after 0 to 9, a
        // floor from 4 to 12 gives 9 to 12.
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
    // Starts from the block already on the renderer, so other properties set there survive.
    engine::MaterialPropertyBlock block = renderer->GetPropertyBlock();
    const engine::Color st = renderer->Resolved().GetColor("_MainTex_ST", {1, 1, 0, 0});
    block.SetColor("_MainTex_ST", {s.x * _scaler, s.y * _scaler, st.z, st.w});
    renderer->SetPropertyBlock(block);
}

void BackgroundWall::Resize() {
    engine::Renderer* renderer = GetComponentInChildren<engine::Renderer>(true);
    // A size of 0 would divide by zero below, so such a wall keeps its tiling.
    if (!renderer || size == 0) return;
    const engine::Vector3 s = GetTransform().LocalScale();
    const engine::Vector3 p = renderer->GetTransform().Position();
    engine::MaterialPropertyBlock block = renderer->GetPropertyBlock();
    // One tile per size world units, with the remainder of the renderer's position as the offset:
    // at size 4, a scale x of 12 gives 3 tiles and an x of 10 gives an offset of 2. The remainder
    // keeps the sign, so -10 gives -2.
    block.SetColor("_MainTex_ST", {s.x / size, s.y / size, std::fmod(p.x, size), std::fmod(p.y, size)});
    renderer->SetPropertyBlock(block);
}
