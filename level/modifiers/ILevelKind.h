#pragma once
// What a modifier asks of the level it was built into. The modifiers declare it so that they never
// include the level assembly; the level (Level) implements it on its root object.
class ILevelKind {
public:
    virtual ~ILevelKind() = default;
    virtual bool IsBonusLevel() const = 0;
};
