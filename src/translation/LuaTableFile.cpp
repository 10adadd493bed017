#include "translation/LuaTableFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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

// The chunk's text, its name and where the table's texts and other values go.
struct Reading {
    std::string_view text;
    std::string chunkName;
    std::vector<DocumentEntry>* entries;
    std::vector<DocumentValue>* values;
    // Where a value is refused, and what stands there.
    std::optional<std::pair<std::string, std::string>> refused;
};

// A key of a table as read: a string, or an array's index.
struct TableKey {
    std::string text;
    bool index = false;

    bool operator<(const TableKey& other) const { return text < other.text; }
};

// A number Lua reads back as `number`: the shortest of its decimal writings that does.
std::string numberLiteral(lua_Number number) {
    if (std::isnan(number)) {
        return "0/0";
    }
    if (std::isinf(number)) {
        return number > 0 ? "1/0" : "-1/0";
    }
    std::array<char, 32> text{};
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*g", digits, number);
        if (std::strtod(text.data(), nullptr) == number) {
            break;
        }
    }
    return text.data();
}

// The key on the top of the stack, if it is a string or a whole number from 1 (an array's
// index); read without lua_tolstring on a number, which would turn it into a string in place
// and break the walk.
std::optional<TableKey> tableKey(lua_State* lua) {
    if (lua_type(lua, -1) == LUA_TSTRING) {
        std::size_t size = 0;
        const char* key = lua_tolstring(lua, -1, &size);
        return TableKey{std::string(key, size), false};
    }
    if (lua_type(lua, -1) == LUA_TNUMBER) {
        const lua_Number number = lua_tonumber(lua, -1);
        if (number >= 1 && number <= 9007199254740992.0 && std::floor(number) == number) {
            return TableKey{std::to_string(static_cast<std::int64_t>(number)), true};
        }
    }
    return std::nullopt;
}

// Collects the strings of the table on the top of the stack under `path`, keys sorted, and its
// numbers and booleans as values; false with `reading.refused` set at the first key or value
// that is none of these nor such a table.
bool collectTable(lua_State* lua, Reading& reading, std::vector<std::string>& path,
                  std::vector<std::size_t>& indexKeys, int depth) {
    // Room for the key and the value of this level (the API does not grow the stack itself).
    if (depth > kDeepestTable || lua_checkstack(lua, 3) == 0) {
        reading.refused = {documentKey({}, path), "deep"};
        return false;
    }
    std::vector<TableKey> keys;
    lua_pushnil(lua);
    while (lua_next(lua, -2) != 0) {
        lua_pop(lua, 1);
        std::optional<TableKey> key = tableKey(lua);
        if (!key) {
            reading.refused = {documentKey({}, path),
                               "key " + std::string(lua_typename(lua, lua_type(lua, -1)))};
            lua_pop(lua, 1);
            return false;
        }
        keys.push_back(std::move(*key));
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const TableKey& key = keys[i];
        path.push_back(key.text);
        if (i > 0 && keys[i - 1].text == key.text) {
            reading.refused = {documentKey({}, path), "twice"};
            return false;
        }
        if (key.index) {
            indexKeys.push_back(path.size() - 1);
            lua_pushnumber(lua, std::stod(key.text));
        } else {
            lua_pushlstring(lua, key.text.data(), key.text.size());
        }
        lua_rawget(lua, -2);
        const int type = lua_type(lua, -1);
        if (type == LUA_TSTRING) {
            std::size_t size = 0;
            const char* text = lua_tolstring(lua, -1, &size);
            std::string value(text, size);
            reading.entries->push_back(
                {path, documentKey({}, path), value, value, Marker::None, indexKeys});
        } else if (type == LUA_TNUMBER || type == LUA_TBOOLEAN) {
            if (reading.values != nullptr) {
                reading.values->push_back({path, indexKeys,
                                           type == LUA_TBOOLEAN
                                               ? (lua_toboolean(lua, -1) != 0 ? "true" : "false")
                                               : numberLiteral(lua_tonumber(lua, -1)),
                                           reading.entries->size()});
            }
        } else if (type != LUA_TTABLE || !collectTable(lua, reading, path, indexKeys, depth + 1)) {
            if (!reading.refused) {
                reading.refused = {documentKey({}, path), lua_typename(lua, type)};
            }
            lua_pop(lua, 1);
            return false;
        }
        lua_pop(lua, 1);
        path.pop_back();
        if (key.index) {
            indexKeys.pop_back();
        }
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
    std::vector<std::size_t> indexKeys;
    collectTable(lua, reading, path, indexKeys, 0);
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

std::string keyText(std::string_view key, bool index) {
    return index               ? "[" + std::string(key) + "]"
           : isIdentifier(key) ? std::string(key)
                               : "[" + luaString(key) + "]";
}

// A line of the written table: a text's or another value's path and what stands there.
struct TableLine {
    const std::vector<std::string>* path;
    const std::vector<std::size_t>* indexKeys;
    std::string value;

    bool indexAt(std::size_t position) const {
        return std::find(indexKeys->begin(), indexKeys->end(), position) != indexKeys->end();
    }
};

} // namespace

DocumentRead readLuaTableFile(std::string_view bytes, const std::filesystem::path& file,
                              const ChunkBounds& bounds, std::vector<DocumentValue>* values) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // Lua reads a chunk that starts with this byte as precompiled; its loader trusts it.
    if (bytes.starts_with(LUA_SIGNATURE[0])) {
        return Error::compiledChunk(file);
    }
    Sandbox sandbox{.memoryLimit = bounds.memory,
                    .checksLeft = bounds.instructions / kInstructionsPerCheck};
    const std::unique_ptr<lua_State, StateCloser> lua(lua_newstate(boundedAllocation, &sandbox));
    if (!lua) {
        return Error::chunkTooLarge(file, static_cast<std::int64_t>(bounds.memory));
    }
    std::vector<DocumentEntry> entries;
    std::vector<DocumentValue> found;
    Reading reading{bytes, "=" + file.filename().string(), &entries, &found, std::nullopt};
    const int status = lua_cpcall(lua.get(), runChunk, &reading);
    if (sandbox.timeExceeded) {
        return Error::chunkTooLong(file, bounds.instructions);
    }
    if (sandbox.memoryExceeded || status == LUA_ERRMEM) {
        return Error::chunkTooLarge(file, static_cast<std::int64_t>(bounds.memory));
    }
    if (status != 0) {
        const char* said = lua_tostring(lua.get(), -1);
        return Error::chunkFailed(file, said != nullptr ? said : "");
    }
    if (reading.refused) {
        return Error::notATableOfTexts(file, reading.refused->first, reading.refused->second);
    }
    if (values != nullptr) {
        *values = std::move(found);
    }
    return entries;
}

DocumentRead readLuaTableFile(std::string_view bytes, const std::filesystem::path& file,
                              std::string_view, std::vector<DocumentValue>* values) {
    return readLuaTableFile(bytes, file, ChunkBounds{}, values);
}

std::string writeLuaTableFile(const std::vector<DocumentEntry>& entries,
                              const std::vector<DocumentValue>& values) {
    std::vector<TableLine> lines;
    std::size_t nextValue = 0;
    const auto valuesBefore = [&](std::size_t entry) {
        for (; nextValue < values.size() && values[nextValue].before <= entry; ++nextValue) {
            const DocumentValue& value = values[nextValue];
            lines.push_back({&value.path, &value.indexKeys, value.literal});
        }
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        valuesBefore(i);
        lines.push_back({&entries[i].path, &entries[i].indexKeys, luaString(entries[i].french)});
    }
    valuesBefore(entries.size());

    std::string out = "return {\n";
    std::vector<std::string> open; // the tables open below the returned one
    const auto indent = [&] { return std::string(4 * (open.size() + 1), ' '); };
    for (const TableLine& line : lines) {
        const std::vector<std::string>& path = *line.path;
        const std::size_t tables = path.size() - 1;
        std::size_t shared = 0;
        while (shared < open.size() && shared < tables && open[shared] == path[shared]) {
            ++shared;
        }
        while (open.size() > shared) {
            open.pop_back();
            out += indent() + "},\n";
        }
        while (open.size() < tables) {
            out += indent() + keyText(path[open.size()], line.indexAt(open.size())) + " = {\n";
            open.push_back(path[open.size()]);
        }
        out += indent() + keyText(path.back(), line.indexAt(tables)) + " = " + line.value + ",\n";
    }
    while (!open.empty()) {
        open.pop_back();
        out += indent() + "},\n";
    }
    return out + "}\n";
}

} // namespace tradorel
