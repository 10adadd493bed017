#pragma once

#include "format/WholeFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// A four-byte tag as one integer (its bytes little-endian, missing ones zero), so that tags
// compare as numbers: tagCode("GMST") equals the code of a record whose first bytes are GMST.
constexpr std::uint32_t tagCode(std::string_view tag) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < tag.size() && i < 4; ++i) {
        code |= static_cast<std::uint32_t>(static_cast<unsigned char>(tag[i])) << (8 * i);
    }
    return code;
}

// The loaded plugin in memory: the file's bytes read once into one buffer, and one record per
// entry, in file order, each seen as the whole record (header included) byte for byte. Record 0
// is the header record. Records are copy-on-write: a record's first change copies it out of the
// buffer into bytes it owns, so the buffer is never written; the records that never change stay
// views into it, and the save writes runs of them straight from it. Records change only through the
// record access primitives, which keep every size field right.
class RecordStore {
  public:
    bool isMaster = false;
    // The record count the header gave when the plugin was read, before the split set it to
    // the records found.
    std::int32_t declaredRecordCount = 0;

    RecordStore() = default;

    // Takes the `size` bytes at `bytes` as the buffer the records of appendView are read from.
    // `fileDescriptor`, unless -1: the buffer is a read-only mapping (mmap) of the file open
    // there (which `bytes` keeps open), whose pages can be released and faulted in again from
    // the file (see passRecord), and whose bytes the save can copy in the kernel from this file
    // to the new one (copy_file_range, see writeRuns).
    // `source`: the mapped file as it was when mapped.
    void adoptBuffer(std::shared_ptr<const char[]> bytes, std::size_t size, int fileDescriptor = -1,
                     const FileIdentity& source = {});
    // A record that is the `size` bytes of the buffer from `offset`, its tag code `tag`.
    void appendView(std::int64_t offset, std::int32_t size, std::uint32_t tag);
    // Room for `count` records.
    void reserve(std::size_t count) { slots_.reserve(count); }
    // No room beyond the records there are.
    void shrinkToFit() { slots_.shrink_to_fit(); }
    // A record that owns its bytes (not a view into the buffer).
    void appendRecord(std::string bytes);

    // Record number of the last record; -1 when the store is empty.
    std::int32_t lastRecordNumber() const { return static_cast<std::int32_t>(slots_.size()) - 1; }
    std::size_t recordCount() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    std::int32_t recordSize(std::int32_t record) const {
        return static_cast<std::int32_t>(block(record).size());
    }

    // The bytes of a record, valid until the record next changes.
    // Where the record lies in the buffer it was read into: its offset in the plugin's file.
    std::int64_t bufferOffset(std::int32_t record) const { return slot(record).offset; }

    std::string_view block(std::int32_t record) const {
        const Slot& s = slot(record);
        if (s.owned) {
            return *s.owned;
        }
        return {buffer_.get() + s.offset, static_cast<std::size_t>(s.length)};
    }
    // The record's own bytes, to change in place (copy-on-write: copied from the buffer the
    // first time).
    // The reference stays valid while the store lives, whatever happens to other records.
    // Changing a record touches nothing of the others': walks on several threads may each
    // change the records of their own share.
    std::string& mutableBlock(std::int32_t record);
    // Replaces `length` bytes of the record from `offset` (both inside it) by `bytes`. A record
    // still in the buffer is copied out of it at once at its new size, and a record that grows
    // gets room for its new size only.
    void replaceBytes(std::int32_t record, std::size_t offset, std::size_t length,
                      std::string_view bytes);
    // Replaces the whole record.
    void setBlock(std::int32_t record, std::string bytes) {
        mutableBlock(record) = std::move(bytes);
    }

    // The record's tag code (its first four bytes, see tagCode), kept
    // from the split while the record is the buffer's bytes.
    std::uint32_t tagCode(std::int32_t record) const {
        const Slot& s = slot(record);
        return s.owned ? tradorel::tagCode(*s.owned) : s.tag;
    }

    // A walk over the records in file order has come to `record`. A buffer mapped from a file
    // releases its pages wholly before the record (madvise MADV_DONTNEED), two megabytes (one
    // huge page) at a time, so that a walk never holds the whole file resident: what is read
    // again is faulted back in from the file. When the walk reads the record (`read`), the pages
    // of the rest of the record's two megabytes are prefaulted in one call (MADV_POPULATE_READ)
    // rather than faulted in one by one: a walk that passes over records it has no use for
    // (landscape, say) does not bring their pages in. A walk that starts again from an earlier
    // record starts releasing from there. Nothing for a buffer that is not mapped.
    void passRecord(std::int32_t record) const { passRecord(record, walk_); }

    // Where one walk over a share of the records stands in a mapped buffer: the offset below
    // which it released the pages, and the one up to which it prefaulted them. Walks on several
    // threads each keep their own.
    struct WalkPosition {
        std::int64_t released = 0;
        std::int64_t readAhead = 0;
    };
    // A walk that starts at `record`: it releases nothing before the record's two megabytes.
    WalkPosition walkFrom(std::int32_t record) const;
    // passRecord for a walk of its own.
    void passRecord(std::int32_t record, WalkPosition& walk, bool read = true) const {
        if (isMapped()) {
            releaseBefore(slot(record).offset, walk);
            if (read) {
                readAhead(slot(record).offset, walk);
            }
        }
    }

    // True while the record is still the buffer's bytes.
    bool unchanged(std::int32_t record) const { return !slot(record).owned; }
    // The bytes record r held when the plugin was read, whatever changed since; empty for a
    // record that was not read from the buffer (appendRecord).
    std::string_view loadedBlock(std::int32_t record) const {
        const Slot& s = slot(record);
        return buffer_
                   ? std::string_view(buffer_.get() + s.offset, static_cast<std::size_t>(s.length))
                   : std::string_view{};
    }

    // Every record's bytes, copied.
    std::vector<std::string> copyBlocks() const;

    // Calls `write(bytes, fileOffset)` for the records in order, as few times as it can: records
    // still in the buffer that follow each other there go out as one run (of a few megabytes at
    // most when the buffer is mapped from a file). `fileOffset` is where a run of a mapped
    // buffer starts in the file open at fileDescriptor(), and -1 for any other bytes.
    // `done(record)` follows each record.
    template <typename Write, typename Done> void writeRuns(Write&& write, Done&& done) const {
        writeRuns(0, lastRecordNumber(), write, done);
    }
    // The same for records first..last; the records before them were written by the calls
    // before (on the same thread), in order.
    template <typename Write, typename Done>
    void writeRuns(std::int32_t first, std::int32_t last, Write&& write, Done&& done) const {
        std::string_view run;
        std::int32_t runStart = first; // the run's first record
        const auto flushRun = [&] {
            if (!run.empty()) {
                write(run, isMapped() ? slot(runStart).offset : std::int64_t{-1});
                run = {};
            }
        };
        for (std::int32_t record = first; record <= last; ++record) {
            const std::string_view bytes = block(record);
            if (!unchanged(record)) {
                flushRun();
                write(bytes, std::int64_t{-1});
            } else if (!run.empty() && run.data() + run.size() == bytes.data()) {
                run = std::string_view(run.data(), run.size() + bytes.size());
                if (isMapped() && run.size() >= kLongestMappedRun) {
                    flushRun(); // its pages can go back once written
                }
            } else {
                flushRun();
                run = bytes;
                runStart = record;
            }
            done(record);
            // The run not written yet keeps its pages; the pages ahead are not prefaulted, since
            // a run copied with copy_file_range never reads them through the mapping.
            if (isMapped()) {
                releaseBefore(slot(run.empty() ? record : runStart).offset, walk_);
            }
        }
        flushRun();
    }

    // The file a mapped buffer is read from (see adoptBuffer), -1 for a buffer not mapped.
    int fileDescriptor() const { return fileDescriptor_; }

    // False when the buffer is a mapping of a file that changed since it was mapped, or that
    // `path` no longer names: what was read from it, or is copied from it, may not be what the
    // records were. True for a buffer not mapped.
    bool isSourceUnchanged(const std::filesystem::path& path) const {
        return !isMapped() || isStillSameFile(fileDescriptor_, path, source_);
    }

  private:
    static constexpr std::size_t kLongestMappedRun = std::size_t{4} << 20;

    struct Slot {
        std::int64_t offset = 0; // in the buffer
        std::int32_t length = 0;
        std::uint32_t tag = 0;
        std::unique_ptr<std::string> owned; // the record's copy once it changed (copy-on-write)

        Slot(std::int64_t at, std::int32_t size, std::uint32_t code,
             std::unique_ptr<std::string> bytes)
            : offset(at), length(size), tag(code), owned(std::move(bytes)) {}
        // A copy of the store changes apart from it: it copies the records' own bytes.
        Slot(const Slot& other)
            : Slot(other.offset, other.length, other.tag,
                   other.owned ? std::make_unique<std::string>(*other.owned) : nullptr) {}
        Slot(Slot&&) noexcept = default;
        Slot& operator=(const Slot& other) { return *this = Slot(other); }
        Slot& operator=(Slot&&) noexcept = default;
        ~Slot() = default;
    };

    const Slot& slot(std::int32_t record) const { return slots_[static_cast<std::size_t>(record)]; }

    bool isMapped() const { return fileDescriptor_ >= 0; }
    void releaseBefore(std::int64_t offset, WalkPosition& walk) const;
    void readAhead(std::int64_t offset, WalkPosition& walk) const;

    std::shared_ptr<const char[]> buffer_;
    std::int64_t bufferSize_ = 0;
    int fileDescriptor_ = -1;
    FileIdentity source_;
    mutable WalkPosition walk_; // of the walks on the calling thread
    std::vector<Slot> slots_;
};

} // namespace tradorel
