/*
 * Loaders add and remove themselves in the spinner's set, and the spinner's object is switched off
 * only when that set is empty.
 */
#include "screens/widgets/DataLoader.h"

#include "engine/core/Log.h"

// A loader that goes away mid-load ends its load, so the spinner never waits for it.
DataLoader::~DataLoader() {
    if (UILoaderSpinner* spinner = UILoaderSpinner::Instance(); spinner && spinner->loaders.contains(this)) spinner->Hide(this);
}

void DataLoader::BeginLoad() {
    if (UILoaderSpinner* spinner = UILoaderSpinner::Instance()) {
        spinner->Show(this);
        return;
    }
    // The flag is shared by all loaders, so the error comes once until ResetStatics clears it.
    if (!UILoaderSpinner::missingReported)
        engine::Log::Error("DataLoader: no UILoaderSpinner in the scene; loads go on without a spinner. Add one to the canvas.");
    UILoaderSpinner::missingReported = true;
}

void DataLoader::EndLoad() {
    if (UILoaderSpinner* spinner = UILoaderSpinner::Instance()) spinner->Hide(this);
}

void UILoaderSpinner::Awake() {
    // A later spinner doesn't replace a living first one.
    if (!instance_) instance_ = this;
}

void UILoaderSpinner::Show(DataLoader* loader) {
    // Being a set, it holds a loader once: two BeginLoad calls by the same loader need just one
    // EndLoad.
    loaders.insert(loader);
    if (engine::GameObject* s = spinner.Get()) s->SetActive(true);
}

void UILoaderSpinner::Hide(DataLoader* loader) {
    loaders.erase(loader);
    Disable();
}

void UILoaderSpinner::Disable() {
    if (!loaders.empty()) return;
    if (engine::GameObject* s = spinner.Get()) s->SetActive(false);
}
