#pragma once
// What the scene dressing asks of the hero: the model his onlookers turn to. The dressing declares
// it so that it never includes the hero; the hero (Player) implements it on his object, which
// carries the tag "Player".
namespace engine {
class Transform;
}

class HeroModel {
public:
    virtual ~HeroModel() = default;
    // His model (the child "Character"); null when he has none.
    virtual engine::Transform* GetCharacter() const = 0;
};
