/*
 * Polls on each Update; closing through Hide also runs the panel's callbacks.
 */
#include "screens/UICheckConnection.h"

#include "foundation/GameServices.h"

void UICheckConnection::Update() {
    if (GameServices::CheckConnection()) Hide();
}
