/*
 * Keeps the title, metrics and error shower in one optional that SetProgram fills. The getters and
 * the error path read it unchecked, so SetProgram must come first. Both waits run a single
 * Fl::wait inside ShowingErrors.
 */
#include "program.h"

#include <FL/Fl.H>

#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "platform_text.h"

namespace pitagoras::ui {

namespace {

struct Program {
  std::string title;
  Metrics metrics;
  ErrorShower show_error;
};
std::optional<Program> program;

// An empty message becomes "."; it is tested first because back() needs a character.
std::string ErrorText(std::string message) {
  if (message.empty() || message.back() != '.') message += '.';
  return message;
}

template <class Wait>
void ShowingErrors(Wait wait) {
  try {
    wait();
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise show what() in place
    // of the translated text.
    program->show_error(PlatformText("Out of memory."));
  } catch (const std::exception& e) {
    program->show_error(ErrorText(e.what()));
  }
}

}  // namespace

void SetProgram(std::string title, const Metrics& metrics, ErrorShower show_error) {
  program.emplace(Program{std::move(title), metrics, show_error});
}

const std::string& ProgramTitle() { return program->title; }

const Metrics& ProgramMetrics() { return program->metrics; }

void WaitForEvents() {
  ShowingErrors([] { Fl::wait(); });
}

void WaitForEvents(double seconds) {
  ShowingErrors([seconds] { Fl::wait(seconds); });
}

}  // namespace pitagoras::ui
