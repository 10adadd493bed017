/*
 * Empties a plugin before a load and joins the converted shares into it by moving their lists,
 * share after share, so the result is in record order when the shares come in that order.
 */
#include "translation/LoadedPlugin.h"

#include <iterator>

namespace tradorel {

void resetLoadedPlugin(LoadedPlugin& plugin) {
    plugin = LoadedPlugin{};
}

namespace {

// The first list that comes moves in whole, with the room it has.
template <typename T> void appendMoved(std::vector<T>& to, std::vector<T>& from) {
    if (to.empty()) {
        to = std::move(from);
    } else {
        to.insert(to.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
    }
    from = {};
}

} // namespace

std::vector<Notice> joinConverted(LoadedPlugin& plugin, std::vector<ConvertedRecords>& shares) {
    std::vector<Notice> notices;
    for (ConvertedRecords& share : shares) {
        for (std::size_t list = 0; list < plugin.lists.size(); ++list) {
            appendMoved(plugin.lists[list], share.lists[list]);
        }
        appendMoved(plugin.skillList, share.skillList);
        appendMoved(plugin.textEntries, share.textEntries);
        // A place the plugin already holds keeps its own entry: merge leaves the share's entry for
        // it behind.
        plugin.storedLongTexts.merge(share.storedLongTexts);
        appendMoved(notices, share.notices);
    }
    return notices;
}

} // namespace tradorel
