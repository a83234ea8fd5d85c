#pragma once
// What every saved file of the game shares: a careful read (a size limit, regular files only,
// a failed read tried again before the file is judged) and, for a file that cannot be loaded,
// a place beside it where the player's bytes are kept (name.bad, then .bad.2, ..., never one
// already taken).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/StorageResult.h"

namespace flow {

inline constexpr const char* kBrokenSuffix = ".bad";

// Fails read attempts (numbered from 1) with an errno; tests break reads for real with it.
using ReadFaultHook = std::function<int(int attempt)>;

// The first free name for a kept copy of `file`.
std::filesystem::path FreeBrokenName(const std::filesystem::path& file);

// The bytes of `file`, tried a few times while the read fails for a moment.
engine::StorageResult<std::string> ReadSave(const std::filesystem::path& file, size_t maxBytes,
                                            const ReadFaultHook& fault);

// Moves the file aside so no later write replaces it; one error line "<what> <path> could not
// be loaded (<problem>); kept it as ...; starting from <fresh>".
void KeepBrokenFile(const std::filesystem::path& file, const std::string& what,
                    const std::string& problem, const std::string& fresh);

// The file read and parsed as a JSON object. Nothing when it is missing (notFound is then
// set) or broken (then kept aside with one error line, as above).
std::optional<nlohmann::ordered_json> LoadJsonObject(const std::filesystem::path& file,
                                                     size_t maxBytes, const ReadFaultHook& fault,
                                                     const std::string& what,
                                                     const std::string& fresh, bool* notFound,
                                                     std::string* bytes);

}  // namespace flow
