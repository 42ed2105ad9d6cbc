#pragma once
// The foundation's share of the game's start (game::Boot): its component and state-behaviour
// types, and every mutable static of the folder back to its start value.
void RegisterFoundationComponents();
void ResetFoundationStatics();
