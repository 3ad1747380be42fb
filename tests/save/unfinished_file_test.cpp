/*
 * Takes a save file from opening through writing to its end by publishing, discarding or the
 * signal handler's call, and judges each end by the names left in the folder. Open leaves no name
 * there while the file is being written, OpenNamed leaves one. RemoveUnfinishedSave is given no
 * file, so it depends on state kept outside the object, which Publish has to release.
 */
#include "save/unfinished_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "scratch_folder.h"

namespace pitagoras {
namespace {

class UnfinishedFileTest : public ::testing::Test {
 protected:
  // The folder is declared before fd, so it exists when its path is opened here, and it is still
  // there when the destructor closes fd.
  UnfinishedFileTest() : fd(open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~UnfinishedFileTest() override { close(fd); }

  ScratchFolder folder;
  int fd;
};

TEST_F(UnfinishedFileTest, PublishedUnderTheTargetNameOnlyWhetherNamedOrNot) {
  for (const bool named : {false, true}) {
    UnfinishedFile file;
    ASSERT_EQ(named ? file.OpenNamed(fd) : file.Open(fd), 0);
    const auto entries = Entries(folder.path());
    EXPECT_EQ(entries.size(), named ? 1u : 0u);
    for (const auto& name : entries) EXPECT_LE(name.size(), 19u) << name;
    ASSERT_EQ(write(file.fd(), "abc", 3), 3);
    EXPECT_EQ(file.Publish("target"), 0);
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"target"}));
    EXPECT_EQ(FileText(folder / "target"), "abc");
    // Published, it is no longer the handler's to remove.
    RemoveUnfinishedSave();
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"target"})) << named;
    // Left in place, this file would make the named round count two entries instead of one.
    std::filesystem::remove(folder / "target");
  }
}

TEST_F(UnfinishedFileTest, NamedFileIsRemovedByTheSignalHandlersCall) {
  UnfinishedFile file;
  ASSERT_EQ(file.OpenNamed(fd), 0);
  RemoveUnfinishedSave();
  EXPECT_TRUE(Entries(folder.path()).empty());
  // The name is already gone here; a late Discard must cope with that.
  file.Discard();
  EXPECT_TRUE(Entries(folder.path()).empty());
}

// _exit runs no destructors, so an empty folder afterwards is the work of RemoveUnfinishedSave
// alone.
void EndAtOnce(int) {
  RemoveUnfinishedSave();
  _exit(0);
}

TEST_F(UnfinishedFileTest, TerminationSignalMidSaveLeavesNothing) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // The block runs in a child process. It ends with 0 only through the handler; a failed open or
    // a wrong entry count falls through to _exit(1).
    EXPECT_EXIT(
        {
          std::signal(signal, EndAtOnce);
          UnfinishedFile file;
          if (file.OpenNamed(fd) == 0 && Entries(folder.path()).size() == 1) std::raise(signal);
          _exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(Entries(folder.path()).empty()) << signal;
  }
}

TEST_F(UnfinishedFileTest, DiscardRemovesTheFile) {
  for (const bool named : {false, true}) {
    UnfinishedFile file;
    ASSERT_EQ(named ? file.OpenNamed(fd) : file.Open(fd), 0);
    file.Discard();
    EXPECT_TRUE(Entries(folder.path()).empty()) << named;
  }
}

}  // namespace
}  // namespace pitagoras
