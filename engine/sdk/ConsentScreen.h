#pragma once
// The SDK's privacy-consent screen: an object of its own, kept across scene loads, that closes
// itself (consent given) after `secondsLeft` of unscaled time unless held open. Closing tells the
// SDK and destroys the object at the end of that frame.
#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

class ConsentScreen : public Component {
public:
    float secondsLeft = 1.0f;  // unscaled seconds until it closes itself
    ENGINE_FIELDS(secondsLeft)

    // While held it stays open until Close; Release starts the count again.
    void Hold() { held_ = true; }
    void Release() { held_ = false; }
    bool IsHeld() const { return held_; }
    bool IsClosed() const { return closed_; }
    // As the player's choice; only the first call counts.
    void Close(bool accepted);

    void Update() override;

private:
    bool held_ = false;
    bool closed_ = false;
};

}  // namespace engine
