/*
 * Decides from two stored marks and the level whether the base promo is offered, then opens it and
 * leads into the base. OnSkip stores 1, the next eligible check turns that into -1, and Show sets
 * the mark that ends the offers.
 */
#include "base/UIBasePromo.h"

#include "base/Base.h"
#include "engine/core/Log.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitGameConfig.h"
#include "screens/UIController.h"

bool UIBasePromo::CanShowRule(int promoLevel, bool hasBase, bool anyRoomOpened, int shownLevel, Marks& marks) {
    if (promoLevel == 0 || !hasBase || marks.showned != 0) return false;
    // Comes before the opened-room test, so a skipped promo falls due even when this check refuses
    // it.
    if (marks.delayed == 1) marks.delayed = -1;
    if (anyRoomOpened) return false;
    return shownLevel == promoLevel || marks.delayed == -1;
}

bool UIBasePromo::CanShow() {
    const Base* base = Base::Instance();
    Marks marks{Var::GetInt(Var::promo_base_showned), Var::GetInt(Var::promo_base_delayed)};
    const int before = marks.delayed;
    // One is added to the stored level, so 30 matches a promo level of 31.
    const bool can = CanShowRule(VorlixKit::gameConfig().promo_base_level, base != nullptr,
                                 base && base->HasAnythingUnlocked(), Var::GetLevel() + 1, marks);
    if (marks.delayed != before) Var::SetInt(Var::promo_base_delayed, marks.delayed);
    return can;
}

void UIBasePromo::Open() {
    if (UIController* ui = UIController::Instance()) ui->Show(type);
}

void UIBasePromo::OnSkip() { Var::SetInt(Var::promo_base_delayed, 1); }

void UIBasePromo::Show() {
    UIPanel::Show();
    Var::SetInt(Var::promo_base_showned, 1);
}

void UIBasePromo::OnGoTo() {
    if (Base* base = Base::Instance()) base->Enter();
    else engine::Log::Error("UIBasePromo: no base in the scene to enter");
    Hide();
}
