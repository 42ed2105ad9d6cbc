#pragma once
// The base's promo panel (33): offered once by the home menu's promo check at the level the remote
// settings name (promo_base_level, default 31), or at the next check after it lost its turn to
// another promo; never once a room is open. Its button takes the player into the base.
#include "screens/IPromo.h"
#include "screens/UIPanel.h"

class UIBasePromo : public UIPanel, public IPromo {
public:
    // The promo rule on the stored marks: `delayed` is "promo_base_delayed" and is turned from 1
    // (skipped) into -1 (due) in place, as the check does.
    struct Marks {
        int showned = 0;
        int delayed = 0;
    };
    static bool CanShowRule(int promoLevel, bool hasBase, bool anyRoomOpened, int shownLevel, Marks& marks);

    bool CanShow() override;
    void Open() override;
    void OnSkip() override;

    void Show() override;
    // The panel's button: into the base, and the promo goes.
    void OnGoTo();
};
