#pragma once
// The traps' share of combat's start: lasers, arrow shooters, hangers and destroyables.
void RegisterTrapComponents();
