/*
 * Saves listings to real files in scratch folders and checks the text written, the error returned
 * and the names left behind, since a stray working file would show up among them. Two tests drive
 * a ListingSave by hand: Start gives a variant that holds the save if it could begin, Step is
 * called until it returns false, and Finish gives an optional failure. The others go through
 * SaveListing, which does the whole save in one call and reports in the same way.
 */
#include "save/listing_save.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <variant>

#include "scratch_folder.h"
#include "tests/support/list_text.h"

namespace pitagoras {
namespace {

namespace fs = std::filesystem;

void AppendTriples(ResultList& list) {
  list.append("3\t4\t5");
  list.append("6\t8\t10");
  list.append("c=10\tl.rozwiazan=2");
}

// About 2.5 steps of text in three chunks, so that steps and pieces end in
// different places.
void AppendManyLines(ResultList& list) {
  ResultList::Writer writer;
  // A line is 25 characters and the digits of k, so close to 32 bytes once k is large; dividing
  // 2.5 steps by 32 gives the number of lines.
  const std::size_t lines = ListingSave::kStepBytes * 5 / 2 / 32;
  for (std::size_t k = 0; k < lines; ++k) {
    // Asking for more room than a chunk has left starts a new chunk.
    if (k == lines / 3 || k == 2 * lines / 3) writer.reserve(std::size_t{100} << 20);
    WriteLine(writer, "line " + std::to_string(k) + std::string(20, '.'));
  }
  writer.commit(list);
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and the same
// three lines in `list`.
class ListingSaveTest : public ::testing::Test {
 protected:
  ListingSaveTest() { AppendTriples(list); }

  ScratchFolder folder;
  ResultList list;
};

TEST_F(ListingSaveTest, SavesExactlyTheListingsBytesStepByStep) {
  const struct {
    const char* name;
    void (*fill)(ResultList&);
    // Checks the test's own data: without several pieces in "many", the save would never have to
    // cross from one to the next.
    std::size_t pieces_at_least;
  } kCases[] = {
      {"empty", [](ResultList&) {}, 0},
      {"small", AppendTriples, 1},
      {"many", AppendManyLines, 3},
  };
  for (const auto& c : kCases) {
    ResultList lines;
    c.fill(lines);
    ASSERT_GE(lines.piece_count(), c.pieces_at_least) << c.name;
    auto started = ListingSave::Start(lines, folder / c.name);
    ASSERT_TRUE(std::holds_alternative<ListingSave>(started)) << c.name;
    auto& save = std::get<ListingSave>(started);
    EXPECT_EQ(save.total(), lines.byte_size());
    std::size_t steps = 0, before = 0;
    bool more = true;
    while (more) {
      more = save.Step();
      // The call that returns false counts too. An empty listing takes 0 + 1 = 1 step, a small one
      // 1 + 1 = 2, and "many", at about 2.5 steps of text, 3 + 1 = 4.
      ++steps;
      EXPECT_LE(save.written() - before, ListingSave::kStepBytes);
      before = save.written();
    }
    EXPECT_EQ(save.written(), save.total()) << c.name;
    // The steps that write, and the one that syncs.
    EXPECT_EQ(steps,
              (lines.byte_size() + ListingSave::kStepBytes - 1) / ListingSave::kStepBytes + 1)
        << c.name;
    EXPECT_EQ(save.Finish(), std::nullopt) << c.name;
    EXPECT_EQ(FileText(folder / c.name), ListText(lines)) << c.name;
  }
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"empty", "small", "many"}));
}

TEST_F(ListingSaveTest, NewFileGetsTheModeTheUmaskLeaves) {
  // The modes expected are 0666 without the mask's bits: 0644, 0600 and 0666. The file names carry
  // the mask in decimal, so 022 gives "umask18".
  for (const mode_t mask : {022, 077, 0}) {
    const mode_t before = umask(mask);
    const std::string file = folder / ("umask" + std::to_string(mask));
    EXPECT_EQ(SaveListing(list, file), std::nullopt);
    // The umask belongs to the whole process, so it is put back before the ASSERT below can leave
    // the test.
    umask(before);
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask) << mask;
  }
}

TEST_F(ListingSaveTest, ReplacedFileKeepsItsModeOwnerAndGroup) {
  const std::string file = folder / "old";
  WriteFile(file, "old text, longer than the listing's, so that nothing of it may stay\n");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  // Giving a file to another owner takes root's rights (CAP_CHOWN); without them the test fails
  // here. The ids need no account behind them.
  ASSERT_EQ(chown(file.c_str(), 1234, 5678), 0);
  struct stat old;
  ASSERT_EQ(stat(file.c_str(), &old), 0);

  EXPECT_EQ(SaveListing(list, file), std::nullopt);
  EXPECT_EQ(FileText(file), ListText(list));
  struct stat now;
  ASSERT_EQ(stat(file.c_str(), &now), 0);
  EXPECT_NE(now.st_ino, old.st_ino);  // a new file, renamed over the old one
  EXPECT_EQ(now.st_mode & 07777, 0640u);
  EXPECT_EQ(now.st_uid, 1234u);
  EXPECT_EQ(now.st_gid, 5678u);
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"old"}));
}

TEST_F(ListingSaveTest, SymlinkTargetReplacesTheRealFileAndStaysALink) {
  fs::create_directory(folder.path() / "real");
  WriteFile(folder / "real/file", "old\n");
  const struct {
    std::string link, points_to, real_file;
  } kCases[] = {
      {"relative", "real/file", "real/file"},
      {"absolute", folder / "real/file", "real/file"},
      {"chain", "relative", "real/file"},
      {"dangling", "real/new", "real/new"},
  };
  for (const auto& c : kCases) {
    // A relative target is resolved from the link's own folder, not the working directory. "chain"
    // points to the link "relative", so that case must stay after the one that makes it.
    fs::create_symlink(c.points_to, folder.path() / c.link);
    // Puts the old text back, or a case could pass on what the case before it saved.
    WriteFile(folder / "real/file", "old\n");
    EXPECT_EQ(SaveListing(list, folder / c.link), std::nullopt) << c.link;
    EXPECT_TRUE(fs::is_symlink(folder.path() / c.link)) << c.link;
    EXPECT_EQ(fs::read_symlink(folder.path() / c.link), c.points_to) << c.link;
    EXPECT_EQ(FileText(folder / c.real_file), ListText(list)) << c.link;
  }
  EXPECT_EQ(Entries(folder.path() / "real"), (std::set<std::string>{"file", "new"}));
}

TEST_F(ListingSaveTest, SavesUnderTheLongestNameAndRefusesALongerOne) {
  // 255 bytes is the longest name common Linux file systems take. A working file named by adding
  // to the target's name would not fit, so this also holds the save to a name of another kind.
  const std::string longest(255, 'n');
  EXPECT_EQ(SaveListing(list, folder / longest), std::nullopt);
  EXPECT_EQ(FileText(folder / longest), ListText(list));
  const auto failure = SaveListing(list, folder / (longest + "n"));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->error, ENAMETOOLONG);
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{longest}));
}

// Each target in place of "target" is refused, and the folder is left as it was.
TEST_F(ListingSaveTest, RefusesWhatItMayNotReplace) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    // What is saved to, which may differ from what `make` creates: "target/file" goes through a
    // plain file named "target", hence ENOTDIR.
    std::string typed;  // under the folder
    int error;
  } kCases[] = {
      {"a pipe", [](const std::string& t) { ASSERT_EQ(mkfifo(t.c_str(), 0666), 0); }, "target",
       kNotRegularFile},
      {"a socket",
       [](const std::string& t) {
         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // Copying one byte less than the array holds leaves the zero from the initializer as the
         // terminator.
         t.copy(address.sun_path, sizeof address.sun_path - 1);
         ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         // Closing the descriptor leaves the socket's name in the folder, which is what the save
         // must meet.
         close(s);
       },
       "target", kNotRegularFile},
      {"a folder", [](const std::string& t) { fs::create_directory(t); }, "target", EISDIR},
      {"a link to a folder",
       [](const std::string& t) {
         fs::create_directory(t + ".d");
         fs::create_symlink(t + ".d", t);
       },
       "target", EISDIR},
      {"a missing folder", [](const std::string&) {}, "missing/target", ENOENT},
      {"a file in place of the folder", [](const std::string& t) { WriteFile(t, "x"); },
       "target/file", ENOTDIR},
      {"a read-only file",
       [](const std::string& t) {
         // Renaming over a file asks for write permission on its folder, not on the file, so
         // EACCES has to come from a look at the target itself.
         WriteFile(t, "kept\n");
         ASSERT_EQ(chmod(t.c_str(), 0444), 0);
       },
       "target", EACCES},
  };
  for (const auto& c : kCases) {
    ScratchFolder scratch;
    c.make(scratch / "target");
    const auto before = Entries(scratch.path());
    // Only a regular file is read: opening the pipe for reading would block, as nothing writes to
    // it.
    const std::string kept =
        fs::is_regular_file(scratch / "target") ? FileText(scratch / "target") : "";
    const auto failure = SaveListing(list, scratch / c.typed);
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->error, c.error) << c.what;
    EXPECT_EQ(failure->target, scratch / c.typed) << c.what;
    EXPECT_EQ(Entries(scratch.path()), before) << c.what;
    if (!kept.empty()) {
      EXPECT_EQ(FileText(scratch / "target"), kept) << c.what;
    }
  }
}

TEST_F(ListingSaveTest, CancelOrGivingUpKeepsTheOldTargetAndLeavesNothing) {
  ResultList many;
  AppendManyLines(many);
  for (const bool cancel : {true, false}) {
    WriteFile(folder / "target", "old\n");
    {
      // The variant lives only to the end of this block, before the checks on the folder. In the
      // round without Cancel, its destruction halfway through is the giving up.
      auto started = ListingSave::Start(many, folder / "target");
      ASSERT_TRUE(std::holds_alternative<ListingSave>(started));
      auto& save = std::get<ListingSave>(started);
      // True because the text needs more than one step, so the save is stopped with part of it
      // written.
      EXPECT_TRUE(save.Step());
      if (cancel) {
        save.Cancel();
        EXPECT_FALSE(save.Step());
        const auto failure = save.Finish();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error, ECANCELED);
      }
    }
    EXPECT_EQ(FileText(folder / "target"), "old\n") << cancel;
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"target"})) << cancel;
  }
}

}  // namespace
}  // namespace pitagoras
