/*
 * Turns the last win's kill tally into a row of cards and gives each card its portrait. Start
 * drives it: it loads the variation pages, flattens the tally into lines, has DisplayData build
 * the cards, then walks the same lines again to set the icons. The two passes share only the grid
 * and cardsShown_, so both must skip the same lines and take cells in the same order. The parsed
 * pages stay in a static cache until ResetStatics.
 */
#include "game/UIKills.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Template.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "foundation/Tracker.h"
#include "game/ScreenKit.h"

namespace {

constexpr int kCardValue = 100;  // what every card reads

// A category's first variation page under "Data/Enemies": only its category and its variants'
// icons are read here.
struct Page {
    EnemyCategory category = EnemyCategory::Default;
    std::vector<std::string> icons;
};

// Read once a boot: the pages are shipped data, and walking their folder and parsing every page
// was most of the cost of opening the reward screen.
std::optional<std::vector<Page>>& KnownPages() {
    static std::optional<std::vector<Page>> pages;
    return pages;
}

const std::vector<Page>& PagesByCategory() {
    std::optional<std::vector<Page>>& known = KnownPages();
    if (known) return *known;
    std::vector<Page>& pages = known.emplace();
    for (const auto& asset : engine::Resources::LoadAll<engine::TextAsset>("Data/Enemies")) {
        const engine::Json page = engine::ParseJson(asset->Text());
        // A page without an integer category is dropped, and a category left with no page gets no
        // cards.
        if (!page.is_object() || !page.contains("category") || !page["category"].is_number_integer()) continue;
        const auto category = EnemyCategory(page["category"].get<int>());
        // Pages of one category are not merged: whichever LoadAll returns first supplies all its
        // icons.
        if (std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return p.category == category; })) continue;
        Page found{category, {}};
        // A kill's variant number indexes this list, so a malformed variant still adds an empty
        // string to keep later ones in position.
        if (page.contains("variants") && page["variants"].is_array())
            for (const engine::Json& variant : page["variants"])
                found.icons.push_back(variant.is_object() ? variant.value("icon", std::string()) : std::string());
        pages.push_back(std::move(found));
    }
    return pages;
}

}  // namespace

std::vector<KillLine> PreviousKills() {
    std::vector<KillLine> lines;
    for (const auto& [category, data] : Tracker::previousData)
        for (const auto& [variant, count] : data.counter) lines.push_back({category, variant, count});
    return lines;
}

void UIKilledEnemy::Set(int value, int count) {
    if (engine::Text* text = valueText.Get()) text->SetText(std::to_string(value));
    if (engine::Text* text = countText.Get()) text->SetText(screenkit::Fill("x{0}", count));
}

void UIKills::Awake() {
    if (engine::Transform* grid = GetTransform().Find("Grid")) _grid = engine::Ref<engine::Transform>(grid);
}

// This also ends the life of any reference PagesByCategory has returned; the next Start reads the
// folder again.
void UIKills::ResetStatics() { KnownPages().reset(); }

void UIKills::Start() {
    const std::vector<Page>& pages = PagesByCategory();
    std::vector<EnemyCategory> withPages;
    for (const Page& page : pages) withPages.push_back(page.category);
    const std::vector<KillLine> kills = PreviousKills();
    // Must run before the icon pass, which needs the cards in place and cardsShown_ as its bound.
    DisplayData(kills, withPages);
    // Each card's icon: its variant's icon on the category's page.
    engine::Transform* grid = _grid.Get();
    int cell = 0;
    for (const KillLine& line : kills) {
        auto page = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.category == line.category; });
        // A line without a page took no cell, so the cell counter must not move. With kills A, B,
        // C and no page for B, A is in cell 0 and C in cell 1.
        if (page == pages.end()) continue;
        if (!grid || cell >= cardsShown_) break;
        engine::Transform* slot = grid->GetChild(cell++);
        UIKilledEnemy* card = slot ? slot->GetGameObject().GetComponentInChildren<UIKilledEnemy>() : nullptr;
        // The cell is already counted here, so a card left without an icon does not shift the ones
        // after it.
        if (!card || line.variant < 0 || line.variant >= int(page->icons.size())) continue;
        if (engine::Image* icon = card->icon.Get(); icon && !page->icons[std::size_t(line.variant)].empty()) {
            icon->sprite = page->icons[std::size_t(line.variant)];
            icon->color = {1, 1, 1, 1};  // the portrait in its own colours
        }
    }
}

void UIKills::DisplayData(const std::vector<KillLine>& kills, const std::vector<EnemyCategory>& withPages) {
    // Starting from zero lets a repeated call refill the grid from its first cell.
    cardsShown_ = 0;
    engine::Transform* grid = _grid.Get();
    if (!grid) return;
    for (const KillLine& line : kills) {
        if (std::find(withPages.begin(), withPages.end(), line.category) == withPages.end()) continue;
        if (cardsShown_ >= grid->ChildCount()) return;  // more pairs than cells: the rest are not shown
        engine::Transform& cell = *grid->GetChild(cardsShown_++);
        if (engine::Transform* empty = cell.GetChild(0)) empty->GetGameObject().SetActive(false);  // the empty cell's backing
        // Clears cards of an earlier fill but keeps child 0, the backing. Going from the last
        // child down keeps the remaining indices valid as children go.
        for (int i = cell.ChildCount() - 1; i >= 1; --i) engine::Destroy(&cell.GetChild(i)->GetGameObject());
        const engine::GameObject* original = line.category == EnemyCategory::Rare   ? rare.Get()
                                             : line.category == EnemyCategory::Boss ? boss.Get()
                                                                                    : common.Get();
        // With no template the cell stays blank but counted, which keeps the icon pass in step.
        if (!original) continue;
        engine::GameObject* card = engine::Instantiate(original, &cell);
        card->SetActive(true);
        if (UIKilledEnemy* killed = card->GetComponent<UIKilledEnemy>()) killed->Set(kCardValue, line.count);
    }
}
