#pragma once
// Dresses the image and text of its object in a role of the style page (UIStyle) when the object
// is first created: sprite and slicing, colour, type size, outline. An unknown role leaves the
// object as the template made it (logged once by the style); an empty one does nothing, so code
// that adds the component sets the role and calls Apply itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

class UIStyled : public engine::Component {
public:
    std::string role;
    ENGINE_FIELDS(role)

    void Apply();
    void Awake() override { Apply(); }
};
