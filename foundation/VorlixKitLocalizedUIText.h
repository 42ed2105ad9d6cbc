#pragma once
// Localised texts from the SDK's table: the lookup behind every text the game sets, and the
// component that localises a UI text of a template by its string code.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

namespace engine {
class Text;
}

class VorlixKitLocalizedUIText : public engine::Component {
public:
    std::string stringCode;  // the text table's key; empty: leave the text as authored
    ENGINE_FIELDS(stringCode)

    // The UI text's best-fit settings, read when created.
    bool useBestFit = false;
    int bestFitMax = 0;
    engine::Ref<engine::Text> text;

    void Awake() override;
    void OnEnable() override { Localize(); }
    void Start() override { Localize(); }

    // Sets the text to the SDK's text for stringCode, with backslash-n pairs as line breaks,
    // unless the code is empty or the SDK's text is.
    void Localize();

    // The SDK's text for `key`, with each backslash-n pair turned into a line break; `tdefault`
    // unchanged when the SDK has no usable text (empty, or the key itself).
    static std::string SafeGetText(std::string_view key, std::string_view tdefault);
    // Backslash-n pairs as line breaks.
    static std::string WithLineBreaks(std::string text);
};
