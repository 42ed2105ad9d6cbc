#pragma once
// The building wall behind the path, sized to the level once it is built: a plain basement below
// y = -1 when the level goes deeper, then storeys of wall pieces and windows from y = -1 up to
// above the highest floor, decor standing on the level's floors against the wall (fences beside
// the larger pieces) and, for some looks, a special background of buildings. Every piece is a
// child of the generator and lives until the scene goes; the pieces depend on the current look.
//
// x runs along the level, y up, z into the depth; the wall stands in the plane z = zOffset. A wall
// piece's origin is its bottom-left corner and its unit scale covers one world unit; a decor's
// origin is its bottom-left too. A window template's opening box gives its height in the first
// size component and its width in the second (see OpeningOf).
//
// A piece whose template only draws meshes (no behaviour, collider or other part) is not built as
// objects: its meshes join one instanced renderer per mesh and material under the generator, so a
// wall of hundreds of pieces is a few objects. Any other piece is instantiated as it stands.
// Pieces() lists every piece placed either way. With a main camera, the storeys and the decor are
// built only a little past the farthest x the camera sees of the wall's plane and of the path's
// (its view frustum, so a landscape window sees as far as it reaches), and further as it moves on
// (the special background is built at once).
//
// Every random choice here (widths, templates, heights) uses the engine's unseeded source: the
// wall need not repeat when a level is rebuilt. Main thread only.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/render/Bounds.h"
#include "foundation/SerializableDictionary.h"
#include "foundation/records/WorldId.h"

namespace engine {
class Camera;
class GameObject;
class InstancedMeshRenderer;
class Mesh;
class Transform;
}  // namespace engine

class Floor;
class WallGenerator;

using TemplateRef = std::shared_ptr<engine::Template>;

// A list of templates as a data page: {"objects": ["Prefabs/Walls/window_a", ...]}.
struct ObjectList {
    std::vector<TemplateRef> objects;
    ENGINE_FIELDS(objects)
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<ObjectList> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

// One look's decor that stands on the floors, by the length of floor it needs.
struct BackgroundObjects {
    std::vector<TemplateRef> bigBackgroundDecors;    // floors of 7 and more
    std::vector<TemplateRef> backgroundDecors;       // 5 and more
    std::vector<TemplateRef> smallBackgroundDecors;  // 2 and more, never with fences
    std::vector<TemplateRef> fences;
    float fenceSize = 2;  // the width of one fence piece
    std::string fog;      // a sprite the game does not read
    ENGINE_FIELDS(bigBackgroundDecors, backgroundDecors, smallBackgroundDecors, fences, fenceSize, fog)
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<BackgroundObjects> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

// A look's own backdrop of buildings. The data page names its kind:
// {"kind": "SpecialBackgroundAsia", ...the kind's fields}.
class SpecialBackground {
public:
    virtual ~SpecialBackground() = default;
    // A new scene root holding the backdrop, its pieces placed through `walls`; the caller parents it.
    virtual engine::GameObject* Generate(WallGenerator& walls, float maxRange, float lowestY, float highestY) = 0;

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<SpecialBackground> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
};

// Two rows of buildings in front of the sky: a near row low down and a far row higher up.
class SpecialBackgroundAsia : public SpecialBackground {
public:
    float frontZOffset = 6;
    engine::Vector2 frontBuildingsDistance{1, 0};  // the gap after each building: min, max
    std::vector<TemplateRef> frontBuildings;
    float backZOffset = 10;
    engine::Vector2 backBuildingsDistance{1, 0};
    std::vector<TemplateRef> backBuildings;
    ENGINE_FIELDS(frontZOffset, frontBuildingsDistance, frontBuildings, backZOffset, backBuildingsDistance, backBuildings)

    engine::GameObject* Generate(WallGenerator& walls, float maxRange, float lowestY, float highestY) override;
};

class WallGenerator : public engine::Component {
public:
    // One stretch of level floor that decor may stand on.
    struct Interval {
        engine::Vector2 bounds;  // x: start, y: end (world x)
        float height = 0;        // world y of the floor's top
        bool operator==(const Interval&) const = default;
    };

    // ---- set in the scene ----
    SerializableDictionary<WorldId, TemplateRef> walls;  // a look without one gets no wall
    SerializableDictionary<WorldId, std::shared_ptr<ObjectList>> windows;  // without: one plain wall
    SerializableDictionary<WorldId, std::shared_ptr<BackgroundObjects>> backs;
    SerializableDictionary<WorldId, std::shared_ptr<SpecialBackground>> specialBacks;
    float floorHeight = 4;    // one storey
    float windowHeight = 3;   // the wall below a window within its storey
    float zOffset = 3;        // the depth of the wall plane
    engine::Vector2 spacesBetwenWindows{1, 0};  // the width of the wall before each window: min, max
    // ---- working values of one Generate ----
    float totalWidth = 0;  // the x reached on the storey being built
    ENGINE_FIELDS(walls, windows, backs, specialBacks, floorHeight, windowHeight, zOffset, spacesBetwenWindows)

    // Builds the wall, the decor and the special background; `maxRange` is the level's rightmost
    // floor edge, `lowestY` its lowest floor bottom, `highestY` its highest floor top. The decor
    // stands on `floors` (the level's, which it already holds), or else on every floor of the scene.
    void Generate(float maxRange, float lowestY, float highestY, std::optional<std::span<Floor* const>> floors = {});
    static constexpr float kAhead = 5;  // built past the farthest x in view: a storey step and more
    // The world x to build up to for `camera`: kAhead past the farthest x it sees of the wall's
    // plane and of the path's plane (z = 0) between the wall's bottom and top, or past its own x
    // when it sees neither.
    float ReachFor(const engine::Camera& camera) const;
    // The largest world x that `camera` sees of the rectangle x in [fromX, toX], y in [lowY, highY]
    // of the plane z = `z`; none when none of it is in view.
    static std::optional<float> SeenReach(const engine::Camera& camera, float z, float fromX, float toX, float lowY,
                                          float highY);
    // Builds what is still missing up to the world x `reach`.
    void BuildUpTo(float reach);
    void LateUpdate() override;
    // A tool for designers: the same over a level of 25 by 40.
    void Generate() { Generate(25, -20, 20); }
    // Destroys every piece; the instanced renderers stay, emptied, for the next Generate.
    void Clear();
    // Forgets the stamps every generator shares.
    static void ResetStatics();
    engine::Vector3 GetOffset() const { return {0, _lowestY, zOffset}; }
    float GetFloorHeight(int f) const { return floorHeight * float(f); }
    bool IsWindowsReady(int f) const { return floorHeight * float(f) + _lowestY >= -1; }
    // One window of storey f at totalWidth, with its wall below and above; totalWidth passes it.
    void AddWindow(int f);
    // The stretches of floor of the scene, left to right (see the .cpp for the merge rules).
    std::vector<Interval> GetFloorsIntervals() const;
    // The same over the given floors (those of an inactive object skipped), taken in that order for ties.
    std::vector<Interval> GetFloorsIntervals(std::span<Floor* const> floors) const;

    // The opening of a window (x: its height, y: its width): its box collider's size (first and
    // second components), or else the box of what it draws; none when it has neither.
    static std::optional<engine::Vector2> OpeningOf(const engine::GameObject& window);
    // The world box of the first collider under the object that is in the world, or else of the
    // renderers under it; none when it has neither.
    static std::optional<engine::Bounds> ColliderBounds(const engine::GameObject& object);

    WorldId LookBuilt() const { return _id; }

    // One piece placed: its template, where its root stands in the world and its scale; `object`
    // is null when it is drawn as instances.
    struct Piece {
        const engine::Template* original = nullptr;  // kept by the generator
        engine::Vector3 position{0};
        engine::Vector3 scale{1};
        engine::Ref<engine::GameObject> object;
    };
    // Every piece since the last Clear, in the order placed.
    const std::vector<Piece>& Pieces() const { return pieces_; }

    // Places `original` with its root at the world point `at` (keeping the template's rotation and
    // scale) under `parent`, or among the instances when it only draws meshes; returns the piece's
    // index, or -1 for no template.
    int Place(const TemplateRef& original, engine::Transform* parent, const engine::Vector3& at);
    // The world box of a placed piece as ColliderBounds measures an object.
    std::optional<engine::Bounds> BoundsOf(int piece) const;
    void MoveTo(int piece, const engine::Vector3& at);
    void Rescale(int piece, const engine::Vector3& scale);

private:
    // What a template that only draws meshes draws, relative to its root's placement. Flattened
    // once per template and shared by every generator (a scene load makes a new one).
    struct Stamp {
        struct Part {
            const engine::Mesh* mesh = nullptr;
            std::string meshName, material;
            int layer = 0, sortingOrder = 0;
            engine::Matrix4x4 local{1};   // below the root's own placement
            bool atRoot = true;           // local is the identity
            engine::Matrix4x4 atOrigin{1};  // placed at the origin at the template's own scale
            bool wall = false;            // its tiling follows the piece's size (a Wall above it)
            float scaler = 1;
            engine::Vector3 wallScale{1};  // the Wall's object's scale below the root
            engine::Color texST{1, 1, 0, 0};
            std::size_t batch = 0;   // the renderer it joins, the same for parts of one mesh, material, layer and order
            std::string batchName;   // that renderer's object's name
        };
        std::weak_ptr<const engine::Template> original;  // an entry whose template has gone is made anew
        bool instanced = false;  // false: instantiate the template
        engine::Quaternion rotation{1, 0, 0, 0};
        engine::Matrix4x4 rotationMatrix{1};
        engine::Vector3 scale{1};  // the template's own
        std::vector<Part> parts;
        // What the parts draw at the origin at the template's scale, once measured.
        mutable std::optional<engine::Bounds> box;
        mutable bool boxed = false;
    };
    // A stamp as this generator uses it: the template kept while its address keys the entry, and
    // the renderer each part joins, once made.
    struct Used {
        TemplateRef original;
        std::shared_ptr<const Stamp> stamp;
        std::vector<engine::Ref<engine::InstancedMeshRenderer>> batches;  // by part
    };
    static std::shared_ptr<const Stamp> StampOf(const TemplateRef& original);
    static std::map<const engine::Template*, std::shared_ptr<const Stamp>>& Stamps();
    Used& UsedOf(const TemplateRef& original);
    int Place(Used& used, engine::Transform* parent, const engine::Vector3& at);
    // The number each mesh, material, layer and order is known by, for every generator.
    static std::size_t BatchKey(const Stamp::Part& part);
    struct Fit;
    static bool FlattenInto(Stamp& stamp, const engine::GameObject& node, const engine::Matrix4x4& local,
                            const engine::Vector3& scale, bool shown, Fit& fit);
    engine::InstancedMeshRenderer& BatchFor(Used& used, std::size_t part) {
        if (engine::InstancedMeshRenderer* known = used.batches[part].Get()) return *known;  // most calls
        return MakeBatchFor(used, part);
    }
    engine::InstancedMeshRenderer& MakeBatchFor(Used& used, std::size_t part);
    // The root's placement of a piece: its position, the template's rotation, its scale.
    static engine::Matrix4x4 Placement(const Stamp& stamp, const Piece& piece);
    // Where a part of a piece draws (most pieces keep their template's scale: no product needed).
    static engine::Matrix4x4 PartPlacement(const Stamp& stamp, const Stamp::Part& part, const Piece& piece);
    // Hands every instanced piece to its renderers, once the pieces stand where they end.
    void CommitInstances();

    // A wall piece at (x, y, zOffset) of the given size (depth scale kept); its index.
    int AddPiece(float x, float y, float width, float height);
    void AddStoreys(float maxRange, float top);
    void AddDecor(const BackgroundObjects& back, const Interval& interval);

    float _lowestY = 0;
    WorldId _id = WorldId::World_0;
    TemplateRef wall_;  // the look's wall piece
    Used* wallUsed_ = nullptr;  // its entry of used_
    struct Storey {
        float y = 0, x = 0;  // its bottom, and the x its pieces reach
        int f = 0;
        bool closed = false;
    };
    std::vector<Storey> storeys_;
    float range_ = 0;                       // maxRange of the last Generate
    float top_ = 0;                         // the wall's top in that Generate
    std::vector<Interval> decorLeft_;      // the floor stretches not dressed yet, right to left
    std::shared_ptr<BackgroundObjects> back_;
    bool pending_ = false;                  // something is still to build
    std::vector<Piece> pieces_;
    std::vector<Used*> usedOfPiece_;  // each piece's entry of used_ (which only grows)
    std::size_t committed_ = 0;  // pieces_ before it are with their renderers
    std::vector<engine::InstancedMeshRenderer*> joining_;  // CommitInstances' renderer of each new placement
    std::map<const engine::Template*, Used> used_;
    std::vector<engine::Ref<engine::InstancedMeshRenderer>> batches_;  // by Stamp::Part::batch
    std::shared_ptr<ObjectList> windowList_;  // the look's entry of `windows`, read by Generate
    bool hasWindows_ = false;
    bool loggedZeroWidth_ = false;     // each fault is logged once per generator
    bool loggedEmptyWindows_ = false;
};

// Fits the texture of a stretched wall piece to its size: one tile per `_scaler` world units.
class Wall : public engine::Component {
public:
    float _scaler = 1;
    ENGINE_FIELDS(_scaler)
    void Start() override;
};

// Tiles a background piece's texture so that neighbouring pieces line up: one tile per `size`
// world units, offset by where the piece stands.
class BackgroundWall : public engine::Component {
public:
    float size = 20;
    ENGINE_FIELDS(size)
    void Start() override { Resize(); }
    void Resize();
};
