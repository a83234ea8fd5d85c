// One game per data folder.
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/FolderLock.h"
#include "support/TempFolder.h"

namespace {

using engine::FolderLock;
using testing::HasSubstr;

TEST(FolderLock, ASecondOwnerIsRefusedUntilTheFirstLetsGo) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build has no file locks: one page owns its storage";
#endif
  testing_support::TempFolder folder;
  FolderLock first;
  ASSERT_TRUE(first.Acquire(folder.Path()).Ok());

  FolderLock second;
  // A second lock in the same process must be refused too, which is not a given: POSIX record
  // locks taken with fcntl do not conflict within one process.
  const engine::StorageStatus refused = second.Acquire(folder.Path());
  EXPECT_FALSE(refused.Ok());
  EXPECT_THAT(refused.Message(), HasSubstr("another game is already using"));
  EXPECT_THAT(refused.Message(), HasSubstr(folder.Path().string()));
  EXPECT_FALSE(second.Held());

  // Another process is refused the same way.
  const pid_t child = ::fork();
  // The child reports through its exit code, 7 for refused and 0 for granted. It leaves with _exit
  // so that it neither returns into the test runner nor destroys its inherited copies of first and
  // folder.
  if (child == 0) {
    FolderLock other;
    ::_exit(other.Acquire(folder.Path()).Ok() ? 0 : 7);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 7);

  // Ownership goes with the move, so only releasing the new holder frees the folder.
  FolderLock moved = std::move(first);
  EXPECT_FALSE(second.Acquire(folder.Path()).Ok()) << "a moved lock is still held";
  moved.Release();
  EXPECT_TRUE(second.Acquire(folder.Path()).Ok());
}

TEST(FolderLock, ACrashedOwnerLeavesTheFolderFree) {
  testing_support::TempFolder folder;
  const pid_t child = ::fork();
  if (child == 0) {
    FolderLock lock;
    // On success the child keeps the lock and sleeps until it is killed.
    if (!lock.Acquire(folder.Path()).Ok()) ::_exit(7);
    ::pause();
  }
  // Wait until the child holds it, then kill it.
  FolderLock probe;
  for (int i = 0; i < 500 && probe.Acquire(folder.Path()).Ok(); ++i) {
    probe.Release();
    ::usleep(2000);
  }
  ASSERT_FALSE(probe.Held()) << "the child never took the lock";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // SIGKILL cannot be caught, so the child ran no release code and the lock must have ended with
  // its process. Waiting for the child first makes sure that it is gone.
  EXPECT_TRUE(probe.Acquire(folder.Path()).Ok());
}

TEST(FolderLock, AMissingFolderIsAClearError) {
  testing_support::TempFolder folder;
  FolderLock lock;
  // Acquire does not create the folder; a missing one is an error.
  const engine::StorageStatus status = lock.Acquire(folder / "gone");
  EXPECT_FALSE(status.Ok());
  EXPECT_THAT(status.Message(), HasSubstr("to lock the folder"));
}

}  // namespace
