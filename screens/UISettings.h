#pragma once
// The settings screen (panel Settings, 10): the sound, music and vibration switches, the
// withdraw-consent row, a no-connection notice and the social pages. The music is muffled while
// it is open. The vibration row shows only where haptics exist and the remote taptic_enabled is 1;
// the consent row hides once the SDK says consent rules do not apply here.
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "screens/UIPanel.h"

class UISettings : public UIPanel {
public:
    engine::Ref<engine::GameObject> noConnection;
    engine::Ref<engine::GameObject> withdrawConsentButton;
    engine::Ref<engine::GameObject> haptic;  // the vibration row
    ENGINE_FIELDS_BASE(UIPanel, noConnection, withdrawConsentButton, haptic)

    void OnEnable() override { UpdateHaptic(); }
    void Show() override;
    void Hide() override;
    void OnGDPR();
    void UpdateHaptic();
    bool CanShowTapticButtons() const;
};
