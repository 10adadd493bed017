/*
 * Checks how the reason for a failed file operation reaches the user in French. The reason arrives
 * either as the system's own English text, which frenchSystemReason() looks up, or as a
 * SpecialFile telling what holds the name. Both end up as a line of the message between the file's
 * name and the closing sentence.
 */
#include "catalogue/Messages.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <system_error>
#include <utility>

namespace tradorel {
namespace {

// The system's reasons a user meets most, as the system words them, said in French.
TEST(SystemReasonTest, TheCommonReasonsAreSaidInFrench) {
    struct Case {
        int code;
        const char* french;
    };
    // The codes serve only to get the system's text: the lookup is given words, not numbers, so it
    // depends on the system speaking English.
    const Case cases[] = {
        {ENOENT, "fichier ou dossier introuvable"},
        {EACCES, "permission refusée"},
        {ENOSPC, "plus de place sur le disque"},
        {EROFS, "système de fichiers en lecture seule"},
        {EISDIR, "c'est un dossier"},
        {ENAMETOOLONG, "nom de fichier trop long"},
        {EEXIST, "le fichier existe déjà"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::strerror(test.code));
        EXPECT_EQ(frenchSystemReason(std::strerror(test.code)), test.french);
        // The same reason can come from the standard error category, and it must be found there
        // too.
        EXPECT_EQ(frenchSystemReason(std::generic_category().message(test.code)), test.french);
    }
    // A reason that isn't in the table is passed on as it is, so the user still gets something to
    // go by.
    EXPECT_EQ(frenchSystemReason("Something else"), "Something else");
}

TEST(SystemReasonTest, AFailedWriteGivesTheReasonInFrench) {
    const Error error = Error::cannotWrite("/tmp/out.esp", std::strerror(ENOSPC));
    EXPECT_EQ(userMessage(error), "ÉCHEC DE L'ÉCRITURE DU FICHIER :\r/tmp/out.esp\r"
                                  "plus de place sur le disque\rLE FICHIER N'A PAS ÉTÉ MODIFIÉ.");
}

// What holds the name of a file that could not be written, when no regular file does.
TEST(SystemReasonTest, SaysWhatHoldsTheNameInsteadOfAFile) {
    const std::pair<SpecialFile, std::string> cases[] = {
        {SpecialFile::Folder, "c'est un dossier"},
        {SpecialFile::Pipe, "c'est un tube nomm\xC3\xA9 (FIFO), pas un fichier"},
        {SpecialFile::Socket, "c'est une socket, pas un fichier"},
        {SpecialFile::Device, "c'est un p\xC3\xA9riph\xC3\xA9rique, pas un fichier"},
        {SpecialFile::Other, "ce n'est pas un fichier ordinaire"},
    };
    for (const auto& [special, reason] : cases) {
        const Error error = Error::cannotWrite("/tmp/out.esp", special);
        // Checked alone first, then within the message, so that a failure tells whether the reason
        // or its place is wrong.
        EXPECT_EQ(systemReason(error), reason);
        EXPECT_EQ(userMessage(error), "ÉCHEC DE L'ÉCRITURE DU FICHIER :\r/tmp/out.esp\r" + reason +
                                          "\rLE FICHIER N'A PAS ÉTÉ MODIFIÉ.");
    }
    // With neither a text nor a special file there is no reason to give, and the result is empty.
    EXPECT_EQ(systemReason(Error::cannotWrite("/tmp/out.esp")), "");
}

} // namespace
} // namespace tradorel
