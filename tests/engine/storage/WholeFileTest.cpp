// Whole-file read and the atomic write: what is on disk after every way a write can fail.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/WholeFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::StorageError;
using engine::WriteStep;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared ground for the read and write tests. Members are built in order of declaration, so temp
// must stay above file, whose path is made from it.
class WholeFile : public testing::Test {
 protected:
  // The names in the temporary folder, so a leftover temporary file shows.
  std::set<std::string> Names() const {
    // A set hands the names back sorted, which lets the tests list them in a fixed order whatever
    // order the folder is walked in.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::string Contents(const std::filesystem::path& file) const {
    const auto read = engine::ReadWholeFile(file);
    // An ASSERT would not compile in a function that returns a value, so a failed read is recorded
    // and the test goes on with the value a failed read gives.
    EXPECT_TRUE(read.Ok()) << read.Message();
    return read.Value();
  }

  testing_support::LogCapture log;
  testing_support::TempFolder temp;
  std::filesystem::path file = temp / "store.json";
};

TEST_F(WholeFile, WriteThenReadGivesBackEveryByte) {
  // The length 9 is spelled out because the literal holds a zero byte, where a plain conversion to
  // string would stop after five bytes. The 40,000 bytes behind it make the write a long one.
  const std::string bytes = std::string("caf\xc3\xa9\0\n\r\xff", 9) + std::string(40000, 'x');
  // With "old" already there, the next write has to replace a file rather than create one.
  ASSERT_TRUE(engine::WriteFileAtomic(file, "old").Ok());
  const auto written = engine::WriteFileAtomic(file, bytes);
  ASSERT_TRUE(written.Ok()) << written.Message();
  EXPECT_EQ(Contents(file), bytes);
  EXPECT_THAT(Names(), ElementsAre("store.json"));

  ASSERT_TRUE(engine::WriteFileAtomic(file, "").Ok());
  EXPECT_EQ(Contents(file), "") << "an empty write truncates";
}

TEST_F(WholeFile, ReadTellsAMissingFileFromAnUnreadableOne) {
  const auto missing = engine::ReadWholeFile(temp / "none.json");
  EXPECT_EQ(missing.Error(), StorageError::NotFound);
  EXPECT_THAT(missing.Message(), HasSubstr((temp / "none.json").string()));
  EXPECT_THAT(missing.Message(), HasSubstr("No such file"));

  // A folder does exist, so it must be told apart from a missing file. The value of a failed read
  // is still there to use, and empty.
  const auto folder = engine::ReadWholeFile(temp.Path());
  EXPECT_EQ(folder.Error(), StorageError::Unreadable);
  EXPECT_THAT(folder.Message(), HasSubstr("Is a directory"));
  EXPECT_EQ(folder.Value(), "");
}

TEST_F(WholeFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
  struct Case {
    WriteStep step;
    int error;
    const char* during;
  };
  // SyncFolder is left out because it comes after the rename, when the old file is already gone;
  // AFailedFolderSyncKeepsTheNewFileAndSaysSo covers it.
  const Case cases[] = {
      {WriteStep::CreateTemp, EROFS, "creating"}, {WriteStep::WriteBytes, ENOSPC, "writing"},
      {WriteStep::SyncFile, EIO, "flushing"},     {WriteStep::CloseFile, EIO, "closing"},
      {WriteStep::Rename, EXDEV, "renaming"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.during);
    // Writing the old contents again in each round also shows that the failure before it does not
    // hinder a later write.
    ASSERT_TRUE(engine::WriteFileAtomic(file, "old contents").Ok());
    // The hook is asked about each step: an errno value makes that step fail with it, and 0 lets
    // it go ahead. Only the step under test is stopped, so those before it really happen and leave
    // something to clean up.
    const auto status = engine::WriteFileAtomic(
        file, "new contents", [&](WriteStep step) { return step == c.step ? c.error : 0; });
    EXPECT_EQ(status.Error(), StorageError::WriteFailed);
    EXPECT_THAT(status.Message(), HasSubstr("\"" + file.string() + "\""));
    EXPECT_THAT(status.Message(), HasSubstr(c.during));
    EXPECT_THAT(status.Message(), HasSubstr(std::generic_category().message(c.error)));
    EXPECT_EQ(Contents(file), "old contents");
    EXPECT_THAT(Names(), ElementsAre("store.json"));
  }
}

TEST_F(WholeFile, AFailedFirstWriteLeavesNoFileAtAll) {
  // Failing at the rename means the temporary file is already written in full, so an empty folder
  // proves that it was removed.
  const auto status = engine::WriteFileAtomic(
      file, "new", [](WriteStep step) { return step == WriteStep::Rename ? EIO : 0; });
  EXPECT_FALSE(status.Ok());
  EXPECT_THAT(Names(), IsEmpty());
}

// A real short write: the file-size limit lets the first bytes through and then refuses.
TEST_F(WholeFile, AWriteCutOffHalfwayLeavesTheOldFile) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs setrlimit, which wasm lacks";
#endif
  ASSERT_TRUE(engine::WriteFileAtomic(file, "old contents").Ok());
  const std::string big(64 * 1024, 'n');

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered. The hard one stays as it was, so the soft limit can be raised
  // again without special rights.
  rlimit limited = saved;
  limited.rlim_cur = 1000;
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with EFBIG instead, so this must come before the limit is set.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The limit holds for the whole process, so it is lifted right after this call, before a failing
  // check could have output of its own to write. The signal handler goes back last, once the limit
  // can no longer trigger it.
  const auto status = engine::WriteFileAtomic(file, big);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(status.Error(), StorageError::WriteFailed);
  EXPECT_THAT(status.Message(), HasSubstr("File too large"));
  EXPECT_EQ(Contents(file), "old contents");
  EXPECT_THAT(Names(), ElementsAre("store.json"));
}

TEST_F(WholeFile, AMissingOrBlockedFolderFailsAndCreatesNothing) {
  // A regular file used as a folder: the path below it exists only as a name, and it fails for
  // another reason than a missing folder.
  std::ofstream(temp / "plain") << "x";
  for (const auto& target : {temp / "missing" / "store.json", temp / "plain" / "store.json"}) {
    SCOPED_TRACE(target.string());
    const auto status = engine::WriteFileAtomic(target, "new");
    EXPECT_EQ(status.Error(), StorageError::WriteFailed);
    EXPECT_THAT(status.Message(), HasSubstr(target.string()));
  }
  // A write must not create parent folders on the way to failing.
  EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
  EXPECT_THAT(Names(), ElementsAre("plain"));
}

// Root writes through permission bits, so this one only proves anything for other users.
TEST_F(WholeFile, AReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  ASSERT_TRUE(engine::WriteFileAtomic(file, "old").Ok());
  ::chmod(temp.Path().c_str(), 0555);
  // Replacing a file by rename needs a new name in the folder, so the folder's write bit decides,
  // not the file's. Mode 0555 takes that bit away, and it is given back before the checks so the
  // folder can be emptied whatever they find.
  const auto status = engine::WriteFileAtomic(file, "new");
  ::chmod(temp.Path().c_str(), 0755);
  EXPECT_EQ(status.Error(), StorageError::WriteFailed);
  EXPECT_THAT(status.Message(), HasSubstr("Permission denied"));
  EXPECT_EQ(Contents(file), "old");
  EXPECT_THAT(Names(), ElementsAre("store.json"));
}

// The pid of a process that has ended, for a temporary file a crashed writer left.
pid_t DeadPid() {
  // Waiting for the child matters: until it is reaped, an ended process keeps its pid and still
  // counts as existing.
  const pid_t child = ::fork();
  // The child leaves by _exit, so it runs no exit handlers and does not write out the parent's
  // buffered test output a second time.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// For store.json and pid 123 this gives ".store.json.123.0.partial" in the same folder. The form
// has to match the one RemoveStaleTempFiles looks for, or the tests that count its removals fail.
std::filesystem::path TempOf(const std::filesystem::path& file, pid_t pid) {
  return file.parent_path() /
         ("." + file.filename().string() + "." + std::to_string(pid) + ".0.partial");
}

TEST_F(WholeFile, TemporaryFilesOfCrashedWritersGoThoseOfLiveOnesStay) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs other processes, which wasm lacks";
#endif
  const auto crashed = TempOf(file, DeadPid());
  // The parent process is alive as long as it waits for this test, so its pid stands for a writer
  // still at work.
  const auto live = TempOf(file, ::getppid());
  std::ofstream(crashed) << "half a write from last time";
  std::ofstream(live) << "a write in progress elsewhere";
  std::ofstream(temp / ".other.json.1.0.partial") << "another file's";
  ASSERT_TRUE(engine::WriteFileAtomic(file, "new").Ok());
  EXPECT_EQ(Contents(file), "new");
  EXPECT_EQ(Contents(live), "a write in progress elsewhere") << "a write never touches another's";

  // A count of 1 shows two things: the write before it had left the crashed writer's file in
  // place, and the live writer's file is not taken for stale. The file for other.json stays
  // because its name belongs to another target.
  EXPECT_EQ(engine::RemoveStaleTempFiles(file), 1);
  EXPECT_THAT(Names(), ElementsAre(".other.json.1.0.partial", live.filename().string(),
                                   "store.json"));
}

TEST_F(WholeFile, ALinkUnderATemporaryNameIsNeverFollowed) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs real symbolic links and processes";
#endif
  const auto elsewhere = temp / "elsewhere";
  std::ofstream(elsewhere) << "precious";
  // The link has the name of a dead writer's temporary file, so the clean-up will pick it. It must
  // delete the link itself and leave the file it points to.
  std::filesystem::create_symlink(elsewhere, TempOf(file, DeadPid()));
  ASSERT_TRUE(engine::WriteFileAtomic(file, "new").Ok());
  EXPECT_EQ(engine::RemoveStaleTempFiles(file), 1);
  EXPECT_EQ(Contents(elsewhere), "precious");
  EXPECT_EQ(Contents(file), "new");
  // Checked without following links, so this would notice if the link had been renamed into place.
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_THAT(Names(), ElementsAre("elsewhere", "store.json"));
}

TEST_F(WholeFile, TwoWritersOfOneFileNeverBreakEachOther) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs threads, which this wasm build lacks";
#endif
  constexpr int kWrites = 300;
  std::atomic<int> failures{0};
  // Both threads run in one process and so share a pid; temporary names that differed by pid alone
  // would collide here. Failures go into an atomic counter that is checked after both joins.
  auto writer = [&](char mark) {
    for (int i = 0; i < kWrites; ++i) {
      if (!engine::WriteFileAtomic(file, std::string(4096, mark)).Ok()) ++failures;
    }
  };
  std::thread a(writer, 'a');
  std::thread b(writer, 'b');
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  // Which thread finishes last is open, so either mark will do, but a mix or a short record will
  // not.
  const std::string last = Contents(file);
  EXPECT_TRUE(last == std::string(4096, 'a') || last == std::string(4096, 'b'))
      << "a whole record of one writer";
  EXPECT_THAT(Names(), ElementsAre("store.json"));
}

TEST_F(WholeFile, ReadTakesRegularFilesWithinTheLimitOnly) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs fifos and device files, which wasm lacks";
#endif
  const auto fifo = temp / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto zeroLink = temp / "zero";
  // A link is judged by what it leads to. Reading /dev/zero never reaches an end, so it has to be
  // refused by its kind and not by counting bytes.
  std::filesystem::create_symlink("/dev/zero", zeroLink);
  const auto big = temp / "big";
  // One byte over the limit here and exactly at it below, which pins the limit as inclusive.
  std::ofstream(big) << std::string(1001, 'x');
  const auto exact = temp / "exact";
  std::ofstream(exact) << std::string(1000, 'x');
  struct Case {
    std::filesystem::path path;
    StorageError error;
    const char* says;
  };
  const Case cases[] = {
      {fifo, StorageError::NotAFile, "not a regular file"},  // and no wait for a writer
      {"/dev/zero", StorageError::NotAFile, "not a regular file"},
      {zeroLink, StorageError::NotAFile, "not a regular file"},
      {big, StorageError::TooLarge, "larger than 1000 bytes"},
      {exact, StorageError::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const auto read = engine::ReadWholeFile(c.path, 1000);
    EXPECT_EQ(read.Error(), c.error);
    // The row that succeeds has an empty text, which is part of any message, so this check holds
    // trivially there.
    EXPECT_THAT(read.Message(), HasSubstr(c.says));
    if (c.error != StorageError::None) {
      EXPECT_THAT(read.Message(), HasSubstr(c.path.string()));
      EXPECT_EQ(read.Value(), "");
    }
  }
  EXPECT_EQ(engine::ReadWholeFile(exact, 1000).Value().size(), 1000u);
}

TEST_F(WholeFile, AFailedFolderSyncKeepsTheNewFileAndSaysSo) {
  const auto status = engine::WriteFileAtomic(
      file, "new", [](WriteStep step) { return step == WriteStep::SyncFolder ? EIO : 0; });
  EXPECT_TRUE(status.Ok()) << "the rename is done and cannot be taken back";
  EXPECT_EQ(Contents(file), "new");
  // Since the status reads as a success, the log is where this failure has to show.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "could not sync its folder"));
}

TEST_F(WholeFile, ANameThatIsNoFileIsRefused) {
  EXPECT_EQ(engine::WriteFileAtomic("", "x").Error(), StorageError::BadArgument);
  // Joining an empty name adds a trailing separator, so the path names the folder and has no file
  // name of its own.
  EXPECT_EQ(engine::WriteFileAtomic(temp.Path() / "", "x").Error(), StorageError::BadArgument);
  EXPECT_EQ(engine::ReadWholeFile("").Error(), StorageError::BadArgument);
}

}  // namespace
