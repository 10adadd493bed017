/*
 * Turns a progress step into the French text of a status field. The phase decides everything:
 * which field the step goes to, whether its text stays once the work is over, and which of the
 * step's members are read (subject, the i / n counter or the notices). The wording of tags and
 * notices comes from the message catalogue.
 */
#include "catalogue/StatusTexts.h"

#include "catalogue/Messages.h"

#include <string_view>

namespace tradorel {
namespace {

// The status field naming the loaded or saved file, before its name.
constexpr std::string_view kFileField = "Fichier : ";

} // namespace

// The count is printed as given and not checked against the span, so an empty span leaves the
// count alone. With a count of 2 and notices reading A and B, the text is "Scripts à recompiler :
// 2 : A ; B".
std::string scriptsToRecompileMessage(int count, std::span<const Notice> scripts) {
    std::string text = "Scripts à recompiler : " + std::to_string(count);
    const char* separator = " : ";
    for (const Notice& script : scripts) {
        text += separator + noticeText(script);
        // The colon opens the list; from the second script on, a semicolon parts the entries.
        separator = " ; ";
    }
    return text;
}

std::string masterRenamesMessage(int cells, int topics) {
    return "Master : cellules renommées : " + std::to_string(cells) +
           " ; sujets renommés : " + std::to_string(topics);
}

int statusField(const ProgressStep& step) {
    return step.phase == Phase::File ? 0 : 1;
}

bool outlastsTheWork(const ProgressStep& step) {
    return step.phase == Phase::Notice || step.phase == Phase::ScriptsToRecompile;
}

std::string statusText(const ProgressStep& step) {
    // Appends the step's position to a label: i = 3 and n = 120 give "Sauvegarde Bloc : 3 / 120".
    const auto counted = [&step](std::string_view what) {
        return std::string(what) + std::to_string(step.i) + " / " + std::to_string(step.n);
    };
    switch (step.phase) {
    // An n of zero means there is no series to count, and the name stands alone; otherwise " (2 /
    // 5)" follows it.
    case Phase::File:
        // One file of several (a mod's) says which.
        return std::string(kFileField) + std::string(step.subject) +
               (step.n > 0 ? " (" + std::to_string(step.i) + " / " + std::to_string(step.n) + ")"
                           : std::string());
    case Phase::Reading:
        return "Lecture bloc : " + printableTag(step.subject);
    case Phase::Converting:
        return counted("Conversion Bloc : ");
    case Phase::ConvertingSettings:
        return counted("Conversion Game setting : ");
    case Phase::Linking:
        return counted("Conversion Interconnexion : ");
    case Phase::Saving:
        return counted("Sauvegarde Bloc : ");
    case Phase::ScriptsToRecompile:
        return scriptsToRecompileMessage(step.i, step.notices);
    case Phase::Reviewing:
        return counted("Relecture : ");
    case Phase::Notice:
        return noticesText(step.notices);
    }
    // Reached for a phase without a case above. The switch has no default, which lets compilers
    // warn when a new phase is left out.
    return std::string(step.subject);
}

} // namespace tradorel
