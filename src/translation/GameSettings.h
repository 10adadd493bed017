#pragma once

#include "dictionary/DictionaryIndex.h"
#include "dictionary/DictionarySet.h"
#include "format/Progress.h"
#include "format/RecordStore.h"

#include <cstdint>
#include <string>

namespace tradorel {

// Translates the text of every game setting (the whole STRV of a GMST record) that the
// game-setting dictionary lists as an English text, reporting
// a `Phase::ConvertingSettings` step for every setting that has a text. Returns how many changed.
int convertGameSettings(RecordStore& store, const DictionaryIndex& gameSettings,
                        const StatusSink& status = {});

// The same with data/Gmstdata.dat, read from `dictionaries` only when a setting with a text is
// met: a plugin without one leaves a missing dictionary file missing.
int convertGameSettings(RecordStore& store, DictionarySet& dictionaries,
                        const StatusSink& status = {});

// One step of that conversion, for a walk over the records that does other work on the way:
// record r is converted when it is a game setting with a text, with the same progress step.
// True when it changed.
bool convertGameSetting(RecordStore& store, std::int32_t record,
                        const DictionaryIndex& gameSettings, const StatusSink& status);

// True when some game setting has a text: the conversion will read the dictionary.
bool anySettingHasText(const RecordStore& store);

} // namespace tradorel
