/*
 * Paints the icon in two sizes, creates both windows, links them and runs the application. The
 * order matters: fmain and fwynik are used by show_results_in and StartAccessibility, so
 * create_form has to come first.
 */
#include "Unit1.h"
#include "Unit2.h"
#include "ui/icon/icon.h"
#include "ui/platform/accessibility/start.h"
#include "ui/platform/application.h"
#include "ui/platform/base/program.h"

int main() {
  const pitagoras::draw::Canvas icons[] = {pitagoras::draw::Paint(pitagoras::IconShapes(), 32),
                                           pitagoras::draw::Paint(pitagoras::IconShapes(), 16)};
  pitagoras::ui::Application application(icons);
  application.create_form(fmain);
  application.create_form(fwynik);
  fmain->show_results_in(*fwynik);
  pitagoras::ui::StartAccessibility(pitagoras::ui::ProgramTitle().c_str(), {fmain, fwynik});
  application.run();
}
