#pragma once
// Registers what the game controller drives: the camera rig and the screens and missions stand-ins it calls.
void RegisterGameplayComponents();
