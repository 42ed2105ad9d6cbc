#pragma once
// The collection screens' component types and button methods (part of the base folder's
// registration).
void RegisterCollectionComponents();
