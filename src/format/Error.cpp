/*
 * Builds the Error values that the rest of the program returns, with one factory for each kind of
 * failure and overload of it. A factory starts from the constructor, which sets the kind, file and
 * detail, and passes the result through the small helpers of the unnamed namespace, which take an
 * Error by value, fill in further fields and hand it back, so that they can be nested. Nothing is
 * thrown or reported here. The same field can carry different things for different kinds, so code
 * that reads an Error has to look at its kind first.
 */
#include "format/Error.h"

#include <utility>

namespace tradorel {

namespace fs = std::filesystem;

// Must stay usable without `explicit`: the factories return braced lists and pass them to the
// helpers as Error arguments.
Error::Error(ErrorKind what, fs::path about, std::string said)
    : kind(what), file(std::move(about)), detail(std::move(said)) {}

namespace {

// `error`, for a file whose name something else than a regular file holds.
Error heldBy(Error error, SpecialFile special) {
    error.special = special;
    return error;
}

// `error`, about a file that goes with a saved plugin, which failed as `why` says.
Error companionNotWritten(Error error, const Error& why) {
    // `file` stays the companion's own path, while `subject` receives the path `why` was about,
    // which may be another one. The kind of `why` is not kept.
    error.subject = why.file.string();
    return heldBy(std::move(error), why.special);
}

// `error`, at `offset` in its file, in the record numbered `record` whose tag reads `tag`.
Error inRecord(Error error, std::int64_t offset, std::int32_t record, std::string tag = {}) {
    // An omitted `tag` leaves the field an empty string, as zeroTag does.
    error.offset = offset;
    error.record = record;
    error.tag = std::move(tag);
    return error;
}

// `error`, about the text keyed (or named) `subject`, a text of `size` bytes where `limit` are
// allowed.
Error aboutText(Error error, std::string subject, std::int64_t size = -1, std::int64_t limit = -1) {
    // Writes `size` and `limit` on every call, with -1 for a value not given, so a factory that
    // sets either of them by hand has to do so after this call.
    error.subject = std::move(subject);
    error.size = size;
    error.limit = limit;
    return error;
}

// `error`, a translation of the text keyed `key` that lost or changed `code`.
Error aboutCode(Error error, std::string key, std::string code) {
    // The order with aboutText does not matter, as that helper leaves `code` alone.
    error.code = std::move(code);
    return aboutText(std::move(error), std::move(key));
}

// `error`, at `position` in its text.
Error at(Error error, std::int64_t position) {
    error.position = position;
    return error;
}

} // namespace

Error Error::cannotOpen(fs::path file, std::string reason) {
    return {ErrorKind::CannotOpen, std::move(file), std::move(reason)};
}

Error Error::cannotOpen(fs::path file, SpecialFile special) {
    // `detail` stays empty here: `special` says what holds the name, where the overload above
    // carries the system's words.
    return heldBy({ErrorKind::CannotOpen, std::move(file)}, special);
}

Error Error::cannotWrite(fs::path file, std::string reason) {
    return {ErrorKind::CannotWrite, std::move(file), std::move(reason)};
}

Error Error::cannotWrite(fs::path file, SpecialFile special) {
    return heldBy({ErrorKind::CannotWrite, std::move(file)}, special);
}

Error Error::cannotWrite(fs::path file, const Error& why) {
    // Moves a failure over to another file: the detail and the special kind of `why` are kept, its
    // path and its kind are dropped.
    return heldBy({ErrorKind::CannotWrite, std::move(file), why.detail}, why.special);
}

Error Error::notSynced(fs::path file, std::string reason) {
    // A kind apart from CannotWrite because writeFileAtomically returns it when the new file
    // already stands in the target's place; a caller must not take it to mean that the old content
    // is still there.
    return {ErrorKind::NotSynced, std::move(file), std::move(reason)};
}

Error Error::cannotLock(fs::path database, std::string reason) {
    return {ErrorKind::CannotLock, std::move(database), std::move(reason)};
}

Error Error::outputInHome(fs::path file) {
    return {ErrorKind::OutputInHome, std::move(file)};
}

Error Error::sourceChanged(fs::path plugin) {
    return {ErrorKind::SourceChanged, std::move(plugin)};
}

Error Error::databaseNotWritten(fs::path database, const Error& why) {
    // The detail is copied from `why` here, and companionNotWritten adds its path and special
    // kind, so the first cause survives under the new kind.
    return companionNotWritten({ErrorKind::DatabaseNotWritten, std::move(database), why.detail},
                               why);
}

Error Error::memoryNotWritten(fs::path memory, const Error& why) {
    return companionNotWritten({ErrorKind::MemoryNotWritten, std::move(memory), why.detail}, why);
}

Error Error::fileTooShort(fs::path file) {
    return {ErrorKind::FileTooShort, std::move(file)};
}

Error Error::notAPlugin(fs::path file) {
    return {ErrorKind::NotAPlugin, std::move(file)};
}

Error Error::headerTooShort(fs::path file) {
    return {ErrorKind::HeaderTooShort, std::move(file)};
}

Error Error::badRecordSize(fs::path file, std::int64_t offset, std::int32_t record,
                           std::string tag) {
    // `offset` is a place in the file, unlike the `position` set by at(), which is a place within
    // one text.
    return inRecord({ErrorKind::BadRecordSize, std::move(file)}, offset, record, std::move(tag));
}

Error Error::truncatedRecordHeader(fs::path file, std::int64_t offset, std::int32_t record,
                                   std::string tag) {
    return inRecord({ErrorKind::TruncatedRecordHeader, std::move(file)}, offset, record,
                    std::move(tag));
}

Error Error::zeroTag(fs::path file, std::int64_t offset, std::int32_t record) {
    return inRecord({ErrorKind::ZeroTag, std::move(file)}, offset, record);
}

Error Error::masterFile(fs::path plugin) {
    return {ErrorKind::MasterFile, std::move(plugin)};
}

Error Error::noTextField() {
    // No path is given, so `file` stays empty; the same goes for the other kinds below that
    // concern a text rather than a file.
    return {ErrorKind::NoTextField};
}

Error Error::emptyText() {
    return {ErrorKind::EmptyText};
}

Error Error::controlCharacter(std::int64_t position) {
    return at({ErrorKind::ControlCharacter}, position);
}

Error Error::rankTooLong(std::string rankName, std::int64_t limit) {
    // Measured before the call below, because function arguments are evaluated in no fixed order
    // and the move could empty `rankName` first. The size is in bytes: a name of 40 bytes with a
    // limit of 31 gives size 40 and limit 31.
    const auto size = static_cast<std::int64_t>(rankName.size());
    return aboutText({ErrorKind::RankTooLong}, std::move(rankName), size, limit);
}

Error Error::responseTooLong(std::string key, std::int64_t size, std::int64_t limit) {
    return aboutText({ErrorKind::ResponseTooLong}, std::move(key), size, limit);
}

Error Error::descriptionTooLong(std::string key, std::int64_t size, std::int64_t limit) {
    return aboutText({ErrorKind::DescriptionTooLong}, std::move(key), size, limit);
}

Error Error::fieldOfWrongSize(std::string faction, std::int32_t rank, std::int64_t size) {
    // No limit is passed, so `limit` becomes -1; the rank has no helper and is set directly.
    Error error = aboutText({ErrorKind::FieldOfWrongSize}, std::move(faction), size);
    error.rank = rank;
    return error;
}

Error Error::badScriptText(std::string key, std::int64_t position) {
    return at(aboutText({ErrorKind::BadScriptText}, std::move(key)), position);
}

Error Error::formatCodeMissing(std::string key, std::string code) {
    return aboutCode({ErrorKind::FormatCodeMissing}, std::move(key), std::move(code));
}

Error Error::formatCodeAdded(std::string key, std::string code) {
    return aboutCode({ErrorKind::FormatCodeAdded}, std::move(key), std::move(code));
}

Error Error::formatCodesReordered(std::string key, std::string englishCodes) {
    // `code` holds the whole run of English codes here, not a single one as in the two factories
    // above.
    return aboutCode({ErrorKind::FormatCodesReordered}, std::move(key), std::move(englishCodes));
}

Error Error::textDefineMissing(std::string key, std::string define) {
    return aboutCode({ErrorKind::TextDefineMissing}, std::move(key), std::move(define));
}

Error Error::documentSyntax(fs::path file, std::string said) {
    return {ErrorKind::DocumentSyntax, std::move(file), std::move(said)};
}

Error Error::notATableOfTexts(fs::path file, std::string where, std::string found) {
    // `subject` says where in the document the value stands, and `detail` what was found there.
    return aboutText({ErrorKind::NotATableOfTexts, std::move(file), std::move(found)},
                     std::move(where));
}

Error Error::compiledChunk(fs::path file) {
    return {ErrorKind::CompiledChunk, std::move(file)};
}

Error Error::chunkTooLong(fs::path file, std::int64_t instructions) {
    Error error(ErrorKind::ChunkTooLong, std::move(file));
    // `limit` counts instructions here and bytes in chunkTooLarge, so the kind decides the unit.
    // Neither factory sets `size`.
    error.limit = instructions;
    return error;
}

Error Error::chunkTooLarge(fs::path file, std::int64_t bytes) {
    Error error(ErrorKind::ChunkTooLarge, std::move(file));
    error.limit = bytes;
    return error;
}

Error Error::chunkFailed(fs::path file, std::string said) {
    return {ErrorKind::ChunkFailed, std::move(file), std::move(said)};
}

Error Error::messageSyntax(std::string key, std::string said, std::int64_t position) {
    // The empty braces stand for the path, so that `said` lands in `detail`, the third argument of
    // the constructor.
    return at(aboutText({ErrorKind::MessageSyntax, {}, std::move(said)}, std::move(key)), position);
}

Error Error::argumentsChanged(std::string key, std::string englishArguments) {
    // The English arguments go into `detail`, whereas formatCodesReordered puts its English codes
    // into `code`.
    return aboutText({ErrorKind::ArgumentsChanged, {}, std::move(englishArguments)},
                     std::move(key));
}

Error Error::nothingToTranslate(fs::path folder) {
    return {ErrorKind::NothingToTranslate, std::move(folder)};
}

Error Error::masterCycle(fs::path folder, std::string circle) {
    // The circle of masters travels in `subject` as text already put together by the caller;
    // `file` is the folder.
    return aboutText({ErrorKind::MasterCycle, std::move(folder)}, std::move(circle));
}

Error Error::outputIsModFolder(fs::path output) {
    return {ErrorKind::OutputIsModFolder, std::move(output)};
}

Error Error::outputFolderOfHome(fs::path output) {
    return {ErrorKind::OutputFolderOfHome, std::move(output)};
}

} // namespace tradorel
