#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tradorel {

// What went wrong at the core's edge. The text the user reads is made from it by
// userMessage(), in one place.
enum class ErrorKind {
    CannotOpen,            // missing, unreadable, or not a regular file
    FileTooShort,          // fewer bytes than a record header
    NotAPlugin,            // the first record is not a header record
    HeaderTooShort,        // the header record cannot hold the file type and record count
    BadRecordSize,         // a record's data size is negative or runs past the end
    TruncatedRecordHeader, // a few stray bytes after the last record
    ZeroTag,               // zero bytes where a record should start, with data after them
    CannotWrite,           // the output could not be written or put in place
    OutputInHome,          // the output is one of the files of the home in use
    SourceChanged,         // the plugin's file changed on disk while it was being saved from
    DatabaseNotWritten,    // the plugin was saved, its external database could not be written
                           // (`subject` the file that failed: the database, its copy, its lock)
    NotSynced,             // the file took the target's place, but its sync or its last close
                           // failed: it may not survive a power cut
    CannotLock,            // the lock on the external database could not be taken
    MemoryNotWritten,      // the plugin was saved, its memory of texts could not be written
    MasterFile,            // the function is not available for a master file
    NoTextField,           // a text to store has no field in its record
    RankTooLong,           // a rank name longer than its fixed field (`subject`, `limit`)
    ResponseTooLong,       // a text longer than the game shows (`subject` its key, `size`, `limit`)
    FieldOfWrongSize,      // a fixed field of another size (`subject` the faction, `index`, `size`)
    EmptyText,             // a translation that would leave a text empty
    ControlCharacter,      // a translation holding a control character (at `index`, from 1)
    DescriptionTooLong,    // a description longer than its field holds (`size`, `limit`)
    BadScriptText,         // a script text holding a byte its quotes cannot (`subject` its key,
                           // `index` the byte's position)
    // The files of texts that are no plugin (translation/TextDocument.h), whose `subject` is a
    // key or a path of keys in UTF-8.
    DocumentSyntax,       // the file does not parse (`detail`: what the parser said)
    NotATableOfTexts,     // it holds something else than texts by key (`subject`: where, or empty
                          // for the whole; `detail`: what stands there)
    CompiledChunk,        // a precompiled Lua chunk, refused unread
    ChunkTooLong,         // the chunk ran past its bound of instructions (`limit`)
    ChunkTooLarge,        // the chunk asked for more memory than its bound (`limit`, in bytes)
    ChunkFailed,          // the chunk stopped on an error (`detail`: what Lua said)
    MessageSyntax,        // a text that is no message of ICU's MessageFormat (`subject` its key,
                          // `detail` ICU's error, `offset` where in the text, from 0)
    ArgumentsChanged,     // a translation without the arguments or placeholders of its English
                          // text (`subject` its key, `detail` the English one's, space-separated)
    FormatCodeMissing,    // a translation without a format code of its English (`subject` its
                          // key, `code` the code)
    FormatCodeAdded,      // a translation with a format code its English lacks (`code`)
    FormatCodesReordered, // a translation with its English's format codes in another order
                          // (`code` the English's, in order)
    TextDefineMissing,    // a translation without a text define of its English (`code`)
    NothingToTranslate,   // a mod's folder holds no file to translate
    MasterCycle,          // the plugins of a mod's folder name each other as masters in a
                          // circle (`subject`: the names in order, " -> " between them)
    OutputIsModFolder,    // a mod's output folder is its folder, or inside it
    OutputFolderOfHome,   // a mod's output folder is a folder of the home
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

struct Error {
    ErrorKind kind;
    std::filesystem::path file;
    std::int64_t offset = -1; // byte offset in the file, when it matters
    std::int32_t record = -1; // record number, when it matters
    std::string tag;          // record tag as read (zero bytes kept), when it matters
    std::string detail;       // what the system said, when it said anything
    std::string subject;      // the name or key a refused text is about, Windows-1252
    std::int32_t index = -1;  // the position of that text in its record, when it matters
    std::int64_t size = -1;   // a size found, when it matters
    std::int64_t limit = -1;  // the most that is allowed, when it matters
    SpecialFile special = SpecialFile::None; // what holds the file's name instead of a file
    std::string code; // the format code or text define a refused translation is about
};

} // namespace tradorel
