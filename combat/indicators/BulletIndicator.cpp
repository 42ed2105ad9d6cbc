/*
 * Keeps the ammo count on screen: SetBullets stores the count and the magazine and lays everything
 * out anew, while UseBullet lowers the count by one and changes what that shot changes. The pip
 * kinds keep their state in the children of their own transform, where child 0 is both the first
 * pip and the pattern for new ones, so it has to exist. The stone kind lets the basic kind place
 * and toggle the pips, then colours them, and colours them again when the power starts.
 */
#include "combat/indicators/BulletIndicator.h"

#include <algorithm>
#include <string>

#include "combat/indicators/PowerStones.h"
#include "combat/indicators/UIStoneBullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "level/camera/PowerEvents.h"
#include "screens/anim/UIToggle.h"

using namespace engine;

void BulletIndicator::SetBullets(int count, int max) {
    _current = count;
    _max = max;
    UpdateUI();
}

void BulletIndicator::UseBullet() {
    _current -= 1;
    UpdateUI();
}

void FillerBulletIndicator::UpdateUI() {
    // The casts avoid integer division, which would show 0 until the magazine is full: 3 of 6
    // fills 0.5. A magazine of 0 shows as empty instead of dividing by zero.
    if (Image* filler = _filler.Get()) filler->SetFillAmount(_max == 0 ? 0.f : float(_current) / float(_max));
    if (Text* text = _text.Get()) text->SetText(std::to_string(_current));
}

namespace {
// Child i of the container, made as a copy of child 0 (local placement) when there is none yet.
Transform* PipAt(Transform& container, int i) {
    // Callers step i up from 0, so a missing pip is the next one in line and one copy is enough.
    if (Transform* pip = container.GetChild(i)) return pip;
    Transform* first = container.GetChild(0);
    if (!first) {
        Log::Error("The bullet indicator '", container.GetGameObject().Name(),
                   "' has no pip to copy. Give it one child with a UIToggle.");
        return nullptr;
    }
    return &Instantiate(&first->GetGameObject(), &container)->GetTransform();
}
}  // namespace

void BasicBulletIndicator::InitMaxToggles(Transform& container, int count, bool defaultValue) {
    // Pips past `count` are hidden rather than removed, so a smaller magazine can be followed by a
    // larger one without new copies.
    for (int i = 0; i < container.ChildCount(); ++i) container.GetChild(i)->GetGameObject().SetActive(false);
    for (int i = 0; i < count; ++i) {
        Transform* pip = PipAt(container, i);
        if (!pip) return;
        pip->GetGameObject().SetActive(true);
        if (UIToggle* toggle = pip->GetGameObject().GetComponent<UIToggle>()) toggle->Toggle(defaultValue);
    }
}

void BasicBulletIndicator::FitRow(Transform& container, int count) {
    auto* rect = dynamic_cast<RectTransform*>(&container);
    auto* first = dynamic_cast<RectTransform*>(container.GetChild(0));
    if (!rect || !first || count <= 0) return;
    const auto* layout = container.GetGameObject().GetComponent<HorizontalLayoutGroup>();
    const float spacing = layout ? layout->spacing : 0.f;
    const float padding = layout ? float(layout->padding.Horizontal()) : 0.f;
    const auto* area = dynamic_cast<RectTransform*>(container.Parent());
    // Ten pips of 50 with spacing 10 and no padding need 590. In an area of 400 the scale is 400 /
    // 590, about 0.68, and the size delta of 190 makes the stretched rect 590 wide.
    const float row = float(count) * first->SizeDelta().x + float(count - 1) * spacing + padding;
    const float width = area ? area->Size().x : 0.f;
    // A parent that is no RectTransform gives width 0, which keeps scale 1 instead of shrinking
    // the row to nothing.
    const float scale = width > 0 && row > width ? width / row : 1.f;
    // The layout places the row on a rect as wide as the row (so it stays centred), and the scale
    // brings that rect back to the area's width.
    rect->SetSizeDelta({scale < 1 ? row - width : 0.f, rect->SizeDelta().y});
    container.SetLocalScale({scale, scale, 1});
}

void BasicBulletIndicator::SetBullets(int count, int max) {
    _current = count;
    _max = max;
    UpdateUI();
    InitMaxToggles(GetTransform(), max, false);
    // Fitted to the larger number because bullets beyond the magazine still get pips below: 8
    // bullets in a magazine of 6 are measured as 8.
    FitRow(GetTransform(), std::max(count, max));
    // The bullets are shown anyway, on pips added past the magazine.
    if (max < count) Log::Error("max cant be lower than count");
    if (count <= 0) return;
    // The step is 0.1 s for up to 10 bullets and 0.05 s for 20. The return above keeps the count
    // from being 0 in this division.
    const float step = std::min(kMaxFillStep, 1.f / float(count));
    for (int i = 0; i < count; ++i) {
        Transform* pip = PipAt(GetTransform(), i);
        if (!pip) return;
        pip->GetGameObject().SetActive(true);
        if (UIToggle* toggle = pip->GetGameObject().GetComponent<UIToggle>()) {
            toggle->SetDelayPerIndex(step);
            toggle->Toggle(true);
        }
    }
}

void BasicBulletIndicator::UseBullet() {
    _current -= 1;
    UpdateUI();
    Transform& container = GetTransform();
    // Pips empty from the front: after two shots pips 0 and 1 are off and the next shot takes pip
    // 2. The stone colours depend on this order, as pip i stands for shot i + 1.
    for (int i = 0; i < container.ChildCount(); ++i) {
        UIToggle* toggle = container.GetChild(i)->GetGameObject().GetComponent<UIToggle>();
        if (toggle && toggle->IsOn()) {
            toggle->Toggle(false);
            return;
        }
    }
}

void StoneBulletIndicator::SetBullets(int count, int max) {
    BasicBulletIndicator::SetBullets(count, max);
    // Has to follow the base call, which may add pips; a new copy would otherwise keep the colour
    // of pip 0.
    Recolor();
}

void StoneBulletIndicator::UseBullet() {
    BasicBulletIndicator::UseBullet();
    Recolor();
}

void StoneBulletIndicator::Recolor() {
    const int stones = PowerStones::Count();
    Transform& container = GetTransform();
    // Hidden pips are coloured too. With 3 stones, pips 0 to 2 take their stones' colours and
    // glow; the others pass glow false, and UIStoneBullet then ignores the colour and draws white.
    for (int i = 0; i < container.ChildCount(); ++i) {
        const engine::Color color = PowerStones::ColorOf(i < stones ? PowerStones::ColorIndexAt(i) : 0);
        if (UIStoneBullet* pip = container.GetChild(i)->GetGameObject().GetComponent<UIStoneBullet>())
            pip->SetColor(color, i < stones);
    }
}

// ThanosPowerButton empties the stone list before it raises this event, so the recolouring turns
// the pips white.
void StoneBulletIndicator::OnEnable() { powerUsed_ = PowerEvents::OnPowerActivated.Subscribe([this] { OnPowerUsed(); }); }

void StoneBulletIndicator::OnDisable() { powerUsed_ = {}; }
