/*
 * Checks what an Error holds and how userMessage() words it. The named functions such as
 * Error::rankTooLong() each fill the fields of one kind, and the message is made from those fields
 * later, so a field filled by mistake or left out would show up in the wording. One test reads the
 * messages, the other the fields, including those of an error built from another error.
 */
#include "catalogue/Messages.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// An error holds positions and ranks from 0; its message counts them from 1, but for the
// position ICU gives in a message, told as ICU counts it.
TEST(ErrorMessageTest, PositionsAndRanksFromZeroAreToldFromOne) {
    // Position 4 is told as 5, script character 0 as 1 and rank 2 as 3, while ICU's 7 stays 7. The
    // record number 3 and file position 120 of the damaged file are also told as they are.
    const std::pair<Error, std::string> cases[] = {
        {Error::controlCharacter(4),
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 5 DU TEXTE."},
        {Error::badScriptText("Script#1", 0), "TEXTE DE SCRIPT Script#1 : CARACTÈRE 1 REFUSÉ."},
        {Error::fieldOfWrongSize("Mages", 2, 31),
         "RANG 3 DE LA FACTION Mages : CHAMP RNAM DE 31 OCTETS AU LIEU DE 32, LAISSE TEL QUEL."},
        {Error::messageSyntax("GullRock/hello", "U_PATTERN_SYNTAX_ERROR", 7),
         "TEXTE GullRock/hello : CE N'EST PAS UN MESSAGE ICU VALIDE (U_PATTERN_SYNTAX_ERROR, "
         "POSITION 7)."},
        {Error::zeroTag("/tmp/a.esp", 120, 3),
         "FICHIER ENDOMMAGÉ, OCTETS NULS À LA PLACE D'UN ENREGISTREMENT :\r/tmp/a.esp\r"
         "ENREGISTREMENT 3\rPOSITION 120"},
    };
    for (const auto& [error, message] : cases) {
        // Only the start is compared, so a message may go on with more text after it.
        EXPECT_TRUE(userMessage(error).starts_with(message)) << userMessage(error);
    }
}

// Each kind holds what its function was given and nothing else.
TEST(ErrorMessageTest, ANamedErrorFillsTheFieldsOfItsKindAlone) {
    const Error rank = Error::rankTooLong("Grand Archimage", 12);
    EXPECT_EQ(rank.kind, ErrorKind::RankTooLong);
    EXPECT_EQ(rank.subject, "Grand Archimage");
    // The size is counted from the name itself: "Grand Archimage" has 15 bytes. Rank and position
    // keep -1, the value for "not given", since 0 is a real rank.
    EXPECT_EQ(rank.size, 15);
    EXPECT_EQ(rank.limit, 12);
    EXPECT_EQ(rank.rank, -1);
    EXPECT_EQ(rank.position, -1);
    EXPECT_TRUE(rank.file.empty());

    const Error failed = Error::cannotWrite("/tmp/out.esp", SpecialFile::Pipe);
    // The outer error keeps its own file, and takes the file of the inner one as its subject along
    // with what stands in its place.
    const Error database = Error::databaseNotWritten("/home/Extradata.dat", failed);
    EXPECT_EQ(database.kind, ErrorKind::DatabaseNotWritten);
    EXPECT_EQ(database.file, "/home/Extradata.dat");
    EXPECT_EQ(database.subject, "/tmp/out.esp");
    EXPECT_EQ(database.special, SpecialFile::Pipe);
    // Wrapped once more, the error still says it is a pipe, but the subject is not carried along.
    const Error copied = Error::cannotWrite("/home/Extradata.dat", database);
    EXPECT_EQ(copied.kind, ErrorKind::CannotWrite);
    EXPECT_EQ(copied.special, SpecialFile::Pipe);
    EXPECT_TRUE(copied.subject.empty());

    // The length 4 is needed: built from the literal alone, the string would end at the null byte,
    // as "BO".
    const Error record = Error::badRecordSize("/tmp/a.esp", 16, 1, std::string("BO\0K", 4));
    EXPECT_EQ(record.offset, 16);
    EXPECT_EQ(record.record, 1);
    EXPECT_EQ(record.tag, std::string("BO\0K", 4));
    EXPECT_TRUE(record.detail.empty());
}

} // namespace
} // namespace tradorel
