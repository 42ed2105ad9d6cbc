#pragma once
// A hostage below a shooting window, as the level addresses it: the window hides it when the run
// starts past the window and when the hero leaves the pattern. Declared here so that the level
// never includes the combat code; the hostage implements it.
class IHostage {
public:
    virtual ~IHostage() = default;
    virtual void HideHostage() = 0;
};
