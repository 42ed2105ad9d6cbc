#pragma once
// Stand-in for the debug tools, to be replaced by their own code: the switch that makes rewarded
// adverts finish at once.
class Debugger {
public:
    static inline bool adsAutoFinish = false;
};
