#include "translation/LuaTableFile.h"

#include <algorithm>
#include <cstdlib>
#include <lua.hpp>
#include <utility>

namespace tradorel {
namespace {

// The deepest nesting of tables read: a table that holds itself is refused there.
constexpr int kDeepestTable = 32;
// The instructions between two looks at the bound.
constexpr int kInstructionsPerCheck = 1000;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the sandbox's allocator and hook share with the reader.
struct Sandbox {
    std::size_t used = 0;
    std::size_t memoryLimit = 0;
    std::int64_t checksLeft = 0;
    bool memoryExceeded = false;
    bool timeExceeded = false;
};

void* boundedAllocation(void* data, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& sandbox = *static_cast<Sandbox*>(data);
    if (newSize == 0) {
        std::free(block);
        sandbox.used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > sandbox.memoryLimit - sandbox.used) {
        sandbox.memoryExceeded = true;
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (moved != nullptr) {
        sandbox.used = sandbox.used - oldSize + newSize;
    }
    return moved;
}

Sandbox& sandboxOf(lua_State* lua) {
    void* data = nullptr;
    lua_getallocf(lua, &data);
    return *static_cast<Sandbox*>(data);
}

void countInstructions(lua_State* lua, lua_Debug*) {
    Sandbox& sandbox = sandboxOf(lua);
    if (--sandbox.checksLeft < 0) {
        sandbox.timeExceeded = true;
        luaL_error(lua, "instruction bound reached");
    }
}

// The chunk's text, its name and where the table's texts go, for the protected call.
struct Reading {
    std::string_view text;
    std::string chunkName;
    std::vector<DocumentEntry>* entries;
    // Where a value is refused, and what stands there.
    std::optional<std::pair<std::string, std::string>> refused;
};

// Collects the strings of the table on the top of the stack under `path`, keys sorted; false
// with `reading.refused` set at the first key or value that is no string or table of strings.
bool collectTable(lua_State* lua, Reading& reading, std::vector<std::string>& path, int depth) {
    // Room for the key and the value of this level (the API does not grow the stack itself).
    if (depth > kDeepestTable || lua_checkstack(lua, 3) == 0) {
        reading.refused = {documentKey({}, path), "table"};
        return false;
    }
    std::vector<std::string> keys;
    lua_pushnil(lua);
    while (lua_next(lua, -2) != 0) {
        // Only a string key is read as a string: lua_tolstring would turn a number key into one
        // in place and break the walk.
        if (lua_type(lua, -2) != LUA_TSTRING) {
            reading.refused = {documentKey({}, path),
                               std::string(lua_typename(lua, lua_type(lua, -2))) + " key"};
            lua_pop(lua, 2);
            return false;
        }
        std::size_t size = 0;
        const char* key = lua_tolstring(lua, -2, &size);
        keys.emplace_back(key, size);
        lua_pop(lua, 1);
    }
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        path.push_back(key);
        lua_pushlstring(lua, key.data(), key.size());
        lua_rawget(lua, -2);
        const int type = lua_type(lua, -1);
        if (type == LUA_TSTRING) {
            std::size_t size = 0;
            const char* text = lua_tolstring(lua, -1, &size);
            std::string value(text, size);
            reading.entries->push_back({path, documentKey({}, path), value, value});
        } else if (type != LUA_TTABLE || !collectTable(lua, reading, path, depth + 1)) {
            if (!reading.refused) {
                reading.refused = {documentKey({}, path), lua_typename(lua, type)};
            }
            lua_pop(lua, 1);
            return false;
        }
        lua_pop(lua, 1);
        path.pop_back();
    }
    return true;
}

// Run protected: loads the chunk, gives it an empty environment, runs it under the hook, then
// reads what it returned (the hook off: the walk is the reader's, not the chunk's).
int runChunk(lua_State* lua) {
    auto& reading = *static_cast<Reading*>(lua_touserdata(lua, 1));
    if (luaL_loadbuffer(lua, reading.text.data(), reading.text.size(), reading.chunkName.c_str()) !=
        0) {
        return lua_error(lua);
    }
    lua_newtable(lua);
    lua_setfenv(lua, -2);
    lua_sethook(lua, countInstructions, LUA_MASKCOUNT, kInstructionsPerCheck);
    lua_call(lua, 0, 1);
    lua_sethook(lua, nullptr, 0, 0);
    if (lua_type(lua, -1) != LUA_TTABLE) {
        reading.refused = {std::string(), lua_typename(lua, lua_type(lua, -1))};
        return 0;
    }
    std::vector<std::string> path;
    collectTable(lua, reading, path, 0);
    return 0;
}

struct StateCloser {
    void operator()(lua_State* lua) const { lua_close(lua); }
};

bool isIdentifier(std::string_view key) {
    static constexpr std::string_view kReserved[] = {
        "and", "break",    "do",     "else", "elseif", "end",   "false",
        "for", "function", "if",     "in",   "local",  "nil",   "not",
        "or",  "repeat",   "return", "then", "true",   "until", "while"};
    const auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (key.empty() || !letter(key.front()) ||
        std::find(std::begin(kReserved), std::end(kReserved), key) != std::end(kReserved)) {
        return false;
    }
    return std::all_of(key.begin(), key.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// A Lua string literal holding `text` byte for byte.
std::string luaString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                // Three digits always, so that a digit after it is not read into it.
                const std::string digits = std::to_string(byte);
                out += "\\" + std::string(3 - digits.size(), '0') + digits;
            } else {
                out.push_back(c);
            }
        }
    }
    return out + "\"";
}

std::string keyText(std::string_view key) {
    return isIdentifier(key) ? std::string(key) : "[" + luaString(key) + "]";
}

} // namespace

DocumentRead readLuaTableFile(std::string_view bytes, const std::filesystem::path& file,
                              const ChunkBounds& bounds) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // Lua reads a chunk that starts with this byte as precompiled; its loader trusts it.
    if (bytes.starts_with(LUA_SIGNATURE[0])) {
        return Error{.kind = ErrorKind::CompiledChunk, .file = file};
    }
    Sandbox sandbox{.memoryLimit = bounds.memory,
                    .checksLeft = bounds.instructions / kInstructionsPerCheck};
    const std::unique_ptr<lua_State, StateCloser> lua(lua_newstate(boundedAllocation, &sandbox));
    if (!lua) {
        return Error{.kind = ErrorKind::ChunkTooLarge,
                     .file = file,
                     .limit = static_cast<std::int64_t>(bounds.memory)};
    }
    std::vector<DocumentEntry> entries;
    Reading reading{bytes, "=" + file.filename().string(), &entries, std::nullopt};
    const int status = lua_cpcall(lua.get(), runChunk, &reading);
    if (sandbox.timeExceeded) {
        return Error{.kind = ErrorKind::ChunkTooLong, .file = file, .limit = bounds.instructions};
    }
    if (sandbox.memoryExceeded || status == LUA_ERRMEM) {
        return Error{.kind = ErrorKind::ChunkTooLarge,
                     .file = file,
                     .limit = static_cast<std::int64_t>(bounds.memory)};
    }
    if (status != 0) {
        const char* said = lua_tostring(lua.get(), -1);
        return Error{
            .kind = ErrorKind::ChunkFailed, .file = file, .detail = said != nullptr ? said : ""};
    }
    if (reading.refused) {
        return Error{.kind = ErrorKind::NotATableOfTexts,
                     .file = file,
                     .detail = reading.refused->second,
                     .subject = reading.refused->first};
    }
    return entries;
}

DocumentRead readLuaTableFile(std::string_view bytes, const std::filesystem::path& file,
                              std::string_view) {
    return readLuaTableFile(bytes, file, ChunkBounds{});
}

std::string writeLuaTableFile(const std::vector<DocumentEntry>& entries) {
    std::string out = "return {\n";
    std::vector<std::string> open; // the tables open below the returned one
    const auto indent = [&] { return std::string(4 * (open.size() + 1), ' '); };
    for (const DocumentEntry& entry : entries) {
        const std::size_t tables = entry.path.size() - 1;
        std::size_t shared = 0;
        while (shared < open.size() && shared < tables && open[shared] == entry.path[shared]) {
            ++shared;
        }
        while (open.size() > shared) {
            open.pop_back();
            out += indent() + "},\n";
        }
        while (open.size() < tables) {
            out += indent() + keyText(entry.path[open.size()]) + " = {\n";
            open.push_back(entry.path[open.size()]);
        }
        out += indent() + keyText(entry.path.back()) + " = " + luaString(entry.french) + ",\n";
    }
    while (!open.empty()) {
        open.pop_back();
        out += indent() + "},\n";
    }
    return out + "}\n";
}

} // namespace tradorel
