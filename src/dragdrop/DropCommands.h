// Acting on queued drops, and what each drop mode does with the dropped files.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "dragdrop/Drops.h"
#include "model/Context.h"

namespace nudax {

// Takes at most one queued drop and acts on it as the row of the drop mode says; a command of its
// own on the command runner, so never inside another command.
void LookForFiles(Context& c, Drops& drops, std::span<const DropModeRow> modes);

// The dropped files become the current level's list, and the first is opened.
void OpenDropped(Context& c, const std::vector<std::string>& paths);
void DeleteDropped(Context& c, const std::vector<std::string>& paths);
void InsertLinksDropped(Context& c, const std::vector<std::string>& paths);

}  // namespace nudax
