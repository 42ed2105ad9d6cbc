#include "screens/widgets/DataLoader.h"

#include "engine/core/Log.h"

DataLoader::~DataLoader() {
    if (UILoaderSpinner* spinner = UILoaderSpinner::Instance()) spinner->loaders.erase(this);
}

void DataLoader::BeginLoad() {
    if (UILoaderSpinner* spinner = UILoaderSpinner::Instance()) {
        spinner->Show(this);
        return;
    }
    if (!UILoaderSpinner::missingReported)
        engine::Log::Error("DataLoader: no UILoaderSpinner in the scene; loads go on without a spinner. Add one to the canvas.");
    UILoaderSpinner::missingReported = true;
}

void DataLoader::EndLoad() {
    if (UILoaderSpinner* spinner = UILoaderSpinner::Instance()) spinner->Hide(this);
}

void UILoaderSpinner::Awake() {
    if (!instance_) instance_ = this;
}

void UILoaderSpinner::Show(DataLoader* loader) {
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
