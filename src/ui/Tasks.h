#pragma once

#include "app/AppState.h"
#include "app/ReviewPage.h"
#include "app/SpellChecker.h"
#include "translation/MasterRule.h"
#include "ui/Prompter.h"

#include <filesystem>
#include <string_view>

namespace tradorel::ui {

// What a background task may do to the window. Callable from the task thread; the window
// thread carries each call out.
class TaskUi {
  public:
    virtual ~TaskUi() = default;
    virtual void setStatusText(int field, std::string_view text) = 0;
    // A notice (or the scripts to recompile), in the progress field, where it stays once the
    // task has ended (a progress text does not).
    virtual void showNotice(std::string_view text) { setStatusText(1, text); }
    virtual void disableTaskMenus() = 0;
    // The items that change the plugin come back only when it may be changed (MasterRule.h).
    virtual void enableTaskMenus(Loaded loaded) = 0;
    // The loaded plugin is set aside for a load: the tabs show no line until the task ends,
    // when they show what is loaded then (the previous plugin again if the load is refused).
    virtual void emptyTabs() = 0;
    // A plugin was loaded or saved: what was done before can no longer be undone.
    virtual void forgetUndoHistory() = 0;
    // Opens a written page in the browser, or says that no browser could.
    virtual void openPage(const std::filesystem::path& page) = 0;
};

struct TaskContext {
    AppState& state;
    Prompter& prompter;
    TaskUi& ui;
};

// "&Charger": asks for a plugin, remembers its folder, loads and translates it. A file that
// cannot be read is refused with a message naming it and the loaded plugin stays.
void loadTask(const TaskContext& task);

// "Sauvegarder": after the question naming the file, saves over the loaded plugin. A master
// whose change is allowed is saved too, once the user has agreed, the first time in the
// session, to what it means for its dependents.
void saveTask(const TaskContext& task);

// "Sauvegarder comme...": asks for a new file (".esp" added, ".esm" for a master), refuses the
// loaded file's own
// path, asks before replacing a file that exists, remembers the folder, saves there and makes
// it the current file.
void saveAsTask(const TaskContext& task);

// "Exporter pour relecture...": asks where to write the review page (".html" added to a name
// without extension), writes it with `options` and `spelling`, its progress on the status bar,
// then offers to open it. A target refused (a folder, a file of the home) or a failed write is
// told and nothing is put in its place.
void reviewTask(const TaskContext& task, const SpellChecker& spelling,
                const ReviewOptions& options);

// "Traduire un mod...": asks for the mod's folder and the folder to write into, refuses an
// output folder that is the mod's or the home's, asks before changing the mod's masters, then
// translates every file of the mod (translateMod, with "Ajouter les sujets" and "Caractères de
// la police du jeu" as the menus say)
// and shows the summary. The loaded plugin stays.
void translateModTask(const TaskContext& task);

} // namespace tradorel::ui
