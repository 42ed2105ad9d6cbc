#pragma once
// The five counters of the currency header. A counter only shows a number: the amounts live in
// the save store, which callers credit first. Update brings the counter to the stored amount, Add
// raises the shown count by a share; either sets `_count` at once and, animated, counts the text
// there over `_animationTime` (default clock and ease), the floor of the value as plain digits.
//
// When a count ends or is stopped, every counter but money sets its text to the exact amount it
// counted to (the stored one for an update, the new `_count` for an add), so a count stopped
// half-way never leaves a rounded number behind; money keeps its last step. Hammers and
// puzzles stop a running count (jumping it to its end) before starting another or setting the
// text; money, gems and keys let a second count run alongside the first.
// Keys, hammers and puzzles can be shown with a pop; keys also hide, unless held open by
// noHideLevel (the flying key tokens and the base screen raise it while they need the counter).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Text.h"

class UICurrencyCounter : public engine::Component {
public:
    int _count = 0;
    float _animationTime = 0.75f;  // seconds

    float GetAnimTime() const { return _animationTime; }
    const engine::Text* Label() const { return label_.Get(); }

protected:
    enum class Snap { None, Exact };
    struct Style {
        bool stopsRunning;  // stops a running count first
        Snap snap;          // what the text shows when a count ends
    };
    explicit UICurrencyCounter(Style style, float animationTime) : _animationTime(animationTime), style_(style) {}

    virtual int Stored() const = 0;
    void ReadStored();
    void UpdateCount(bool animate);
    void AddCount(int amount, bool animate);
    // Pops the counter in (scale 1 over 0.35 s, OutBack) after closing up its layout.
    void ShowCounter(bool withAnimation);

    engine::Ref<engine::Text> label_;

private:
    void Count(int from, int to);
    void SetText(int value);
    Style style_;
};

class UIMoney : public UICurrencyCounter {
public:
    UIMoney() : UICurrencyCounter({false, Snap::None}, 1.5f) {}
    ENGINE_FIELDS(("money", label_))

    void UpdateMoney(bool animate) { UpdateCount(animate); }
    void AddMoney(int amount, bool animate) { AddCount(amount, animate); }
    void Start() override { ReadStored(); }

protected:
    int Stored() const override;
};

class UIGems : public UICurrencyCounter {
public:
    UIGems() : UICurrencyCounter({false, Snap::Exact}, 0.75f) {}
    ENGINE_FIELDS(("gems", label_))

    void UpdateGems(bool animate) { UpdateCount(animate); }
    void AddGems(int amount, bool animate) { AddCount(amount, animate); }
    void Start() override { ReadStored(); }

protected:
    int Stored() const override;
};

class UIKeys : public UICurrencyCounter {
public:
    UIKeys() : UICurrencyCounter({false, Snap::Exact}, 0.75f) {}
    ENGINE_FIELDS(("keys", label_))

    int noHideLevel = 0;  // while above 0, Hide does nothing

    void UpdateKeys(bool animate) { UpdateCount(animate); }
    void AddKeys(int amount, bool animate) { AddCount(amount, animate); }
    void Show(bool withAnimation) { ShowCounter(withAnimation); }
    void Hide(bool withAnimation, float delay);
    void AddNoHideLevel();
    void RemoveNoHideLevel();
    void Awake() override { ReadStored(); }

protected:
    int Stored() const override;
};

class UIHammers : public UICurrencyCounter {
public:
    UIHammers() : UICurrencyCounter({true, Snap::Exact}, 0.75f) {}
    ENGINE_FIELDS(("hammers", label_))

    void UpdateHamemrs(bool animate) { UpdateCount(animate); }
    void AddHammers(int amount, bool animate) { AddCount(amount, animate); }
    void Show(bool withAnimation) { ShowCounter(withAnimation); }
    void Awake() override { ReadStored(); }

protected:
    int Stored() const override;
};

class UIPuzzles : public UICurrencyCounter {
public:
    UIPuzzles() : UICurrencyCounter({true, Snap::Exact}, 0.75f) {}
    ENGINE_FIELDS(("puzzles", label_))

    void UpdatePuzzles(bool animate) { UpdateCount(animate); }
    void AddPuzzles(int amount, bool animate) { AddCount(amount, animate); }
    void Show(bool withAnimation) { ShowCounter(withAnimation); }
    void Awake() override { ReadStored(); }

protected:
    int Stored() const override;
};
