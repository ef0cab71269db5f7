// The drop modes, one row each in menu order: the DragNDrop menu, the label and the drops read them.
#pragma once

#include <span>

#include "dragdrop/Drops.h"
#include "model/Context.h"

namespace nudax {

std::span<const DropModeRow> DropModeTable();

// The command of each DragNDrop entry: checks the mode's entry alone and shows its label.
void ChooseDropMode(Context& c, Drops& drops, DropMode mode);

}  // namespace nudax
