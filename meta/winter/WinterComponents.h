#pragma once
// The winter event's share of the meta folder's start: its component types and event methods,
// and its mutable statics back to their start values.
void RegisterWinterComponents();
void ResetWinterStatics();
