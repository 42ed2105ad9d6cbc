/*
 * Runs the entrance and exit of the coming-soon panel and the endless idle motion of its story
 * variant. Enabling muffles the music and OnBackButton restores it, with the same sound played at
 * both ends. Show resets the scales to zero, grows the preview first and the social buttons after
 * it.
 */
#include "meta/story/UIComingSoon.h"

#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/AudioManager.h"
#include "foundation/GameResources.h"
#include "foundation/Sounds.h"

namespace {

// Silent when the catalogue, its sound set or this one sound is absent.
void PlayOpenClose() {
    GameResources* resources = GameResources::Instance();
    if (resources && resources->sounds && resources->sounds->comingSoonOpenClose)
        resources->sounds->comingSoonOpenClose->Play();
}

}  // namespace

void UIComingSoon::OnEnable() {
    UpdateState();
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    PlayOpenClose();
}

void UIComingSoon::Show() {
    UIPanel::Show();
    engine::GameObject* buttons = allSocialButtonsContent.Get();
    engine::GameObject* preview = comingSoonPreview.Get();
    if (buttons) {
        // A growth left from an earlier Show would pull the scale back up after the reset. It is
        // found by the buttons' transform, the target given to it below.
        engine::Tweens::Kill(&buttons->GetTransform());
        buttons->GetTransform().SetLocalScale(engine::Vector3(0));
    }
    if (preview) preview->GetTransform().SetLocalScale(engine::Vector3(0));
    seq.Kill();
    engine::Sequence s = engine::Tweens::NewSequence();
    if (preview) s.Append(engine::TransformTweens::Scale(preview->GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::OutQuad));
    s.SetUnscaled().SetTarget(this);
    seq = s;
    engine::Ref<engine::GameObject> ref(buttons);
    // The wait equals the preview's 0.2 s growth, so the buttons spring out as the preview reaches
    // full size. The Ref covers buttons destroyed meanwhile.
    engine::Tweens::DelayedCall(0.2f, [ref] {
        if (engine::GameObject* b = ref.Get())
            engine::TransformTweens::Scale(b->GetTransform(), 1.0f, 0.4f)
                .SetEase(engine::Ease::OutElastic, 1, 2.3f)
                .SetUnscaled()
                .SetTarget(&b->GetTransform());
    }, true).SetTarget(this);
}

void UIComingSoon::OnBackButton() {
    Hide();
    Veltro::AudioManager::UnMuffleMusic();
    PlayOpenClose();
}

void UIComingSoonStory::Start() {
    using engine::TransformTweens::Scale;
    if (engine::RectTransform* r = _moveUpDown.Get()) {
        const engine::Vector2 start = r->AnchoredPosition();
        engine::Ref<engine::RectTransform> ref(r);
        // Swings between the starting height and 30, two seconds each way, without end; x keeps
        // its starting value. The 30 is an absolute position, not an offset.
        engine::Tweens::FromTo([ref, start](float y) {
            if (engine::RectTransform* t = ref.Get()) t->SetAnchoredPosition({start.x, y});
        }, start.y, 30.0f, 2).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(r);
    }
    // The glow and the shine pulse in the same two-second rhythm, between their present scale and
    // 0.5 or 0.9.
    if (engine::RectTransform* r = _underglow.Get())
        Scale(*r, 0.5f, 2).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::RectTransform* r = _violetShine.Get())
        Scale(*r, 0.9f, 2).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}
