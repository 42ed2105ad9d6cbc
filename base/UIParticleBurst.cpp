/*
 * Each spark is a child image object plus an entry in live_, the one list the three methods share.
 * Emit adds entries, Update moves, shrinks and fades them and destroys those whose time is up, and
 * OnDisable destroys the rest, so no spark outlasts the burst being switched off.
 */
#include "base/UIParticleBurst.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void UIParticleBurst::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = engine::GameObject::CreateWith<engine::RectTransform>("Spark", &GetTransform());
        engine::Image& image = o.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.color = color;
        image.raycastTarget = false;
        Spark s;
        s.object = &o;
        s.size = size * engine::Random::Range(0.7f, 1.3f);
        // Degrees from the positive x axis: a spread of 70 gives 20 to 160, so each spark starts
        // upwards.
        const float angle = (90 + engine::Random::Range(-spread, spread)) * 3.14159265f / 180;
        const float v = speed * engine::Random::Range(0.6f, 1.0f);
        s.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        if (auto* rt = o.GetComponent<engine::RectTransform>()) {
            rt->SetSizeDelta({s.size, s.size});
            rt->SetAnchoredPosition(s.position);
        }
        live_.push_back(s);
    }
}

void UIParticleBurst::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    for (std::size_t i = 0; i < live_.size();) {
        Spark& s = live_[i];
        s.age += dt;
        engine::GameObject* o = s.object.Get();
        if (!o || s.age >= lifetime) {
            if (o) engine::Destroy(o);
            // The last entry fills the gap and i stays put, so the moved spark still gets its step
            // this frame. The reference s must not be used past here.
            live_[i] = live_.back();
            live_.pop_back();
            continue;
        }
        s.velocity.y -= gravity * dt;
        s.position = s.position + s.velocity * dt;
        // Runs from 1 down to 0; at half the lifetime the size factor is 0.7 and the alpha is
        // halved.
        const float left = 1 - s.age / lifetime;
        if (auto* rt = o->GetComponent<engine::RectTransform>()) {
            rt->SetAnchoredPosition(s.position);
            rt->SetSizeDelta({s.size * (0.4f + 0.6f * left), s.size * (0.4f + 0.6f * left)});
        }
        if (auto* image = o->GetComponent<engine::Image>()) image->color.a = color.a * left;
        ++i;
    }
}

void UIParticleBurst::OnDisable() {
    for (Spark& s : live_)
        if (engine::GameObject* o = s.object.Get()) engine::Destroy(o);
    live_.clear();
}
