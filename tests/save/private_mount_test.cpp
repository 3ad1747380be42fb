// A full disk and a read-only file system, on mounts of the test's own: in a
// mount namespace of its own, so that they vanish with it. Skipped where
// mounting is not allowed.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "save/listing_save.h"
#include "scratch_folder.h"

namespace pitagoras {
namespace {

namespace fs = std::filesystem;

bool MountsArePrivate() {
  static const bool private_mounts =
      unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return private_mounts;
}

class PrivateMountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MountsArePrivate()) GTEST_SKIP() << "no mount namespace: " << std::strerror(errno);
    fs::create_directory(disk);
  }
  void TearDown() override {
    for (auto at = mounts.rbegin(); at != mounts.rend(); ++at) umount2(at->c_str(), MNT_DETACH);
  }

  // A tmpfs of `size` bytes at disk, holding an old file "target".
  void MountDisk(const char* size) {
    ASSERT_EQ(mount("save-test", disk.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()),
              0)
        << std::strerror(errno);
    mounts.push_back(disk);
    WriteFile(disk + "/target", "old\n");
  }

  void ExpectRefused(const ResultList& list, const std::string& name, int error) {
    const auto before = Entries(disk);
    const auto failure = SaveListing(list, disk + "/" + name);
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->error, error) << name;
    EXPECT_EQ(Entries(disk), before) << name;
    EXPECT_EQ(FileText(disk + "/target"), "old\n") << name;
  }

  ScratchFolder folder;
  std::string disk = folder / "disk";
  std::vector<std::string> mounts;  // unmounted last first
};

TEST_F(PrivateMountTest, FullDiskIsFoundBeforeWritingAndLeavesNothing) {
  MountDisk("64k");
  ResultList list;
  for (int k = 0; k < 20000; ++k) list.append("line " + std::to_string(k));
  ASSERT_GT(list.byte_size(), std::size_t{64} << 10);
  ExpectRefused(list, "target", ENOSPC);
  ExpectRefused(list, "new", ENOSPC);
}

TEST_F(PrivateMountTest, ReadOnlyFileSystemIsNoPermission) {
  MountDisk("1m");
  ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);
  ResultList list;
  list.append("3\t4\t5");
  ExpectRefused(list, "target", EROFS);
  ExpectRefused(list, "new", EROFS);
}

// A folder of a writable file system bound read-only in another place.
TEST_F(PrivateMountTest, ReadOnlyBindMountIsNoPermission) {
  const std::string shown = folder / "shown";
  fs::create_directory(shown);
  WriteFile(disk + "/target", "old\n");
  ASSERT_EQ(mount(disk.c_str(), shown.c_str(), nullptr, MS_BIND, nullptr), 0)
      << std::strerror(errno);
  mounts.push_back(shown);
  ASSERT_EQ(mount(nullptr, shown.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);
  ResultList list;
  list.append("3\t4\t5");
  for (const std::string name : {"target", "new"}) {
    const auto failure = SaveListing(list, shown + "/" + name);
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->error, EROFS) << name;
  }
  EXPECT_EQ(Entries(disk), (std::set<std::string>{"target"}));
  EXPECT_EQ(FileText(disk + "/target"), "old\n");
}

}  // namespace
}  // namespace pitagoras
