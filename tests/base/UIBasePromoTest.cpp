// The base promo's offer rule on its stored marks, and the upgrade button's hammer figure.
#include <gtest/gtest.h>

#include "base/UIBase.h"
#include "base/UIBasePromo.h"

namespace {

TEST(UIBasePromo, OfferRule) {
    struct Case {
        const char* what;
        int promoLevel;
        bool hasBase, anyOpened;
        int shownLevel, showned, delayed;
        bool offered;
        int delayedAfter;
    } cases[] = {
        {"at the promo level", 31, true, false, 31, 0, 0, true, 0},
        {"before it", 31, true, false, 30, 0, 0, false, 0},
        {"after it, never skipped", 31, true, false, 32, 0, 0, false, 0},
        {"skipped: due at the next check, at any level", 31, true, false, 32, 0, 1, true, -1},
        {"due and not yet shown", 31, true, false, 40, 0, -1, true, -1},
        {"shown once: never again", 31, true, false, 31, 1, -1, false, -1},
        {"a room is open", 31, true, true, 31, 0, 0, false, 0},
        {"a room is open: the skip still turns due", 31, true, true, 32, 0, 1, false, -1},
        {"switched off remotely", 0, true, false, 1, 0, 0, false, 0},
        {"no base in the scene", 31, false, false, 31, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        UIBasePromo::Marks marks{c.showned, c.delayed};
        EXPECT_EQ(UIBasePromo::CanShowRule(c.promoLevel, c.hasBase, c.anyOpened, c.shownLevel, marks), c.offered)
            << c.what;
        EXPECT_EQ(marks.delayed, c.delayedAfter) << c.what;
    }
}

TEST(UIBaseRules, UpgradeButtonFigure) {
    struct Case {
        int step, remaining, hammers, shown, figure;
    } cases[] = {
        {4, 10, 20, 0, 4},  // the step
        {4, 2, 20, 0, 2},   // the smaller remainder
        {4, 10, 3, 0, 3},   // some hammers, fewer than the step
        {4, 10, 0, 0, 4},   // no hammers: the step still shows
        {4, 0, 20, 0, 4},   // nothing left: the step again
        {4, -1, 20, 7, 7},  // past the price: the figure stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIBase::HammerPrice(c.step, c.remaining, c.hammers, c.shown), c.figure)
            << c.step << " " << c.remaining << " " << c.hammers;
}

}  // namespace
