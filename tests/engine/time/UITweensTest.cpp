/*
 * Runs four UI tweens side by side for half of their one second, checks the values they have
 * reached, then counts how many a kill by target ends.
 */
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

TEST(UITweensTest, FadeColourFillAndPosition) {
    Engine engine;
    GameObject& o = GameObject::CreateWith<RectTransform>("Panel");
    CanvasGroup& group = o.AddComponent<CanvasGroup>();
    Image& image = o.AddComponent<Image>();
    image.fillAmount = 0;
    UITweens::Fade(group, 0, 1).SetEase(Ease::Linear);
    UITweens::Color(image, {0, 0, 0, 0.5f}, 1).SetEase(Ease::Linear);
    UITweens::Fill(image, 2, 1).SetEase(Ease::Linear);  // the image clamps to 1
    UITweens::AnchorPosition(static_cast<RectTransform&>(o.GetTransform()), {100, 0}, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
    // White towards {0, 0, 0, 0.5} is midway here: red 0.5, alpha (1 + 0.5) / 2 = 0.75.
    EXPECT_NEAR(image.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-4);
    EXPECT_NEAR(image.FillAmount(), 1, 1e-4);
    EXPECT_NEAR(static_cast<RectTransform&>(o.GetTransform()).AnchoredPosition().x, 50, 1e-3);
    // Colour and fill both target the image, hence 2.
    EXPECT_EQ(Tweens::Kill(&image), 2);
    EXPECT_EQ(Tweens::Kill(&group), 1);
}

}  // namespace
}  // namespace engine
