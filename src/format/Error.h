#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tradorel {

// What went wrong at the core's edge. The text the user reads is made from it by
// userMessage(), in one place. Each kind is made by the function of Error named after it, which
// fills the fields that kind holds (said beside each kind) and leaves the others unset.
enum class ErrorKind {
    // A file or a folder (`file`). `detail`, or `special`: why the system refused it.
    CannotOpen,         // missing, unreadable, or not a regular file
    CannotWrite,        // the output could not be written or put in place
    NotSynced,          // the file took the target's place, but its sync or its last close
                        // failed: it may not survive a power cut
    CannotLock,         // the lock on the external database could not be taken
    OutputInHome,       // the output is one of the files of the home in use
    SourceChanged,      // the plugin's file changed on disk while it was being saved from
    DatabaseNotWritten, // the plugin was saved, its external database could not be written
                        // (`subject` the file that failed: the database, its copy, its lock)
    MemoryNotWritten,   // the plugin was saved, its memory of texts could not be written
                        // (`subject` the file that failed)
    // A plugin that cannot be read (`file`).
    FileTooShort,          // fewer bytes than a record header
    NotAPlugin,            // the first record is not a header record
    HeaderTooShort,        // the header record cannot hold the file type and record count
    BadRecordSize,         // a record's data size is negative or runs past the end (`offset`,
                           // `record`, `tag`)
    TruncatedRecordHeader, // a few stray bytes after the last record (`offset`, `record`, `tag`)
    ZeroTag, // zero bytes where a record should start, with data after them (`offset`, `record`)
    // A change to the loaded plugin that is refused.
    MasterFile,         // the function is not available for a master file (`file`)
    NoTextField,        // a text to store has no field in its record
    EmptyText,          // a translation that would leave a text empty
    ControlCharacter,   // a translation holding a control character (at `position`)
    RankTooLong,        // a rank name (`subject`) longer than its fixed field (`size`, `limit`)
    ResponseTooLong,    // a text longer than the game shows (`subject` its key, `size`, `limit`)
    DescriptionTooLong, // a description longer than its field holds (`subject` its key,
                        // `size`, `limit`)
    FieldOfWrongSize,   // a rank's fixed field of another size (`subject` the faction, `rank`,
                        // `size`)
    BadScriptText,      // a script text holding a byte its quotes cannot (`subject` its key,
                        // `position` the byte's)
    // A translation without the codes of its English text (`subject` its key).
    FormatCodeMissing,    // a format code of the English is missing (`code`)
    FormatCodeAdded,      // a format code the English lacks (`code`)
    FormatCodesReordered, // the English's format codes in another order (`code` the English's,
                          // in order)
    TextDefineMissing,    // a text define of the English is missing (`code`)
    // The files of texts that are no plugin (translation/TextDocument.h), whose `subject` is a
    // key or a path of keys in UTF-8.
    DocumentSyntax,   // the file does not parse (`file`; `detail`: what the parser said)
    NotATableOfTexts, // it holds something else than texts by key (`file`; `subject`: where, or
                      // empty for the whole; `detail`: what stands there, as its reader names it)
    CompiledChunk,    // a precompiled Lua chunk, refused unread (`file`)
    ChunkTooLong,     // the chunk ran past its bound of instructions (`file`, `limit`)
    ChunkTooLarge,    // the chunk asked for more memory than its bound (`file`, `limit` in bytes)
    ChunkFailed,      // the chunk stopped on an error (`file`; `detail`: what Lua said)
    MessageSyntax,    // a text that is no message of ICU's MessageFormat (`subject` its key,
                      // `detail` ICU's error, `position` where in the text)
    ArgumentsChanged, // a translation without the arguments or placeholders of its English
                      // text (`subject` its key, `detail` the English one's, space-separated)
    // A mod's folder (`file`).
    NothingToTranslate, // it holds no file to translate
    MasterCycle,        // its plugins name each other as masters in a circle (`subject`: the
                        // names in order, " -> " between them)
    OutputIsModFolder,  // a mod's output folder (`file`) is its folder, or inside it
    OutputFolderOfHome, // a mod's output folder (`file`) is a folder of the home
};

// What holds a file's name when it is no regular file.
enum class SpecialFile : std::uint8_t {
    None, // a regular file, or nothing is known
    Folder,
    Pipe, // a named pipe (FIFO)
    Socket,
    Device, // a character or block device
    Other,
};

// What went wrong, made only by the function named after its kind (its constructor is private).
// Positions and ranks count from 0, as records and offsets do: the catalogue adds 1 where its
// message counts from 1.
struct Error {
    ErrorKind kind;
    std::filesystem::path file; // the file or folder it is about, when it is about one
    std::int64_t offset = -1;   // a byte offset in the file
    std::int32_t record = -1;   // a record's number in the plugin
    std::string tag;            // that record's tag as read (zero bytes kept)
    std::string detail;         // what the system, a parser or Lua said; what a file holds
    SpecialFile special = SpecialFile::None; // what holds the file's name instead of a file
    // The key, name or names a refused text is about (Windows-1252 for a plugin's, UTF-8 for a
    // file of texts'), or the file that failed for a file that goes with a saved plugin.
    std::string subject;
    std::int32_t rank = -1;     // a faction's rank
    std::int64_t position = -1; // a byte's position in a refused text
    std::int64_t size = -1;     // a size found
    std::int64_t limit = -1;    // the most that is allowed
    std::string code;           // the format code or text define a refused translation is about

    // A file or a folder the system refused, `reason` what it said (strerror's English text),
    // or `special` what holds its name instead of a regular file.
    static Error cannotOpen(std::filesystem::path file, std::string reason = {});
    static Error cannotOpen(std::filesystem::path file, SpecialFile special);
    static Error cannotWrite(std::filesystem::path file, std::string reason = {});
    static Error cannotWrite(std::filesystem::path file, SpecialFile special);
    // `file` for the reason the system gave of another one's failure (`why`).
    static Error cannotWrite(std::filesystem::path file, const Error& why);
    static Error notSynced(std::filesystem::path file, std::string reason);
    static Error cannotLock(std::filesystem::path database, std::string reason);
    static Error outputInHome(std::filesystem::path file);
    static Error sourceChanged(std::filesystem::path plugin);
    // The plugin was saved, but a file that goes with it was not: `why` the failure of the file
    // that failed, the database (or memory) itself or one of its companions.
    static Error databaseNotWritten(std::filesystem::path database, const Error& why);
    static Error memoryNotWritten(std::filesystem::path memory, const Error& why);

    // A plugin that cannot be read.
    static Error fileTooShort(std::filesystem::path file);
    static Error notAPlugin(std::filesystem::path file);
    static Error headerTooShort(std::filesystem::path file);
    static Error badRecordSize(std::filesystem::path file, std::int64_t offset, std::int32_t record,
                               std::string tag);
    static Error truncatedRecordHeader(std::filesystem::path file, std::int64_t offset,
                                       std::int32_t record, std::string tag);
    static Error zeroTag(std::filesystem::path file, std::int64_t offset, std::int32_t record);

    // A change to the loaded plugin that is refused.
    static Error masterFile(std::filesystem::path plugin);
    static Error noTextField();
    static Error emptyText();
    static Error controlCharacter(std::int64_t position);
    static Error rankTooLong(std::string rankName, std::int64_t limit);
    static Error responseTooLong(std::string key, std::int64_t size, std::int64_t limit);
    static Error descriptionTooLong(std::string key, std::int64_t size, std::int64_t limit);
    static Error fieldOfWrongSize(std::string faction, std::int32_t rank, std::int64_t size);
    static Error badScriptText(std::string key, std::int64_t position);
    static Error formatCodeMissing(std::string key, std::string code);
    static Error formatCodeAdded(std::string key, std::string code);
    static Error formatCodesReordered(std::string key, std::string englishCodes);
    static Error textDefineMissing(std::string key, std::string define);

    // A file of texts that is no plugin, and its refused translations.
    static Error documentSyntax(std::filesystem::path file, std::string said);
    static Error notATableOfTexts(std::filesystem::path file, std::string where, std::string found);
    static Error compiledChunk(std::filesystem::path file);
    static Error chunkTooLong(std::filesystem::path file, std::int64_t instructions);
    static Error chunkTooLarge(std::filesystem::path file, std::int64_t bytes);
    static Error chunkFailed(std::filesystem::path file, std::string said);
    static Error messageSyntax(std::string key, std::string said, std::int64_t position);
    static Error argumentsChanged(std::string key, std::string englishArguments);

    // A mod's folder and its output folder.
    static Error nothingToTranslate(std::filesystem::path folder);
    static Error masterCycle(std::filesystem::path folder, std::string circle);
    static Error outputIsModFolder(std::filesystem::path output);
    static Error outputFolderOfHome(std::filesystem::path output);

  private:
    Error(ErrorKind what, std::filesystem::path about = {}, std::string said = {});
};

} // namespace tradorel
