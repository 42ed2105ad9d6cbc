#pragma once
// Remote comma lists of integers (the shops', the winter event's, the story's), read tolerantly: a
// remote list edited by hand mid-season (a trailing comma, a stray word) must not end a run. A bad
// piece is skipped and the list logged once; a list with no valid piece is the built-in list,
// logged once. Main thread only.
#include <string_view>
#include <vector>

namespace ShopLists {

std::vector<int> Read(std::string_view text, std::string_view key, const std::vector<int>& fallback);
// The element at `index` clamped to [0, size - 1]; 0 for an empty list.
int At(const std::vector<int>& list, int index);
void ResetStatics();

}  // namespace ShopLists
