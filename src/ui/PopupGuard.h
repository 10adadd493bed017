#pragma once

#include "app/AppState.h"
#include "ui/Prompter.h"
#include "ui/TaskFlags.h"

namespace tradorel::ui {

// May a popup window (the edit dialog, the text window) open now? Never while another is open;
// while a task runs the user is told so.
bool popupMayOpen(const TaskFlags& flags, Prompter& prompter);
// True, once the user is told that a master file is read only, when the loaded file is one
// whose change is not allowed.
bool refusedForMaster(const AppState& state, Prompter& prompter);

} // namespace tradorel::ui
