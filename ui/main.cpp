#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "start.h"

int main() {
  pitagoras::ui::Application application;
  application.create_form(fmain);
  application.create_form(fwynik);
  pitagoras::ui::StartAccessibility(application.title().c_str(), {fmain, fwynik});
  application.run();
}
