#pragma once
// Something an enemy spot rides on (the balloon), found on the spot's parents: hiding the spot
// hides its carrier too.
class ISpotCarrier {
public:
    virtual ~ISpotCarrier() = default;
    virtual void HideWithSpot() = 0;
};
