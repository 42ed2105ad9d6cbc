#pragma once
// The story's share of the meta folder's start: its component types and event methods, and its
// mutable statics back to their start values.
void RegisterStoryComponents();
void ResetStoryStatics();
