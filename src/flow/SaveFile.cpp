/*
 * Loads a JSON object from disk and, when that fails, moves the file out of the way of later
 * writes. LoadJsonObject runs the sequence: clear stale temporary files, read with retries, parse,
 * check the type. A missing file returns early and is left out of the error path; the other
 * failures meet in one problem text that goes to KeepBrokenFile.
 */
#include "flow/SaveFile.h"

#include <chrono>
#include <cstdint>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/QuotedPath.h"
#include "engine/storage/WholeFile.h"

namespace flow {

std::filesystem::path FreeBrokenName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += kBrokenSuffix;
  // Numbering starts at 2 because the plain suffix counts as the first copy: .bad, .bad.2, .bad.3.
  for (uint64_t n = 2;; ++n) {
    std::error_code error;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) break;
    candidate = file;
    candidate += std::string(kBrokenSuffix) + "." + std::to_string(n);
  }
  return candidate;
}

engine::StorageResult<std::string> ReadSave(const std::filesystem::path& file, size_t maxBytes,
                                            const ReadFaultHook& fault) {
  constexpr int kTries = 3;
  for (int attempt = 1;; ++attempt) {
    // A non-zero errno from the hook takes the place of the real read for that attempt.
    const int injected = fault ? fault(attempt) : 0;
    auto text = injected != 0
                    ? engine::StorageResult<std::string>(engine::StorageStatus::Failure(
                          engine::StorageError::Unreadable,
                          "could not read " + engine::QuotedPath(file) + ": " +
                              std::generic_category().message(injected)))
                    : engine::ReadWholeFile(file, maxBytes);
    // Only Unreadable is worth another try; a missing file or any other result returns at once.
    // The waits are 20 ms and then 40 ms, so a lasting failure blocks the caller for about 60 ms
    // before the third result is returned.
    if (text.Error() != engine::StorageError::Unreadable || attempt == kTries) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
  }
}

void KeepBrokenFile(const std::filesystem::path& file, const std::string& what,
                    const std::string& problem, const std::string& fresh) {
  const std::filesystem::path kept = FreeBrokenName(file);
  std::error_code error;
  // The error_code form reports failure without throwing, so loading goes on and the log line can
  // say which way it went.
  std::filesystem::rename(file, kept, error);
  std::string line = what + " " + engine::QuotedPath(file) + " could not be loaded (" + problem +
                     "); ";
  if (error) {
    line += "could not keep it aside as " + engine::QuotedPath(kept) + " (" + error.message() +
            "), so the next save replaces it; ";
  } else {
    line += "kept it as " + engine::QuotedPath(kept) + "; ";
  }
  line += "starting from " + fresh;
  engine::LogError(line);
}

std::optional<nlohmann::ordered_json> LoadJsonObject(const std::filesystem::path& file,
                                                     size_t maxBytes, const ReadFaultHook& fault,
                                                     const std::string& what,
                                                     const std::string& fresh, bool* notFound,
                                                     std::string* bytes) {
  if (notFound != nullptr) *notFound = false;
  // What a crashed writer left beside the file goes; a live writer's is never touched.
  engine::RemoveStaleTempFiles(file);
  const auto text = ReadSave(file, maxBytes, fault);
  if (text.Error() == engine::StorageError::NotFound) {
    if (notFound != nullptr) *notFound = true;
    return std::nullopt;
  }
  std::string problem;
  std::optional<nlohmann::ordered_json> object;
  // A file still unreadable after the last try is treated like a malformed one and moved aside
  // too.
  if (!text.Ok()) {
    problem = text.Message();
  } else if (text.Value().empty()) {
    problem = "the file is empty";
  } else {
    auto parsed = engine::ParseJson(text.Value(), file.string());
    if (!parsed.Ok()) {
      problem = parsed.Message();
    } else if (!parsed.Value().is_object()) {
      problem = std::string("it holds a JSON ") + parsed.Value().type_name() + ", not an object";
    } else {
      object = std::move(parsed).Value();
    }
  }
  if (!object) {
    KeepBrokenFile(file, what, problem, fresh);
    return std::nullopt;
  }
  // Filled only on success, for a caller that may need the exact original text after parsing.
  if (bytes != nullptr) *bytes = text.Value();
  return object;
}

}  // namespace flow
