#pragma once

#include "app/AppState.h"

namespace tradorel {

// Sorts category `category`'s list by `column` (0 marker, 1 ID, 2 Nom VO, 3 Nom VF) in the
// category's current direction, then reverses that direction for the next sort. Texts compare
// byte by byte as unsigned numbers; rows with equal keys keep their order.
void sortCategory(AppState& state, int category, int column);

} // namespace tradorel
