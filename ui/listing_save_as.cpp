/*
 * Carries a save from the question where to the finished file. save_as asks through the desktop
 * portal or, when that falls back, in the program's own dialog; save then runs a ListingSave
 * through Start, repeated Step calls on a second thread, and Finish or Cancel back on the first.
 * folder_ is where the next question begins, and it moves only after a save that succeeded.
 */
#include "listing_save_as.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <thread>
#include <variant>

#include "save/listing_save.h"
#include "save/path_parts.h"
#include "save/save_failure.h"
#include "save/save_target.h"
#include "save/suggested_file.h"
#include "save/typed_path.h"
#include "ui/platform/base/busy_cursor.h"
#include "ui/platform/controls/message_box.h"
#include "ui/platform/controls/portal_save_file.h"
#include "ui/platform/controls/progress_window.h"
#include "ui/platform/controls/text_dialog.h"

using namespace pitagoras::ui;

ListingSaveAs::ListingSaveAs(Form& window, const pitagoras::ResultList& list,
                             const std::uint32_t& limit)
    : window_(window), list_(list), limit_(limit), folder_(pitagoras::DocumentsFolder()) {}

std::vector<Command> ListingSaveAs::commands() {
  return {{"Zapisz &jako...", {FL_CTRL | 's'}, [] { return true; }, [this] { save_as(); }}};
}

void ListingSaveAs::save_as() {
  if (const auto target = ask_target(pitagoras::SuggestedFileName(limit_))) save(*target);
}

std::optional<std::string> ListingSaveAs::ask_target(const std::string& name) {
  using Kind = portal::SaveFileAnswer::Kind;
  const portal::SaveFileAnswer answer = AskPortalForSaveFile(window_, "Zapisz jako", name, folder_);
  // Falling back and cancelling are kept apart: a cancelled dialog is an answer, and must not
  // bring up a second one.
  if (answer.kind == Kind::kFallBack) return ask_in_own_dialog(name);
  if (answer.kind == Kind::kCancelled) return {};
  return answer.path;
}

std::optional<std::string> ListingSaveAs::ask_in_own_dialog(const std::string& name) {
  const TextQuestion question{"Zapisz jako", "Plik:", "OK", false, PATH_MAX};
  std::string target;
  // accept_typed fills in target, so what is returned is the path it checked and not the text as
  // typed.
  if (!AskForText(window_, question, folder_ + "/" + name,
                  [&](std::string_view typed) { return accept_typed(typed, target); }))
    return {};
  return target;
}

bool ListingSaveAs::accept_typed(std::string_view typed, std::string& target) {
  const auto path = pitagoras::TypedTarget(typed, folder_, pitagoras::HomeFolder());
  if (!path) {
    ShowMessage("Podaj nazwe pliku.");
    return false;
  }
  const auto checked = pitagoras::SaveTarget::Check(*path);
  if (const int* error = std::get_if<int>(&checked)) {
    // A missing folder, or a file where a folder should be, is told at once and refuses the typed
    // text. Other errors pass here and are left for save to meet.
    if (*error == ENOENT || *error == ENOTDIR) {
      ShowError(pitagoras::FailureMessage({*path, *error}));
      return false;
    }
  } else if (std::get<pitagoras::SaveTarget>(checked).replaced() &&
             !AskYesNo("Plik " + pitagoras::NameOf(*path) + " istnieje. Zastapic?")) {
    return false;
  }
  target = *path;
  return true;
}

void ListingSaveAs::save(const std::string& target) {
  auto started = pitagoras::ListingSave::Start(list_, target);
  if (const auto* failure = std::get_if<pitagoras::SaveFailure>(&started)) {
    ShowError(pitagoras::FailureMessage(*failure));
    return;
  }
  // This refers into started, which therefore has to outlive the writer thread.
  auto& save = std::get<pitagoras::ListingSave>(started);
  // The steps run on a thread of their own, so that the windows, and screen
  // readers, are answered however slow the disk is. Termination signals go
  // to this thread, which gives the file its name (Finish).
  std::atomic<std::size_t> written{0};
  // cancelled goes to the writer; done and written come back from it.
  std::atomic<bool> cancelled{false}, done{false};
  std::jthread writer([&] {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    while (!cancelled && save.Step()) written = save.written();
    // Says just that the writer has stopped, be it finished or cancelled. Whether the save worked
    // is known from Finish.
    done = true;
  });
  {
    const BusyCursor busy;
    ProgressWindow progress(window_, "Zapisywanie...");
    // At least 1, as an empty listing would otherwise give 0 / 0. With 1024 of 4096 written the
    // window is given 0.25.
    const auto total = static_cast<double>(std::max<std::size_t>(save.total(), 1));
    // A cancel does not leave the loop: the window is served until the writer has ended the step
    // it is in.
    while (!done)
      if (!progress.wait(static_cast<double>(written) / total)) cancelled = true;
  }
  // After the join no step can be running, so Cancel or Finish has save to itself.
  writer.join();
  // A cancel that arrives during the last step still counts, and Finish is not called.
  if (cancelled) {
    save.Cancel();
    return;
  }
  if (const auto failure = save.Finish()) {
    ShowError(pitagoras::FailureMessage(*failure));
    return;
  }
  folder_ = pitagoras::FolderOf(target);
}
