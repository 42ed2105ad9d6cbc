#pragma once
void RegisterCombatComponents();
