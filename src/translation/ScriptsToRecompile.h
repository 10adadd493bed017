#pragma once

#include "dictionary/DictionarySet.h"
#include "translation/CompiledScript.h"
#include "translation/Workspace.h"

#include <string>
#include <vector>

namespace tradorel {

// The pair entries (English name, French name) AddTopic arguments are renamed by: every topic
// of the plugin whose row names differ, then the topic dictionary for the topics of its masters.
std::string topicRenamePairs(const Workspace& state, DictionarySet& dictionaries);

// The scripts a save of `state` would now leave to recompile, with why, in record order: each
// script's source as the save would write it (the texts stored since the load, its cell
// arguments renamed as the cell tab's rows and the cell dictionary name them, its AddTopic
// arguments as topicRenamePairs does) followed from what the plugin held (followCompiledData).
// Nothing is changed. The review page lists them.
std::vector<ScriptToRecompile> scriptsASaveWouldList(const Workspace& state,
                                                     DictionarySet& dictionaries);

} // namespace tradorel
