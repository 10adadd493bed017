#pragma once

#include "dictionary/DictionaryIndex.h"
#include "dictionary/DictionarySet.h"
#include "format/Progress.h"
#include "format/RecordStore.h"

namespace tradorel {

// Translates the text of every game setting (the whole STRV of a GMST record) that the
// game-setting dictionary lists as an English text, reporting
// "Conversion Game setting : i / N" for every setting that has a text. Returns how many changed.
int convertGameSettings(RecordStore& store, const DictionaryIndex& gameSettings,
                        const StatusSink& status = {});

// The same with data/Gmstdata.dat, read from `dictionaries` only when a setting with a text is
// met: a plugin without one leaves a missing dictionary file missing.
int convertGameSettings(RecordStore& store, DictionarySet& dictionaries,
                        const StatusSink& status = {});

} // namespace tradorel
