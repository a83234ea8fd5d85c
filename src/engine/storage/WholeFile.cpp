/*
 * Reads a regular file into memory within a size limit, and replaces a file by writing a neighbour
 * and renaming it over the target. A write runs create, write, flush, close, rename and folder
 * sync in that order, and a failure up to the rename removes the temporary file and reports the
 * step. The temporary name carries the process id and a counter, which the stale-file cleanup
 * later parses to tell whether the writer still runs. The counter is the only state shared between
 * calls. Failures travel as errno values until a public function turns them into a StorageStatus.
 */
#include "engine/storage/WholeFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/QuotedPath.h"

namespace engine {
namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// An empty hook counts as no fault, so ordinary callers pass nothing and each step runs for real.
int Fault(const WriteFaultHook& fault, WriteStep step) { return fault ? fault(step) : 0; }

// Closes a descriptor once, on every way out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd(fd) {}
  ~FileDescriptor() { Close(); }
  // Copying is deleted because two owners would close the same number twice, and by then it could
  // belong to another file.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd; }
  bool IsOpen() const { return fd >= 0; }
  // 0, or the errno of a failed close.
  int Close() {
    if (fd < 0) return 0;
    const int result = ::close(fd);
    // Forgotten even when the close failed, so the destructor cannot close a number the system may
    // have handed out again. The assignment leaves errno as close set it.
    fd = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd;
};

// The mode matters only when flags hold O_CREAT. On failure errno is still that of the last open,
// which callers read at once.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes every byte or returns the errno that stopped it.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than offered: if 4 of 10 go out, the next turn offers the
    // remaining 6.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Makes a finished rename durable; some file systems cannot sync a folder and say so.
int SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.IsOpen()) return errno;
  // The return value is taken before dir's destructor runs, so closing the folder cannot replace
  // the errno reported here.
  if (::fsync(dir.Get()) != 0) return errno;
  return 0;
}

}  // namespace

StorageResult<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
  if (file.empty()) {
    return StorageStatus::Failure(StorageError::BadArgument, "read: no file name given");
  }
  // O_NONBLOCK: opening a pipe with no writer would otherwise wait for ever.
  FileDescriptor fd(OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.IsOpen()) {
    // Copied first, because building the message allocates and may change errno.
    const int error = errno;
    const StorageError kind = error == ENOENT ? StorageError::NotFound : StorageError::Unreadable;
    return StorageStatus::Failure(kind,
                                  "could not open " + QuotedPath(file) + ": " + Reason(error));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    const int error = errno;
    return StorageStatus::Failure(StorageError::Unreadable,
                                  "could not read " + QuotedPath(file) + ": " + Reason(error));
  }
  if (S_ISDIR(info.st_mode)) {
    return StorageStatus::Failure(StorageError::Unreadable,
                                  "could not read " + QuotedPath(file) + ": " + Reason(EISDIR));
  }
  if (!S_ISREG(info.st_mode)) {
    return StorageStatus::Failure(StorageError::NotAFile,
                                  "could not read " + QuotedPath(file) + ": not a regular file");
  }
  auto tooLarge = [&] {
    return StorageStatus::Failure(StorageError::TooLarge, "could not read " + QuotedPath(file) +
                                                              ": larger than " +
                                                              std::to_string(maxBytes) + " bytes");
  };
  // Refuses by the reported size before reading anything. A file of exactly maxBytes passes.
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  // Back to blocking reads: a regular file never needs the flag, and a read must not stop short.
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  std::string bytes;
  // The size is only a hint for the allocation; the loop reads until the end of the file, whether
  // it has grown or shrunk since.
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[16 * 1024];
  while (true) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      return StorageStatus::Failure(StorageError::Unreadable,
                                    "could not read " + QuotedPath(file) + ": " + Reason(error));
    }
    // The file may grow while it is read.
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) return tooLarge();
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

std::filesystem::path TempPathFor(const std::filesystem::path& file) {
  // Shared by all threads of the process. Relaxed order is enough because only the uniqueness of
  // each number matters, not its order against other memory.
  static std::atomic<uint64_t> writes{0};
  std::string name = ".";
  name += file.filename().native();
  name += '.';
  name += std::to_string(::getpid());
  name += '.';
  name += std::to_string(writes.fetch_add(1, std::memory_order_relaxed));
  name += ".partial";
  // For "data/save.json" in process 42, the first write gives "data/.save.json.42.0.partial".
  // Staying in the target's folder keeps the rename within one directory.
  return file.parent_path() / name;
}

bool IsTempNameFor(std::string_view name, std::string_view target) {
  constexpr std::string_view kSuffix = ".partial";
  // The length check comes first so that the indexing and substr calls below stay in range and the
  // sizes subtracted cannot wrap.
  if (name.size() < target.size() + 2 + kSuffix.size() || name[0] != '.') return false;
  if (name.substr(1, target.size()) != target || name[target.size() + 1] != '.') return false;
  if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
  // What lies between is "<pid>.<n>": digits and one dot.
  const std::string_view middle =
      name.substr(target.size() + 2, name.size() - target.size() - 2 - kSuffix.size());
  // For ".save.json.42.0.partial" and target "save.json", middle is "42.0". Splitting at the first
  // dot refuses "1.42.0", so the files of a target named "a.1" are not taken for those of "a".
  const size_t dot = middle.find('.');
  auto digits = [](std::string_view text) {
    // all_of is true for empty text, so emptiness is refused separately.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return dot != std::string_view::npos && digits(middle.substr(0, dot)) &&
         digits(middle.substr(dot + 1));
}

int RemoveStaleTempFiles(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::string target = file.filename().native();
  std::error_code error;
  int removed = 0;
  // A folder that cannot be opened gives an empty range, and the result is 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().native();
    if (!IsTempNameFor(name, target)) continue;
    const std::string pid = name.substr(target.size() + 2, name.find('.', target.size() + 2) -
                                                               target.size() - 2);
    long value = 0;
    // Digits stop being added once value passes 100,000,000, so it stays at or below 1,000,000,009
    // and fits a 32-bit pid_t however long the name is.
    for (char c : pid) value = value > 100'000'000 ? value : value * 10 + (c - '0');
    // kill(pid, 0) asks whether the process exists without signalling it.
    const bool alive = value > 0 && (::kill(static_cast<pid_t>(value), 0) == 0 || errno == EPERM);
    if (alive) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

StorageStatus WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                              const WriteFaultHook& fault) {
  // A path ending in a slash has no file name and is refused here, before anything is created.
  if (file.empty() || !file.has_filename()) {
    return StorageStatus::Failure(StorageError::BadArgument,
                                  "write: " + QuotedPath(file) + " does not name a file");
  }
  const std::filesystem::path temp = TempPathFor(file);
  // A bare file name has no parent, so the current folder is the one to sync.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  auto fail = [&](const std::string& during, int error) {
    return StorageStatus::Failure(
        StorageError::WriteFailed,
        "could not write " + QuotedPath(file) + " (" + during + "): " + Reason(error));
  };

  // In each step a fault from the hook takes the place of the system call, which is then not made.
  int error = Fault(fault, WriteStep::CreateTemp);
  // The name is this write's own; O_EXCL and O_NOFOLLOW guarantee the bytes land in a new file
  // of ours and never follow a link elsewhere. Nothing else's temporary file is touched.
  FileDescriptor fd(
      error != 0
          ? -1
          : OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (error == 0 && !fd.IsOpen()) error = errno;
  // Plain fail, not failRemoving: this write created nothing, so a file already under that name is
  // not its to delete.
  if (error != 0) return fail("creating " + QuotedPath(temp), error);

  // From here on the temporary file exists and every failure removes it.
  auto failRemoving = [&](const std::string& during, int failure) {
    // Does nothing if the descriptor is already closed, so the later steps can use this too. The
    // failure was passed by value, so neither call here can alter it.
    fd.Close();
    ::unlink(temp.c_str());
    return fail(during, failure);
  };
  error = Fault(fault, WriteStep::WriteBytes);
  if (error == 0) error = WriteAll(fd.Get(), bytes);
  if (error != 0) return failRemoving("writing " + QuotedPath(temp), error);

  // The bytes must reach the disk before the rename; otherwise a crash could leave the target's
  // name on a file whose contents never arrived.
  error = Fault(fault, WriteStep::SyncFile);
  if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
  if (error != 0) return failRemoving("flushing " + QuotedPath(temp) + " to the disk", error);

  error = Fault(fault, WriteStep::CloseFile);
  if (error == 0) {
    // Checked because some file systems report a delayed write error only at close.
    error = fd.Close();
  } else {
    fd.Close();
  }
  if (error != 0) return failRemoving("closing " + QuotedPath(temp), error);

  error = Fault(fault, WriteStep::Rename);
  // On POSIX rename replaces an existing target in one step, so a reader opening the name finds
  // either the old file or the new one.
  if (error == 0 && std::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) return failRemoving("renaming " + QuotedPath(temp) + " over it", error);

  error = Fault(fault, WriteStep::SyncFolder);
  if (error == 0) error = SyncFolder(folder);
  // The temporary name is gone by now, so there is nothing to remove and the call still succeeds.
  if (error != 0) {
    LogError("wrote " + QuotedPath(file) + " but could not sync its folder " + QuotedPath(folder) +
             ": " + Reason(error) + "; the change may not survive a power cut");
  }
  return {};
}

}  // namespace engine
