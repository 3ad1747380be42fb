/*
 * Checks the name and folder suggested for a save. DocumentsFolderIn is tested on text alone, with
 * the home folder passed in; DocumentsFolder is tested through the environment and real
 * user-dirs.dirs files in a scratch home.
 */
#include "save/suggested_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "scratch_folder.h"

namespace pitagoras {
namespace {

TEST(SuggestedFileTest, NameHoldsTheLimitInDecimal) {
  EXPECT_EQ(SuggestedFileName(0), "pitagoras-0.txt");
  EXPECT_EQ(SuggestedFileName(25), "pitagoras-25.txt");
  EXPECT_EQ(SuggestedFileName(10000000), "pitagoras-10000000.txt");
}

TEST(SuggestedFileTest, DocumentsFolderIsReadAsXdgUserDirsWritesIt) {
  const struct {
    std::string text, folder;
  } kCases[] = {
      {"", "/home/ala"},
      {"# This file is written by xdg-user-dirs-update\n"
       "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n"
       "XDG_MUSIC_DIR=\"$HOME/Muzyka\"\n",
       "/home/ala/Dokumenty"},
      {"XDG_DOCUMENTS_DIR=\"/srv/dokumenty\"", "/srv/dokumenty"},
      {"  XDG_DOCUMENTS_DIR = \"$HOME/Moje dokumenty\"  # note\n", "/home/ala/Moje dokumenty"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/ala"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/ala"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Doc/\"\n", "/home/ala/Doc"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"\n", "/home/ala/a\"b"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n", "/home/ala/B"},
      // What xdg-user-dirs does not write is passed over.
      {"#XDG_DOCUMENTS_DIR=\"$HOME/Doc\"\n", "/home/ala"},
      {"XDG_DOCUMENTS_DIR=\"Doc\"\n", "/home/ala"},
      {"XDG_DOCUMENTS_DIR=$HOME/Doc\n", "/home/ala"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEDoc\"\n", "/home/ala"},
      {"XDG_DOCUMENTS_DIRS=\"$HOME/Doc\"\n", "/home/ala"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Doc\"\r\n", "/home/ala/Doc"},
  };
  // The last valid assignment wins, so A then B gives /home/ala/B. A value has to be quoted and
  // either absolute or start with $HOME, followed by a slash or nothing; otherwise the home folder
  // is the answer.
  for (const auto& c : kCases)
    EXPECT_EQ(DocumentsFolderIn(c.text, "/home/ala"), c.folder) << c.text;
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, which may overwrite or free the text getenv points to.
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a literal does.
  const char* name_;
  // Empty when the variable was not set, so that the destructor unsets it instead of leaving it
  // set to nothing.
  std::optional<std::string> old_;
};

TEST(SuggestedFileTest, DocumentsFolderComesFromTheConfigFolderElseHome) {
  ScratchFolder home;
  const ScopedVariable home_variable("HOME", home.path().string());
  const ScopedVariable unset_config("XDG_CONFIG_HOME", "");
  EXPECT_EQ(DocumentsFolder(), home.path().string());  // no user-dirs.dirs

  std::filesystem::create_directory(home.path() / ".config");
  WriteFile(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n");
  EXPECT_EQ(DocumentsFolder(), home / "Dokumenty");

  std::filesystem::create_directory(home.path() / "config");
  WriteFile(home / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/doc\"\n");
  // The .config file is still there, so this shows XDG_CONFIG_HOME taking precedence. Destruction
  // runs in reverse order, so this object undoes its change before unset_config restores the value
  // from before the test.
  const ScopedVariable config("XDG_CONFIG_HOME", home / "config");
  EXPECT_EQ(DocumentsFolder(), "/srv/doc");
}

}  // namespace
}  // namespace pitagoras
