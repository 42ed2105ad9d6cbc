/*
 * Keeps the back-key stack and passes each key press to its top entry.
 */
#include "screens/BackButtonHandler.h"

#include <algorithm>

#include "engine/input/Input.h"

std::list<engine::UIEvent<>*>& BackButtonHandler::actions() {
    static std::list<engine::UIEvent<>*> stack;
    return stack;
}

void BackButtonHandler::PushEvent(engine::UIEvent<>* action) {
    auto& stack = actions();
    // An action already held keeps its place; it does not move to the top.
    if (std::find(stack.begin(), stack.end(), action) == stack.end()) stack.push_back(action);
}

void BackButtonHandler::PopEvent(engine::UIEvent<>* action) { actions().remove(action); }

void BackButtonHandler::Update() {
    if (!engine::Input::GetBackKeyDown() || actions().empty()) return;
    // The pointer is copied out first, since an action may pop itself while it runs, as
    // BackButton::LocalBack does.
    if (engine::UIEvent<>* top = actions().back()) top->Invoke();
}
