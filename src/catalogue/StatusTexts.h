#pragma once

#include "format/Progress.h"

#include <span>
#include <string>

namespace tradorel {

// The status bar's texts, UTF-8, made from the steps long work reports.

// The status field a step is shown in (0 the file, 1 the progress and the notices) and its text
// there; a notice step reads as its notices (noticesText).
int statusField(const ProgressStep& step);
// True for the steps the user must still read once the work is done (notices, the scripts to
// recompile); the text of any other step is over with the work.
bool outlastsTheWork(const ProgressStep& step);
std::string statusText(const ProgressStep& step);

// The status text after a save that left `count` scripts to recompile: the count, then each
// script's notice text (NoticeKind::ScriptToRecompile) when given.
std::string scriptsToRecompileMessage(int count, std::span<const Notice> scripts = {});

// After a master's save: how many of its cells and topics have another name than the English
// one, which its dependents may hold.
std::string masterRenamesMessage(int cells, int topics);

} // namespace tradorel
