/*
 * Each Start makes one test and can only deactivate its object, never activate it, so the choice
 * is made once.
 */
#include "screens/widgets/ActivateBy.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "foundation/Var.h"

// "Dutch" is not in the list and gives "English"; so does "English" itself, through the same
// fallback. Names must match exactly, case included.
std::string EnableInLocalization::ActiveLanguage(std::string_view systemLanguage) {
    static constexpr std::array<std::string_view, 12> kTranslated{
        "Russian", "German", "French", "Spanish", "Italian", "Portuguese", "Japanese", "Chinese", "ChineseSimplified",
        "ChineseTraditional", "Korean", "Arabic"};
    return std::find(kTranslated.begin(), kTranslated.end(), systemLanguage) != kTranslated.end()
               ? std::string(systemLanguage)
               : std::string("English");
}

void EnableInLocalization::Start() {
    const bool match = language == ActiveLanguage(engine::Device::SystemLanguage());
    // Equal flags hide the object: a match with not_ set, or no match without it.
    if (match == not_) GetGameObject().SetActive(false);
}

void ActivateByPlatform::Start() {
    if (android != Var::IsAndroid()) GetGameObject().SetActive(false);
}
