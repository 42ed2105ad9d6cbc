#pragma once
// The kill cards of the reward screen: for each enemy category killed in the level just won (that
// has a variation page under "Data/Enemies/"), one card per (variant, count), placed into the next
// cell of the grid in child order; extra pairs past the last cell are not shown. A card reads 100
// whatever the enemy's cash value.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EnemyCategory.h"

// One (category, variant) of the level's kill tally.
struct KillLine {
    EnemyCategory category = EnemyCategory::Default;
    int variant = 0;
    int count = 0;
};

// The kills of the level last won, in the tally's order.
std::vector<KillLine> PreviousKills();

class UIKilledEnemy : public engine::Component {
public:
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> countText;  // may be missing
    ENGINE_FIELDS(valueText, icon, countText)

    void Set(int value, int count);
};

class UIKills : public engine::Component {
public:
    engine::Ref<engine::GameObject> common, rare, boss;  // card templates (inactive, outside the grid)
    ENGINE_FIELDS(common, rare, boss)

    engine::Ref<engine::Transform> _grid;  // the child "Grid"

    // Fills the grid from `kills`; the categories with a variation page are `withPages`.
    void DisplayData(const std::vector<KillLine>& kills, const std::vector<EnemyCategory>& withPages);
    int CardsShown() const { return cardsShown_; }

    void Awake() override;
    void Start() override;
    // Forgets the variation pages read at the first opening.
    static void ResetStatics();

private:
    int cardsShown_ = 0;
};
