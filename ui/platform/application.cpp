#include "application.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <vector>

#include "desktop_colours.h"
#include "save/unfinished_file.h"
#include "ui/platform/base/pictures.h"
#include "ui/platform/base/platform_text.h"
#include "ui/platform/base/program.h"
#include "ui/platform/controls/message_box.h"
#include "ui/platform/x11/display.h"
#include "ui/platform/x11/selection_owner.h"

namespace pitagoras::ui {

namespace {

// The windows' icon, in every size given.
std::vector<std::unique_ptr<Fl_RGB_Image>> icons;

// Made before it is needed: LostServer may not allocate.
std::string lost_server_line;

// Both run in a state where little is safe: they only write or remove a
// file, and leave.
[[noreturn]] int LostServer(Display*) {
  [[maybe_unused]] const auto written =
      write(STDERR_FILENO, lost_server_line.data(), lost_server_line.size());
  _exit(1);
}

[[noreturn]] void EndAtOnce(int) {
  RemoveUnfinishedSave();
  _exit(0);
}

void EndOnTerminationSignals() {
  struct sigaction action{};
  action.sa_handler = EndAtOnce;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// The catalogues of the platform's texts: beside the program in the build
// tree, else in share/locale of the prefix it is installed in.
std::filesystem::path Catalogues(const std::filesystem::path& executable) {
  const auto dir = executable.parent_path();
  const auto beside = dir / "locale";
  return std::filesystem::is_directory(beside) ? beside : dir.parent_path() / "share" / "locale";
}

}  // namespace

std::string ApplicationTitle(std::string_view file_name) {
  const auto slash = file_name.rfind('/');
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  std::string title(file_name.substr(0, file_name.find('.')));
  for (std::size_t i = 1; i < title.size(); ++i)
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  return title;
}

Application::Application(std::span<const draw::Canvas> icons_given) {
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
  lost_server_line = ProgramName() + ": lost the connection to the X server\n";
  EndOnTerminationSignals();
  UsePlatformLanguage(Catalogues(executable));
  OpenDisplay();
  XSetIOErrorHandler(LostServer);
  FollowDesktopColours();
  SetProgram(ApplicationTitle(executable), Metrics(DesktopDpi()), ShowError);
  Fl_Window::default_xclass(ProgramTitle().c_str());
  std::vector<const Fl_RGB_Image*> images;
  for (const draw::Canvas& icon : icons_given) {
    icons.push_back(ToImage(icon));
    images.push_back(icons.back().get());
  }
  Fl_Window::default_icons(images.data(), static_cast<int>(images.size()));
}

Application::~Application() {
  forms_.clear();
  icons.clear();
}

void Application::run() {
  Form* main = Form::main_form();
  main->show();
  while (main->shown()) WaitForEvents();
  // What was copied outlives the program when a clipboard manager takes it
  // over; the windows are gone from the screen meanwhile.
  while (Fl_Window* shown = Fl::first_window()) shown->hide();
  HandClipboardToManager();
}

}  // namespace pitagoras::ui
