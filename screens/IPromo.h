#pragma once
// The promo contract of a panel that may offer itself when the game becomes ready: the game
// controller opens the first promo (in panel order) that can show and skips every later one that
// can.
class IPromo {
public:
    virtual ~IPromo() = default;
    virtual bool CanShow() = 0;
    virtual void Open() = 0;
    virtual void OnSkip() = 0;
};
