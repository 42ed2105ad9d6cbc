#pragma once
// Loads that show the shared spinner. A DataLoader (a plain object) shows the scene's
// UILoaderSpinner from BeginLoad to EndLoad; the spinner stays up until the last of several
// overlapping loads has ended. The first spinner created is the Instance (one destroyed with an
// earlier scene counts as none). Without a spinner a load goes on unseen, with one error.
#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class DataLoader {
public:
    virtual ~DataLoader();
    virtual void BeginLoad();
    virtual void EndLoad();
    virtual float GetLoadProgress() { return progress; }

    float progress = 0;
};

class UILoaderSpinner : public engine::Component {
public:
    engine::Ref<engine::GameObject> spinner;  // shown while loading
    ENGINE_FIELDS(spinner)

    std::set<DataLoader*> loaders;

    static UILoaderSpinner* Instance() { return instance_.Get(); }
    void Show(DataLoader* loader);
    void Hide(DataLoader* loader);
    // Hides the spinner only when no load is left.
    void Disable();

    void Awake() override;
    static void ResetStatics() {
        instance_.Reset();
        missingReported = false;
    }
    static inline bool missingReported = false;  // a load without a spinner was logged

private:
    static inline engine::Ref<UILoaderSpinner> instance_;
};
