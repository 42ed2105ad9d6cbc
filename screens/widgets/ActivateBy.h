#pragma once
// Objects shown only in some places, decided before their first frame.
// EnableInLocalization: the active language is the device's when it is one the game is
// translated into, else English; the object stays when (language == active) differs from `not`.
// ActivateByPlatform: the object stays when `android` matches the running platform.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class EnableInLocalization : public engine::Component {
public:
    std::string language = "English";  // an engine system-language name
    bool not_ = false;
    ENGINE_FIELDS(language, ("not", not_))

    // The language the game shows for a device language.
    static std::string ActiveLanguage(std::string_view systemLanguage);

    void Start() override;
};

class ActivateByPlatform : public engine::Component {
public:
    bool android = false;
    ENGINE_FIELDS(android)

    void Start() override;
};
