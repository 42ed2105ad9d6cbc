/*
 * Builds flocks of reward tokens and flies each one to a point of the interface. BuildFlock makes
 * a token per share under the camera, gives it its data and starts its delay with ShowAfter. From
 * then on Update drives the token: it counts down, shows it with a pop, and once `flying` is set
 * moves it until OnReachedUI. The functions in tokens_detail find the camera and the target, which
 * is kept as a viewport point and turned into a world point every frame.
 */
#include "combat/tokens/FlyingToken.h"

#include <algorithm>

#include "combat/tokens/FlyingTokens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "screens/UIController.h"

using namespace engine;

// Splits the amount into at most maxVisual shares that add up to it, the last one taking the
// remainder: 10 over 4 gives 2, 2, 2, 4, and 3 over 5 gives 1, 1, 1. A maxVisual of 0 or less
// still gives one share; an amount of 0 or less gives none.
std::vector<int> FlyingTokenBase::Shares(int amount, int maxVisual) {
    if (amount <= 0) return {};
    const int count = std::max(1, std::min(amount, maxVisual));
    const int each = count < amount ? amount / count : 1;
    std::vector<int> shares(std::size_t(count), each);
    shares.back() += amount - each * count;
    return shares;
}

void FlyingTokenBase::Init() {
    if (!visual) visual = GetTransform().Find("visual");
    // Both the pop and the shrink on arrival work from this scale, so it must be read before
    // either touches the visual.
    if (Transform* v = visual.Get()) originalScale = v->LocalScale();
    offset = {Random::Range(-kDriftRange, kDriftRange), Random::Range(-kDriftRange, kDriftRange)};
    rotDirection = Random::Range(0, 2) == 0 ? 1.f : -1.f;
}

void FlyingTokenBase::AnimateSpawnUI() {
    Transform* v = visual.Get();
    // With no visual there is nothing to animate, but the end of the pop is still reported, at
    // once.
    if (!v) {
        OnFinishUISpawn();
        return;
    }
    v->SetLocalScale(Vector3(0));
    Ref<FlyingTokenBase> self(this);
    Sequence pop = Tweens::NewSequence();
    pop.Append(TransformTweens::Scale(*v, originalScale * 1.5f, kPopGrowSeconds).SetEase(Ease::InQuart));
    pop.Append(TransformTweens::Scale(*v, originalScale, kPopSettleSeconds).SetEase(Ease::OutQuart));
    pop.SetTarget(v);
    // The token may be destroyed while the pop runs, so the callback looks it up again.
    pop.OnComplete([self] {
        if (FlyingTokenBase* t = self.Get()) t->OnFinishUISpawn();
    });
}

bool FlyingTokenBase::UpdateFlying(float dt) {
    const Camera* c = cam.Get();
    // Without a camera the token stays where it is and does not arrive.
    if (!c) return false;
    Transform& t = GetTransform();
    Vector3 position = t.Position();
    targetFlyPosition = c->ViewportToWorldPoint(viewportFlyLocation);
    // The flight stays in the token's own z plane, so only x and y count towards the distance.
    targetFlyPosition.z = position.z;
    flySpeed += flyAcceleration * dt;
    const Vector3 toTarget = targetFlyPosition - position;
    const float distance = glm::length(toTarget);
    const float step = flySpeed * dt;
    // A step longer than the way left lands on the target instead of overshooting. The test for 0
    // keeps the division defined.
    position = distance <= step || distance == 0 ? targetFlyPosition : position + toTarget / distance * step;
    // The drift is added after the landing and can move the token off the target again, which is
    // why arrival is tested as a distance and not as equality.
    position.x += offset.x * dt * flyAcceleration / 10;
    position.y += offset.y * dt * flyAcceleration / 10;
    t.SetPosition(position);
    const Vector3 d = targetFlyPosition - position;
    const float squared = glm::dot(d, d);
    if (squared <= kArriveSquared) return true;
    // The shrink starts once the squared distance is below 0.5. Half a unit away it is 0.25, so
    // the visual has half its size.
    if (Transform* v = visual.Get()) v->SetLocalScale(originalScale * std::min(1.f, std::max(0.f, 2 * squared)));
    return false;
}

void FlyingTokenBase::Spin(float dt) {
    // The random part makes the rate vary between 0 and twice rotSpeedY, so the turn is uneven but
    // does not reverse.
    rotY += (rotSpeedY + Random::Range(-rotSpeedY, rotSpeedY)) * dt * rotDirection;
    rotZ += (rotSpeedZ + Random::Range(-rotSpeedZ, rotSpeedZ)) * dt * rotDirection;
    if (Transform* v = visual.Get()) v->SetLocalEulerAngles({v->LocalEulerAngles().x, rotY, rotZ});
}

void FlyingTokenBase::Update() {
    if (arrived_) return;
    const float dt = Time::DeltaTime();
    if (!appeared_) {
        appearIn_ -= dt;
        if (appearIn_ > 0) return;
        Show();
    }
    if (flying && UpdateFlying(dt)) {
        OnReachedUI();
        return;
    }
    Spin(dt);
}

// Only the visual is hidden, not the token's own object, so that Update keeps running and can
// count the delay down. A delay of 0 or less shows the token within this call.
void FlyingTokenBase::ShowAfter(float delay) {
    appearIn_ = delay;
    if (delay <= 0) {
        Show();
        return;
    }
    if (Transform* v = visual.Get()) v->GetGameObject().SetActive(false);
}

void FlyingTokenBase::Show() {
    appeared_ = true;
    if (Transform* v = visual.Get()) v->GetGameObject().SetActive(true);
    AnimateSpawnUI();
    Appear();
}

// Screen pixels are the common ground between the two cameras: the element is projected with its
// own canvas's camera, or with none for an overlay canvas, and the pixel is then read in
// uiCamera's viewport.
Vector3 ViewportOfElement(const Transform& element, const Camera& uiCamera) {
    const Canvas* canvas = element.GetGameObject().GetComponentInParent<Canvas>();
    const Camera* canvasCamera =
        canvas && canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay ? canvas->EventCamera() : nullptr;
    const Vector2 screen = RectTransform::WorldToScreenPoint(canvasCamera, element.Position());
    return uiCamera.ScreenToViewportPoint(Vector3(screen, 0));
}

namespace tokens_detail {

UICurrencyHeader* CurrencyBar() {
    UIController* ui = UIController::Instance();
    // Null when there is no interface, or when the money header is absent or of another type.
    return ui ? dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)) : nullptr;
}

void PlaySound(std::shared_ptr<SoundEffect> Sounds::*sound) { PlayCatalogueSound(sound); }

Camera* TokenCamera() {
    if (Camera* cam = Camera::WithTag("UICamera")) return cam;
    // No interface camera in the scene: the tokens bring their own, far below the level so that no
    // other camera sees them, drawing only their layer over the scene.
    if (GameObject* own = GameObject::Find(kTokenCameraName)) return own->GetComponent<Camera>();
    GameObject& object = GameObject::Create(kTokenCameraName);
    object.GetTransform().SetPosition(kTokenCameraPosition);
    Camera& cam = object.AddComponent<Camera>();
    cam.depth = 10;
    cam.clearFlags = Camera::ClearFlags::Depth;
    // One bit, for the tokens' layer alone: a token on another layer would not be drawn by this
    // camera.
    cam.cullingMask = 1u << FlyingTokenBase::kLayer;
    return &cam;
}

namespace {
constexpr Vector3 kBarFallback{0.5f, 0.95f, 0};  // top centre, where the bar sits
constexpr float kOverlayDepth = 10;               // where an overlay rectangle stands for the camera

// Children are moved too, since one left on its old layer would fall outside the token camera's
// mask.
void SetLayerDeep(Transform& t, int layer) {
    t.GetGameObject().SetLayer(layer);
    for (int i = 0; i < t.ChildCount(); ++i) SetLayerDeep(*t.GetChild(i), layer);
}

// A point of the screen overload, or of the rectangle overload under its z rule.
Vector3 StartPoint(const FlockOrder& order, const Camera& cam) {
    const FlockPlacement& p = order.placement;
    // Without a rectangle the start is a random viewport point at depth zPos; neither the step
    // towards the camera nor the z rule applies to it.
    if (!p.inRect) return cam.ViewportToWorldPoint({Random::Range(0.1f, 0.9f), Random::Range(0.3f, 0.8f), p.zPos});
    const Canvas* canvas = p.inRect->GetGameObject().GetComponentInParent<Canvas>();
    const Camera* canvasCamera =
        canvas && canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay ? canvas->EventCamera() : nullptr;
    const auto corners = p.inRect->WorldCorners();
    Vector3 point;
    if (canvasCamera == &cam || (canvas && canvas->renderMode == Canvas::RenderMode::WorldSpace)) {
        // The rectangle stands in the UI camera's world: take its points as they are.
        Vector3 lo = corners[0], hi = corners[0], centre{0};
        for (const Vector3& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
            centre += c / 4.f;
        }
        point = p.inbounds ? Vector3(Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y), centre.z)
                           : Vector3(centre.x + Random::Range(-0.5f, 0.5f), centre.y + Random::Range(-0.5f, 0.5f), centre.z);
    } else {
        // An overlay rectangle: its screen box, seen at a fixed depth in front of the UI camera.
        Vector2 lo = RectTransform::WorldToScreenPoint(canvasCamera, corners[0]), hi = lo, centre{0};
        for (const Vector3& c : corners) {
            const Vector2 s = RectTransform::WorldToScreenPoint(canvasCamera, c);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
            centre += s / 4.f;
        }
        if (p.inbounds) {
            point = cam.ScreenToWorldPoint({Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y), kOverlayDepth});
        } else {
            point = cam.ScreenToWorldPoint({centre, kOverlayDepth});
            // The scatter follows the camera's own axes, so it spreads across the view however the
            // camera is turned.
            point += cam.GetTransform().Right() * Random::Range(-0.5f, 0.5f) + cam.GetTransform().Up() * Random::Range(-0.5f, 0.5f);
        }
    }
    const Vector3 toCamera = cam.GetTransform().Position() - point;
    // The start moves one unit towards the camera, to stand in front of the rectangle. A point
    // exactly at the camera has no direction and stays.
    if (glm::length(toCamera) > 0) point += glm::normalize(toCamera);
    // With zPos 5, PositiveMovedZTakesZPos turns a moved z of 3 into 5 and leaves -3 alone, while
    // PositiveZPosWins gives 5 in both cases. With zPos 0 the latter keeps the moved z.
    switch (order.zRule) {
        case ZRule::PositiveMovedZTakesZPos:
            if (point.z > 0) point.z = p.zPos;
            break;
        case ZRule::PositiveZPosWins:
            if (p.zPos > 0) point.z = p.zPos;
            break;
        case ZRule::MovedZ: break;
    }
    return point;
}
}  // namespace

Vector3 WidgetOrBar(UICurrencyHeader* bar, Transform* widget, Camera& cam) {
    if (widget && widget->GetGameObject().ActiveInHierarchy()) return ViewportOfElement(*widget, cam);
    if (bar) return ViewportOfElement(bar->GetTransform(), cam);
    return kBarFallback;
}

// Unlike WidgetOrBar, this also measures an inactive widget; only a null one falls back to the
// bar. The widget's own scale is put back before returning.
Vector3 WidgetAtScaleOne(UICurrencyHeader* bar, Transform* widget, Camera& cam) {
    if (!widget) return bar ? ViewportOfElement(bar->GetTransform(), cam) : kBarFallback;
    const Vector3 scale = widget->LocalScale();
    widget->SetLocalScale(Vector3(1));
    const Vector3 at = ViewportOfElement(*widget, cam);
    widget->SetLocalScale(scale);
    return at;
}

std::vector<FlyingTokenBase*> BuildFlock(const FlockOrder& order, Camera& cam) {
    std::shared_ptr<Template> original = Resources::Load<Template>(order.templatePath);
    if (!original) {
        Log::Error("The reward token \"", order.templatePath, "\" is missing: nothing flies.");
        return {};
    }
    std::vector<FlyingTokenBase*> made;
    const int count = int(order.shares.size());
    for (int i = 0; i < count; ++i) {
        Quaternion rotation(1, 0, 0, 0);
        // A random turn takes precedence over the template's rotation, which only rectangle flocks
        // keep; the others start unturned.
        if (order.randomTurn) rotation = Quaternions::Euler(0, Random::Range(-45.f, 45.f), 0);
        else if (order.placement.inRect) rotation = original->Prototype().GetTransform().LocalRotation();
        GameObject* object = Instantiate(original.get(), StartPoint(order, cam), rotation, &cam.GetTransform());
        if (!object) continue;
        FlyingTokenBase* token = object->GetComponent<FlyingTokenBase>();
        if (!token) {
            Log::Error("The reward token \"", order.templatePath, "\" has no token behaviour on its root.");
            Destroy(object);
            // The fault lies in the template, so further copies would fail alike and the loop ends
            // here.
            return made;
        }
        SetLayerDeep(object->GetTransform(), FlyingTokenBase::kLayer);
        token->Init();
        token->cam = &cam;
        // The z is the depth at which the camera turns the viewport point into world x and y;
        // UpdateFlying then replaces the resulting z with the token's own.
        token->viewportFlyLocation = {order.flyLocation.x, order.flyLocation.y, token->flyCamZDistance};
        // A rectangle flock uses placement.scale and ignores flightAccel; a screen flock does the
        // reverse.
        if (order.placement.inRect) token->SetTargetScale(order.placement.scale);
        else token->flyAcceleration *= order.placement.flightAccel;
        token->rewardAmount = order.shares[std::size_t(i)];
        made.push_back(token);
    }
    // Appearing can play sounds and start tweens: only once every token has its data.
    for (int i = 0; i < int(made.size()); ++i)
        made[std::size_t(i)]->ShowAfter(FlyingTokenBase::SpawnDelay(i, count, order.placement.totalDelay));
    return made;
}

}  // namespace tokens_detail
