#pragma once
// Implemented by components beside a shooting window whose own targets must also be dealt with
// before the window may end early.
class IShootingCheck {
public:
    virtual ~IShootingCheck() = default;
    virtual bool CanProceed() = 0;
};
