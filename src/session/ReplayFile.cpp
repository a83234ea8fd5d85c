/*
 * Turns a replay into JSON lines and back, checking everything on the way in. Writing goes through
 * HeaderJson and EntryJson, each dumped as one line; reading goes through ParseReplay, which cuts
 * the text at newlines and gives the first line to ReadHeader and the rest to ReadEntry. The two
 * directions share the name tables and the hash and base64 helpers, so a change to one side needs
 * the matching change on the other. Readers report a problem as a string, empty when good, and
 * ParseReplay adds the label and line number. A checksum over a folder's JSON files is computed
 * here too.
 */
#include "session/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "session/DevCommands.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Kind = ReplayEntry::Kind;
using InputKind = engine::InputSystem::RawEvent::Kind;

// These are keys inside the header's "saves" object, written by HeaderJson and required by
// ReadHeader, so renaming one makes existing replays unreadable.
constexpr std::string_view kStoreName = "gameStore.json";
constexpr std::string_view kExtrasName = "gameExtras.json";
// A replay holds two saves of at most a MiB each and a bounded recording; more is not ours.
constexpr size_t kMaxReplayBytes = size_t{64} << 20;

// --- base64: the saves are bytes (a broken save is worth replaying too), not text

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes at a time into 24 bits and cuts them into four 6-bit letters. A short last
// group is filled with zero bits and marked with '='. The single byte "M" (77) becomes the chunk
// 0x4D0000, whose first two letters are 19 and 16, giving "TQ==".
std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t chunk = 0;
    for (size_t j = 0; j < 3; ++j) {
      chunk = chunk << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    }
    // A group of n bytes needs n + 1 letters to carry all its bits, so j <= n picks the letters
    // and the remaining places are padding.
    for (size_t j = 0; j < 4; ++j) {
      out += j <= n ? kAlphabet[(chunk >> (18 - 6 * j)) & 63] : '=';
    }
  }
  return out;
}

// Reverses EncodeBase64 and gives nothing on a bad length, a foreign character or misplaced
// padding. Line breaks and spaces are foreign too. Empty text decodes to an empty string, not to
// nothing, so an empty save stays distinct from an absent one.
std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t chunk = 0;
    int padding = 0;
    for (size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      uint32_t value = 0;
      // Padding may stand only in the last two places of the last group. Once one '=' is seen, the
      // padding == 0 test below refuses a letter after it, so "TQ=A" fails.
      if (c == '=' && i + 4 == text.size() && j >= 2) {
        ++padding;
      } else if (const size_t at = kAlphabet.find(c); at != std::string_view::npos && padding == 0) {
        value = static_cast<uint32_t>(at);
      } else {
        return std::nullopt;
      }
      chunk = chunk << 6 | value;
    }
    // Each '=' stands for one byte that was not there: "TQ==" has two, so only the top byte of the
    // chunk is written.
    for (int j = 0; j < 3 - padding; ++j) out += static_cast<char>((chunk >> (16 - 8 * j)) & 255);
  }
  return out;
}

// --- names

struct InputName {
  InputKind kind;
  std::string_view name;
};
// One table serves both directions: EntryJson looks up the name by kind, ReadEntry the kind by
// name. A new input kind needs a row here, or its entry is written without a name and cannot be
// read back.
constexpr std::array<InputName, 6> kInputNames = {{{InputKind::FingerDown, "down"},
                                                   {InputKind::FingerMove, "move"},
                                                   {InputKind::FingerUp, "up"},
                                                   {InputKind::FingerCancel, "cancel"},
                                                   {InputKind::KeyDown, "key"},
                                                   {InputKind::KeyUp, "keyup"}}};

// Finds the key by trying each name that KeyName gives, so no second table has to be kept in step.
// The loop relies on key values running from 0 to kKeyCount - 1.
std::optional<engine::Key> KeyNamed(std::string_view name) {
  for (int k = 0; k < engine::kKeyCount; ++k) {
    if (name == engine::KeyName(static_cast<engine::Key>(k))) return static_cast<engine::Key>(k);
  }
  return std::nullopt;
}

// Accepts exactly what HashText writes: 16 lowercase digits, leading zeros included. The check
// comes before std::stoull, which would throw on text without digits or on a value too large; 16
// hexadecimal digits always fit in 64 bits.
std::optional<uint64_t> ParseHash(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoull(text, nullptr, 16);
}

bool IsFiniteNumber(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// --- the header

Json HeaderJson(const ReplayHeader& header) {
  // The ordered JSON type keeps keys in the order they are set here, so equal headers give equal
  // lines.
  Json root;
  root["curbsideReplay"] = kReplayFormat;
  root["version"] = header.version;
  root["content"] = HashText(header.contentChecksum);
  root["seed"] = header.seed;
  root["level"] = header.level;
  root["dev"] = header.dev;
  root["wallClock"] = header.wallClock;
  root["checkpointEvery"] = header.checkpointEvery;
  Json saves = Json::object();
  // Null records that the file was absent, while a file of no bytes becomes an empty string.
  // ReadHeader keeps the two apart.
  auto save = [](const std::optional<std::string>& bytes) {
    return bytes ? Json(EncodeBase64(*bytes)) : Json(nullptr);
  };
  saves[std::string(kStoreName)] = save(header.saves.gameStore);
  saves[std::string(kExtrasName)] = save(header.saves.gameExtras);
  root["saves"] = saves;
  if (!header.headless) {
    root["headless"] = nullptr;
    return root;
  }
  Json player;
  player["tapRate"] = header.headless->tapRate;
  Json commands = Json::array();
  for (const DevCommandAt& command : header.headless->devCommands) {
    commands.push_back(Json{{"label", command.label}, {"t", command.seconds}});
  }
  player["devCommands"] = commands;
  // The script is formatted by its own writer and parsed again so that it sits in the header as a
  // real JSON list, not as a quoted string.
  player["script"] = engine::ParseJson(FormatPlayerScript(header.headless->script), "script").Value();
  root["headless"] = player;
  return root;
}

// The header's problem, or empty.
std::string ReadHeader(const Json& root, ReplayHeader& header) {
  // Fields are checked one after another and the first problem is returned, by which time the
  // header may be partly filled. The caller must drop it on error, as ParseReplay does. The format
  // number is compared before the other fields, so a file of another format is reported as such
  // and not as having a bad field.
  if (!root.is_object() || !root.contains("curbsideReplay")) return "not a replay file";
  if (root["curbsideReplay"] != kReplayFormat) {
    return "replay format " + engine::JsonExcerpt(root["curbsideReplay"]) +
           ", this build reads format " + std::to_string(kReplayFormat);
  }
  // Indexing a const JSON object by a missing key is undefined, so presence is tested first and
  // absence comes back as a null pointer.
  auto field = [&root](const char* name) -> const Json* {
    return root.contains(name) ? &root[name] : nullptr;
  };
  const Json* version = field("version");
  if (version == nullptr || !version->is_string()) return "\"version\" must be a string";
  header.version = version->get<std::string>();
  const Json* content = field("content");
  const auto checksum = content != nullptr ? ParseHash(*content) : std::nullopt;
  if (!checksum) return "\"content\" must be 16 hexadecimal digits";
  header.contentChecksum = *checksum;
  const Json* seed = field("seed");
  if (seed == nullptr || !seed->is_number_unsigned()) return "\"seed\" must be a whole number";
  header.seed = seed->get<uint64_t>();
  const Json* level = field("level");
  if (level == nullptr || !level->is_number_integer() || level->get<int64_t>() < -1 ||
      level->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
    return "\"level\" must be a level index or -1";
  }
  header.level = static_cast<int32_t>(level->get<int64_t>());
  const Json* dev = field("dev");
  if (dev == nullptr || !dev->is_boolean()) return "\"dev\" must be true or false";
  header.dev = dev->get<bool>();
  // Absent in files from before the calendar was recorded: they had none.
  if (const Json* wall = field("wallClock")) {
    if (!wall->is_boolean()) return "\"wallClock\" must be true or false";
    header.wallClock = wall->get<bool>();
  }
  const Json* every = field("checkpointEvery");
  if (every == nullptr || !every->is_number_unsigned() || every->get<uint64_t>() == 0) {
    return "\"checkpointEvery\" must be a whole number above 0";
  }
  header.checkpointEvery = every->get<uint64_t>();

  const Json* saves = field("saves");
  if (saves == nullptr || !saves->is_object()) return "\"saves\" must be an object";
  for (const auto& [name, slot] :
       {std::pair{kStoreName, &header.saves.gameStore}, {kExtrasName, &header.saves.gameExtras}}) {
    const std::string key(name);
    if (!saves->contains(key)) return "\"saves\" has no \"" + key + "\"";
    const Json& value = (*saves)[key];
    // The slot is left without a value, which means the save file was absent when the session
    // began.
    if (value.is_null()) continue;
    const auto bytes = value.is_string() ? DecodeBase64(value.get<std::string>()) : std::nullopt;
    if (!bytes) return "\"saves\"." + key + " must be base64 or null";
    *slot = *bytes;
  }

  const Json* headless = field("headless");
  if (headless == nullptr) return "\"headless\" must be null or an object";
  if (headless->is_null()) return {};
  if (!headless->is_object()) return "\"headless\" must be null or an object";
  ReplayHeadlessPlayer player;
  // value() returns a copy, which the const reference keeps alive. A missing key yields JSON null,
  // which then fails the type check below, so absent and wrongly typed fields share one message.
  const Json& rate = headless->value("tapRate", Json());
  if (!IsFiniteNumber(rate) || rate.get<double>() < 0.0 || rate.get<double>() > 60.0) {
    return "\"headless\".tapRate must be taps per second from 0 to 60";
  }
  player.tapRate = rate.get<double>();
  const Json& commands = headless->value("devCommands", Json());
  if (!commands.is_array()) return "\"headless\".devCommands must be a list";
  for (const Json& command : commands) {
    const Json& label = command.is_object() ? command.value("label", Json()) : Json();
    const Json& t = command.is_object() ? command.value("t", Json()) : Json();
    // The type tests must come before the reads they guard, because get throws on a value of the
    // wrong type. An entry that is not an object has null for both fields and stops at the first
    // test.
    if (!label.is_string() || !IsDevCommand(label.get<std::string>()) || !IsFiniteNumber(t) ||
        t.get<double>() < 0.0) {
      return "\"headless\".devCommands has a bad entry " + engine::JsonExcerpt(command);
    }
    player.devCommands.push_back(DevCommandAt{label.get<std::string>(), t.get<double>()});
  }
  const Json& script = headless->value("script", Json());
  if (!script.is_array()) return "\"headless\".script must be a list";
  // The player script's own rules, so a replay holds nothing a script could not.
  PlayerScript parsed = ParsePlayerScript(engine::DumpJsonCompact(script), "\"headless\".script");
  if (!parsed.Ok()) return parsed.error;
  player.script = std::move(parsed.actions);
  header.headless = std::move(player);
  return {};
}

// --- entries

Json EntryJson(const ReplayEntry& entry) {
  // Every line starts with the frame and a kind name, and the arguments follow in the order
  // ReadEntry indexes them. A finger going down in frame 120 at (10, 20) is
  // [120,"down",finger,10.0,20.0], while a key line has just the key's name.
  Json line = Json::array({entry.frame});
  switch (entry.kind) {
    case Kind::Input: {
      for (const InputName& name : kInputNames) {
        if (name.kind == entry.input.kind) line.push_back(std::string(name.name));
      }
      if (entry.input.kind == InputKind::KeyDown || entry.input.kind == InputKind::KeyUp) {
        line.push_back(engine::KeyName(entry.input.key));
      } else {
        line.push_back(entry.input.fingerId);
        line.push_back(entry.input.screen.x);
        line.push_back(entry.input.screen.y);
      }
      break;
    }
    case Kind::Display:
      line.push_back("size");
      line.push_back(entry.size.x);
      line.push_back(entry.size.y);
      line.push_back(entry.dpiScale);
      break;
    case Kind::Purchase:
      line.push_back("buy");
      line.push_back(entry.purchase);
      line.push_back(entry.value);
      break;
    case Kind::Clock:
      line.push_back("clock");
      line.push_back(entry.seconds);
      break;
    case Kind::Suspend:
      line.push_back("suspend");
      line.push_back(entry.value);
      break;
    case Kind::Checkpoint:
    case Kind::End:
      line.push_back(entry.kind == Kind::End ? "end" : "hash");
      line.push_back(HashText(entry.hash));
      break;
  }
  return line;
}

// Reads a whole number that fits in 32 bits, leaving out untouched otherwise. Unsigned values are
// compared as uint64_t first: 18446744073709551615 read as int64_t would turn into -1 and pass.
// The parser stores non-negative numbers as unsigned, so the second branch needs only the lower
// bound.
bool Int32Field(const Json& value, int32_t& out) {
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      return false;
    }
  } else if (!value.is_number_integer() ||
             value.get<int64_t>() < std::numeric_limits<int32_t>::min()) {
    return false;
  }
  out = static_cast<int32_t>(value.get<int64_t>());
  return true;
}

// The range is tested while the number is still a double, since converting one beyond float's
// range is undefined. 1e39 is finite as a double but is refused here.
bool FloatField(const Json& value, float& out) {
  if (!IsFiniteNumber(value)) return false;
  const double number = value.get<double>();
  if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(number);
  return true;
}

// The entry's problem, or empty.
std::string ReadEntry(const Json& line, ReplayEntry& entry) {
  // The size test comes first, so both elements exist when they are inspected and the subtraction
  // for arguments cannot wrap below zero.
  if (!line.is_array() || line.size() < 2 || !line[0].is_number_unsigned() ||
      !line[1].is_string()) {
    return "expected [frame, kind, ...]";
  }
  entry.frame = line[0].get<uint64_t>();
  const std::string kind = line[1].get<std::string>();
  const size_t arguments = line.size() - 2;
  for (const InputName& name : kInputNames) {
    if (kind != name.name) continue;
    entry.kind = Kind::Input;
    entry.input.kind = name.kind;
    if (name.kind == InputKind::KeyDown || name.kind == InputKind::KeyUp) {
      const auto key =
          arguments == 1 && line[2].is_string() ? KeyNamed(line[2].get<std::string>()) : std::nullopt;
      if (!key) return "\"" + kind + "\" needs one key name";
      entry.input.key = *key;
      return {};
    }
    int32_t finger = 0;
    // The count is checked before the elements are indexed; the || chain stops at the first
    // failure, so a short line never reaches line[4]. The other kinds below follow the same order.
    if (arguments != 3 || !Int32Field(line[2], finger) ||
        !FloatField(line[3], entry.input.screen.x) || !FloatField(line[4], entry.input.screen.y)) {
      return "\"" + kind + "\" needs a finger and a screen position";
    }
    entry.input.fingerId = finger;
    return {};
  }
  if (kind == "size") {
    entry.kind = Kind::Display;
    if (arguments != 3 || !FloatField(line[2], entry.size.x) || !FloatField(line[3], entry.size.y) ||
        !FloatField(line[4], entry.dpiScale) || entry.size.x <= 0.0f || entry.size.y <= 0.0f ||
        entry.dpiScale <= 0.0f) {
      return "\"size\" needs a width, a height and a DPI scale, all above 0";
    }
    return {};
  }
  if (kind == "buy") {
    entry.kind = Kind::Purchase;
    if (arguments != 2 || !line[2].is_string() || !IsPurchase(line[2].get<std::string>()) ||
        !Int32Field(line[3], entry.value)) {
      return "\"buy\" needs a purchase's name and a level";
    }
    entry.purchase = line[2].get<std::string>();
    return {};
  }
  if (kind == "clock") {
    entry.kind = Kind::Clock;
    if (arguments != 1 || !line[2].is_number_integer()) return "\"clock\" needs Unix seconds";
    entry.seconds = line[2].get<int64_t>();
    return {};
  }
  if (kind == "suspend") {
    entry.kind = Kind::Suspend;
    if (arguments != 1 || !line[2].is_number_integer() ||
        (line[2].get<int64_t>() != 0 && line[2].get<int64_t>() != 1)) {
      return "\"suspend\" needs 1 (left) or 0 (back)";
    }
    entry.value = static_cast<int32_t>(line[2].get<int64_t>());
    return {};
  }
  if (kind == "hash" || kind == "end") {
    entry.kind = kind == "end" ? Kind::End : Kind::Checkpoint;
    const auto hash = arguments == 1 ? ParseHash(line[2]) : std::nullopt;
    if (!hash) return "\"" + kind + "\" needs a state hash of 16 hexadecimal digits";
    entry.hash = *hash;
    return {};
  }
  return "unknown kind " + engine::JsonExcerpt(line[1]);
}

}  // namespace

// Pads with zeros to a fixed 16 digits, as ParseHash demands: 255 becomes "00000000000000ff". The
// buffer holds those digits and the terminating zero.
std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The result has to stay on a single line, because ParseReplay splits the text at newlines before
// it parses any JSON.
std::string FormatReplayHeader(const ReplayHeader& header) {
  return engine::DumpJsonCompact(HeaderJson(header));
}

std::string FormatReplayEntry(const ReplayEntry& entry) {
  return engine::DumpJsonCompact(EntryJson(entry));
}

// Walks the text line by line and stops at the first problem. A replay is good only if its header
// is valid, its frames never go back and its last line is an "end" entry. Several entries may
// share a frame, and their order in the file is kept.
ReplayRead ParseReplay(std::string_view text, const std::string& label) {
  ReplayRead read;
  // Clearing the replay means a failed read never hands out the entries gathered before the error.
  auto fail = [&read, &label](std::string message) {
    read.error = label + ": " + std::move(message);
    read.replay = Replay{};
    return read;
  };
  if (text.empty()) return fail("is empty, not a replay file");
  size_t lineNumber = 0;
  uint64_t lastFrame = 0;
  bool ended = false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    // A last line without its newline was cut off while being written.
    const bool whole = newline != std::string_view::npos;
    const std::string_view line =
        text.substr(start, whole ? newline - start : std::string_view::npos);
    // Moving past the newline lets a file that ends in one finish the loop without an extra empty
    // line.
    start = whole ? newline + 1 : text.size();
    ++lineNumber;
    auto truncated = [&] {
      return fail("truncated: it stops at line " + std::to_string(lineNumber) + ", frame " +
                  std::to_string(lastFrame) + ", before its end line");
    };
    if (ended) {
      return fail("line " + std::to_string(lineNumber) + ": nothing may follow the end line");
    }
    const auto parsed = engine::ParseJson(line, "line");
    // A broken last line without a newline is reported as truncation, while the same damage in a
    // finished line is a format error. A last line that lacks only its newline but still parses is
    // accepted.
    if (!parsed.Ok() && !whole) return truncated();
    if (!parsed.Ok()) {
      return fail("line " + std::to_string(lineNumber) + ": " +
                  (lineNumber == 1 ? "not a replay header: " : "") + parsed.Message());
    }
    if (lineNumber == 1) {
      if (const std::string error = ReadHeader(parsed.Value(), read.replay.header); !error.empty()) {
        return fail("line 1: " + error);
      }
      continue;
    }
    ReplayEntry entry;
    if (const std::string error = ReadEntry(parsed.Value(), entry); !error.empty()) {
      if (!whole) return truncated();
      return fail("line " + std::to_string(lineNumber) + ": " + error);
    }
    // Equal frames pass, smaller ones do not: 5, 5, 7 is fine, but a 6 after the 7 is an error.
    // ReplayPlayer depends on this order, as it walks the entries with one forward index.
    if (entry.frame < lastFrame) {
      return fail("line " + std::to_string(lineNumber) + ": frame " + std::to_string(entry.frame) +
                  " comes after frame " + std::to_string(lastFrame));
    }
    // Frame 0 is left to the end entry, which lets a session that closed before its first step
    // still be a complete replay.
    if (entry.frame == 0 && entry.kind != Kind::End) {
      return fail("line " + std::to_string(lineNumber) + ": frames count from 1");
    }
    lastFrame = entry.frame;
    ended = entry.kind == Kind::End;
    read.replay.entries.push_back(std::move(entry));
  }
  if (lineNumber == 0) return fail("is empty, not a replay file");
  // Reached when the text breaks off at a line boundary, or holds nothing but a header: every line
  // was good, yet no end line came.
  if (!ended) {
    return fail("truncated: it stops at line " + std::to_string(lineNumber) + ", frame " +
                std::to_string(lastFrame) + ", before its end line");
  }
  return read;
}

// A file that cannot be read is reported through the same error field as a malformed one, so
// callers need only test Ok().
ReplayRead ReadReplay(const std::filesystem::path& file) {
  const auto text = engine::ReadWholeFile(file, kMaxReplayBytes);
  if (!text.Ok()) {
    ReplayRead read;
    read.error = text.Message();
    return read;
  }
  return ParseReplay(text.Value(), file.string());
}

std::optional<uint64_t> ContentChecksum(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // The error_code forms are used so that a folder that is missing or cannot be walked gives
  // nothing instead of an exception.
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".json") {
      files.push_back(it->path().lexically_relative(folder));
    }
  }
  if (error) return std::nullopt;
  // Directory iteration has no promised order, and the hash depends on order, so the relative
  // paths are sorted before anything is mixed in.
  std::sort(files.begin(), files.end());
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes) {
      // Plain char may be signed, and a byte such as 0x80 would then be widened with its upper
      // bits set and change the hash between platforms. The multiplication is meant to wrap at 64
      // bits.
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  for (const fs::path& file : files) {
    const auto bytes = engine::ReadWholeFile(folder / file);
    if (!bytes.Ok()) return std::nullopt;
    // The path, the size and the separators mark where each file begins and ends, so moving bytes
    // from one file to the next changes the input. generic_string uses forward slashes on every
    // platform. The one-byte views need their explicit length, because a view built from the
    // literal alone would be empty.
    mix(file.generic_string());
    mix(std::string_view("\0", 1));
    mix(std::to_string(bytes.Value().size()));
    mix(std::string_view("\0", 1));
    mix(bytes.Value());
  }
  return hash;
}

}  // namespace app
