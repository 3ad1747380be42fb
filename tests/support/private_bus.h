// A session bus of a test's own, with nothing on it but what the test puts
// there, and the tests' stand-in for the desktop's portal
// (tests/ui/platform/portal/fake_portal.py). Both end with the test, also
// when the test dies. Needs PITAGORAS_DBUS_DAEMON, PITAGORAS_PYTHON and
// PITAGORAS_FAKE_PORTAL defined as the programs' paths.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pitagoras::ui {

// A program started with pipes to its standard input and output, ended
// (SIGTERM) with this object or when the test's process ends.
class Child {
 public:
  explicit Child(std::vector<std::string> argv) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      dup2(in[0], 0);
      dup2(out[1], 1);
      std::vector<char*> args;
      for (std::string& arg : argv) args.push_back(arg.data());
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = fdopen(out[0], "r");
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    close(in_);
    std::fclose(out_);
  }

  // The next line it writes, without its LF; empty at its end.
  std::string ReadLine() {
    char* line = nullptr;
    std::size_t size = 0;
    const ssize_t length = getline(&line, &size, out_);
    std::string text = length > 0 ? std::string(line, static_cast<std::size_t>(length)) : "";
    std::free(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  void WriteLine(const std::string& line) {
    const std::string text = line + '\n';
    ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  FILE* out_ = nullptr;
};

// A private session bus, set as the process's session bus for its life.
// The fake portal can be made activatable on it, started by the first call.
class PrivateBus {
 public:
  explicit PrivateBus(const std::string& activatable_answer = {}) {
    char dir[] = "/tmp/pitagoras-bus-XXXXXX";
    dir_ = mkdtemp(dir);
    std::filesystem::create_directory(dir_ / "services");
    if (!activatable_answer.empty())
      std::ofstream(dir_ / "services" / "org.freedesktop.portal.Desktop.service")
          << "[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=" PITAGORAS_PYTHON
             " " PITAGORAS_FAKE_PORTAL " "
          << activatable_answer << "\n";
    std::ofstream(dir_ / "bus.conf")
        << "<busconfig><type>session</type><listen>unix:dir=" << dir_.string()
        << "</listen><auth>EXTERNAL</auth><servicedir>" << (dir_ / "services").string()
        << "</servicedir><policy context=\"default\"><allow send_destination=\"*\" "
           "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
           "</busconfig>\n";
    daemon_ = std::make_unique<Child>(
        std::vector<std::string>{PITAGORAS_DBUS_DAEMON, "--nofork", "--print-address=1",
                                 "--config-file=" + (dir_ / "bus.conf").string()});
    setenv("DBUS_SESSION_BUS_ADDRESS", daemon_->ReadLine().c_str(), 1);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  ~PrivateBus() {
    daemon_.reset();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Child> daemon_;
};

// An argument or option the fake portal was called with: its D-Bus
// signature and its bytes.
using PortalArgument = std::pair<std::string, std::string>;
// Each by its name.
using PortalCall = std::map<std::string, PortalArgument>;

// The fake portal on the session bus, answering as `answer` says (see
// fake_portal.py); on the bus once constructed.
class FakePortal {
 public:
  explicit FakePortal(const std::string& answer)
      : child_({PITAGORAS_PYTHON, PITAGORAS_FAKE_PORTAL, answer}) {
    EXPECT_EQ(child_.ReadLine(), "ready");
  }

  // The arguments of the next call; waits for it.
  PortalCall NextCall() {
    PortalCall call;
    for (std::string line = child_.ReadLine(); !line.empty() && line != "end";
         line = child_.ReadLine()) {
      const std::size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
      std::string bytes;
      for (std::size_t i = second + 1; i + 1 < line.size(); i += 2)
        bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
      call[line.substr(0, tab)] = {line.substr(tab + 1, second - tab - 1), bytes};
    }
    return call;
  }

  // For the answer "held": the response to give now.
  void Answer(const std::string& response) { child_.WriteLine(response); }

 private:
  Child child_;
};

}  // namespace pitagoras::ui
