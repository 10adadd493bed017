#include "format/Error.h"

#include <utility>

namespace tradorel {

namespace fs = std::filesystem;

Error::Error(ErrorKind what, fs::path about) : kind(what), file(std::move(about)) {}

Error Error::cannotOpen(fs::path file, std::string reason) {
    Error error(ErrorKind::CannotOpen, std::move(file));
    error.detail = std::move(reason);
    return error;
}

Error Error::cannotOpen(fs::path file, SpecialFile special) {
    Error error(ErrorKind::CannotOpen, std::move(file));
    error.special = special;
    return error;
}

Error Error::cannotWrite(fs::path file, std::string reason) {
    Error error(ErrorKind::CannotWrite, std::move(file));
    error.detail = std::move(reason);
    return error;
}

Error Error::cannotWrite(fs::path file, SpecialFile special) {
    Error error(ErrorKind::CannotWrite, std::move(file));
    error.special = special;
    return error;
}

Error Error::cannotWrite(fs::path file, const Error& why) {
    Error error(ErrorKind::CannotWrite, std::move(file));
    error.detail = why.detail;
    error.special = why.special;
    return error;
}

Error Error::notSynced(fs::path file, std::string reason) {
    Error error(ErrorKind::NotSynced, std::move(file));
    error.detail = std::move(reason);
    return error;
}

Error Error::cannotLock(fs::path database, std::string reason) {
    Error error(ErrorKind::CannotLock, std::move(database));
    error.detail = std::move(reason);
    return error;
}

Error Error::outputInHome(fs::path file) {
    return {ErrorKind::OutputInHome, std::move(file)};
}

Error Error::sourceChanged(fs::path plugin) {
    return {ErrorKind::SourceChanged, std::move(plugin)};
}

namespace {

// `error`, about a file that goes with a saved plugin, which failed as `why` says.
Error companionNotWritten(Error error, const Error& why) {
    error.subject = why.file.string();
    error.detail = why.detail;
    error.special = why.special;
    return error;
}

} // namespace

Error Error::databaseNotWritten(fs::path database, const Error& why) {
    return companionNotWritten(Error(ErrorKind::DatabaseNotWritten, std::move(database)), why);
}

Error Error::memoryNotWritten(fs::path memory, const Error& why) {
    return companionNotWritten(Error(ErrorKind::MemoryNotWritten, std::move(memory)), why);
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

namespace {

// `error`, at `offset` in its file, in the record numbered `record` whose tag reads `tag`.
Error inRecord(Error error, std::int64_t offset, std::int32_t record, std::string tag = {}) {
    error.offset = offset;
    error.record = record;
    error.tag = std::move(tag);
    return error;
}

} // namespace

Error Error::badRecordSize(fs::path file, std::int64_t offset, std::int32_t record,
                           std::string tag) {
    return inRecord(Error(ErrorKind::BadRecordSize, std::move(file)), offset, record,
                    std::move(tag));
}

Error Error::truncatedRecordHeader(fs::path file, std::int64_t offset, std::int32_t record,
                                   std::string tag) {
    return inRecord(Error(ErrorKind::TruncatedRecordHeader, std::move(file)), offset, record,
                    std::move(tag));
}

Error Error::zeroTag(fs::path file, std::int64_t offset, std::int32_t record) {
    return inRecord(Error(ErrorKind::ZeroTag, std::move(file)), offset, record);
}

Error Error::masterFile(fs::path plugin) {
    return {ErrorKind::MasterFile, std::move(plugin)};
}

Error Error::noTextField() {
    return {ErrorKind::NoTextField};
}

Error Error::emptyText() {
    return {ErrorKind::EmptyText};
}

Error Error::controlCharacter(std::int64_t position) {
    Error error(ErrorKind::ControlCharacter);
    error.position = position;
    return error;
}

namespace {

// `error`, a text of `size` bytes refused for passing `limit`.
Error tooLong(Error error, std::string subject, std::int64_t size, std::int64_t limit) {
    error.subject = std::move(subject);
    error.size = size;
    error.limit = limit;
    return error;
}

} // namespace

Error Error::rankTooLong(std::string rankName, std::int64_t limit) {
    const auto size = static_cast<std::int64_t>(rankName.size());
    return tooLong(Error(ErrorKind::RankTooLong), std::move(rankName), size, limit);
}

Error Error::responseTooLong(std::string key, std::int64_t size, std::int64_t limit) {
    return tooLong(Error(ErrorKind::ResponseTooLong), std::move(key), size, limit);
}

Error Error::descriptionTooLong(std::string key, std::int64_t size, std::int64_t limit) {
    return tooLong(Error(ErrorKind::DescriptionTooLong), std::move(key), size, limit);
}

Error Error::fieldOfWrongSize(std::string faction, std::int32_t rank, std::int64_t size) {
    Error error(ErrorKind::FieldOfWrongSize);
    error.subject = std::move(faction);
    error.rank = rank;
    error.size = size;
    return error;
}

Error Error::badScriptText(std::string key, std::int64_t position) {
    Error error(ErrorKind::BadScriptText);
    error.subject = std::move(key);
    error.position = position;
    return error;
}

namespace {

// `error`, a translation of the text keyed `key` that lost or changed `code`.
Error codeRefusal(Error error, std::string key, std::string code) {
    error.subject = std::move(key);
    error.code = std::move(code);
    return error;
}

} // namespace

Error Error::formatCodeMissing(std::string key, std::string code) {
    return codeRefusal(Error(ErrorKind::FormatCodeMissing), std::move(key), std::move(code));
}

Error Error::formatCodeAdded(std::string key, std::string code) {
    return codeRefusal(Error(ErrorKind::FormatCodeAdded), std::move(key), std::move(code));
}

Error Error::formatCodesReordered(std::string key, std::string englishCodes) {
    return codeRefusal(Error(ErrorKind::FormatCodesReordered), std::move(key),
                       std::move(englishCodes));
}

Error Error::textDefineMissing(std::string key, std::string define) {
    return codeRefusal(Error(ErrorKind::TextDefineMissing), std::move(key), std::move(define));
}

Error Error::documentSyntax(fs::path file, std::string said) {
    Error error(ErrorKind::DocumentSyntax, std::move(file));
    error.detail = std::move(said);
    return error;
}

Error Error::notATableOfTexts(fs::path file, std::string where, std::string found) {
    Error error(ErrorKind::NotATableOfTexts, std::move(file));
    error.subject = std::move(where);
    error.detail = std::move(found);
    return error;
}

Error Error::compiledChunk(fs::path file) {
    return {ErrorKind::CompiledChunk, std::move(file)};
}

Error Error::chunkTooLong(fs::path file, std::int64_t instructions) {
    Error error(ErrorKind::ChunkTooLong, std::move(file));
    error.limit = instructions;
    return error;
}

Error Error::chunkTooLarge(fs::path file, std::int64_t bytes) {
    Error error(ErrorKind::ChunkTooLarge, std::move(file));
    error.limit = bytes;
    return error;
}

Error Error::chunkFailed(fs::path file, std::string said) {
    Error error(ErrorKind::ChunkFailed, std::move(file));
    error.detail = std::move(said);
    return error;
}

Error Error::messageSyntax(std::string key, std::string said, std::int64_t position) {
    Error error(ErrorKind::MessageSyntax);
    error.subject = std::move(key);
    error.detail = std::move(said);
    error.position = position;
    return error;
}

Error Error::argumentsChanged(std::string key, std::string englishArguments) {
    Error error(ErrorKind::ArgumentsChanged);
    error.subject = std::move(key);
    error.detail = std::move(englishArguments);
    return error;
}

Error Error::nothingToTranslate(fs::path folder) {
    return {ErrorKind::NothingToTranslate, std::move(folder)};
}

Error Error::masterCycle(fs::path folder, std::string circle) {
    Error error(ErrorKind::MasterCycle, std::move(folder));
    error.subject = std::move(circle);
    return error;
}

Error Error::outputIsModFolder(fs::path output) {
    return {ErrorKind::OutputIsModFolder, std::move(output)};
}

Error Error::outputFolderOfHome(fs::path output) {
    return {ErrorKind::OutputFolderOfHome, std::move(output)};
}

} // namespace tradorel
