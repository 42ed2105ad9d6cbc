#pragma once
// The tokens' share of combat's start: the flying reward tokens and the weekly event's reward
// cards, and the tokens' statics.
void RegisterTokenComponents();
void ResetTokenStatics();
