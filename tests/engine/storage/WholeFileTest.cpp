// Whole-file read and the atomic write: what is on disk after every way a write can fail.
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

class WholeFile : public testing::Test {
 protected:
  // The names in the temporary folder, so a leftover temporary file shows.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::string Contents(const std::filesystem::path& file) const {
    const auto read = engine::ReadWholeFile(file);
    EXPECT_TRUE(read.Ok()) << read.Message();
    return read.Value();
  }

  testing_support::LogCapture log;
  testing_support::TempFolder temp;
  std::filesystem::path file = temp / "store.json";
};

TEST_F(WholeFile, WriteThenReadGivesBackEveryByte) {
  const std::string bytes = std::string("caf\xc3\xa9\0\n\r\xff", 9) + std::string(40000, 'x');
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
  const Case cases[] = {
      {WriteStep::CreateTemp, EROFS, "creating"}, {WriteStep::WriteBytes, ENOSPC, "writing"},
      {WriteStep::SyncFile, EIO, "flushing"},     {WriteStep::CloseFile, EIO, "closing"},
      {WriteStep::Rename, EXDEV, "renaming"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.during);
    ASSERT_TRUE(engine::WriteFileAtomic(file, "old contents").Ok());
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
  const auto status = engine::WriteFileAtomic(
      file, "new", [](WriteStep step) { return step == WriteStep::Rename ? EIO : 0; });
  EXPECT_FALSE(status.Ok());
  EXPECT_THAT(Names(), IsEmpty());
}

// A real short write: the file-size limit lets the first bytes through and then refuses.
TEST_F(WholeFile, AWriteCutOffHalfwayLeavesTheOldFile) {
  ASSERT_TRUE(engine::WriteFileAtomic(file, "old contents").Ok());
  const std::string big(64 * 1024, 'n');

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 1000;
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const auto status = engine::WriteFileAtomic(file, big);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(status.Error(), StorageError::WriteFailed);
  EXPECT_THAT(status.Message(), HasSubstr("File too large"));
  EXPECT_EQ(Contents(file), "old contents");
  EXPECT_THAT(Names(), ElementsAre("store.json"));
}

TEST_F(WholeFile, AMissingOrBlockedFolderFailsAndCreatesNothing) {
  std::ofstream(temp / "plain") << "x";
  for (const auto& target : {temp / "missing" / "store.json", temp / "plain" / "store.json"}) {
    SCOPED_TRACE(target.string());
    const auto status = engine::WriteFileAtomic(target, "new");
    EXPECT_EQ(status.Error(), StorageError::WriteFailed);
    EXPECT_THAT(status.Message(), HasSubstr(target.string()));
  }
  EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
  EXPECT_THAT(Names(), ElementsAre("plain"));
}

// Root writes through permission bits, so this one only proves anything for other users.
TEST_F(WholeFile, AReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  ASSERT_TRUE(engine::WriteFileAtomic(file, "old").Ok());
  ::chmod(temp.Path().c_str(), 0555);
  const auto status = engine::WriteFileAtomic(file, "new");
  ::chmod(temp.Path().c_str(), 0755);
  EXPECT_EQ(status.Error(), StorageError::WriteFailed);
  EXPECT_THAT(status.Message(), HasSubstr("Permission denied"));
  EXPECT_EQ(Contents(file), "old");
  EXPECT_THAT(Names(), ElementsAre("store.json"));
}

TEST_F(WholeFile, ATemporaryFileLeftByACrashIsReplaced) {
  std::ofstream(engine::TempPathFor(file)) << "half a write from last time";
  ASSERT_TRUE(engine::WriteFileAtomic(file, "new").Ok());
  EXPECT_EQ(Contents(file), "new");
  EXPECT_THAT(Names(), ElementsAre("store.json"));
}

TEST_F(WholeFile, ALinkUnderTheTemporaryNameIsNotFollowed) {
  const auto elsewhere = temp / "elsewhere";
  std::ofstream(elsewhere) << "precious";
  std::filesystem::create_symlink(elsewhere, engine::TempPathFor(file));
  ASSERT_TRUE(engine::WriteFileAtomic(file, "new").Ok());
  EXPECT_EQ(Contents(elsewhere), "precious");
  EXPECT_EQ(Contents(file), "new");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_THAT(Names(), ElementsAre("elsewhere", "store.json"));
}

TEST_F(WholeFile, AFailedFolderSyncKeepsTheNewFileAndSaysSo) {
  const auto status = engine::WriteFileAtomic(
      file, "new", [](WriteStep step) { return step == WriteStep::SyncFolder ? EIO : 0; });
  EXPECT_TRUE(status.Ok()) << "the rename is done and cannot be taken back";
  EXPECT_EQ(Contents(file), "new");
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "could not sync its folder"));
}

TEST_F(WholeFile, ANameThatIsNoFileIsRefused) {
  EXPECT_EQ(engine::WriteFileAtomic("", "x").Error(), StorageError::BadArgument);
  EXPECT_EQ(engine::WriteFileAtomic(temp.Path() / "", "x").Error(), StorageError::BadArgument);
  EXPECT_EQ(engine::ReadWholeFile("").Error(), StorageError::BadArgument);
}

}  // namespace
