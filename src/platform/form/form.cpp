#include "platform/form/form.h"

#include <strings.h>

#include "platform/error.h"

namespace scm::form {

Control::Control(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {
  owner.controls_.push_back(this);
}

bool CommandButton::Click() {
  if (!Enabled || !Visible || !Owner().IsLoaded() || !OnClick) return false;
  OnClick();
  return true;
}

void ProgressBar::SetValue(int32_t value) {
  if (value < Min || value > Max) {
    throw Error(errnum::kInvalidPropertyValue, Name(),
                "Invalid property value: " + std::to_string(value) + " is outside " + std::to_string(Min) + ".." +
                    std::to_string(Max));
  }
  value_ = value;
}

Form::Form(std::string name, std::string caption) : Caption(std::move(caption)), name_(std::move(name)) {}

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  OnLoad();
}

void Form::Show() {
  Load();
  if (loaded_) visible_ = true;
}

bool Form::Close(CloseMode mode) {
  // A close asked for while one is running (a hook closing again) is the
  // same close.
  if (!loaded_ || closing_) return false;
  closing_ = true;
  bool cancel = false;
  QueryClose(cancel, mode);
  if (!cancel) OnUnload(cancel);
  closing_ = false;
  if (cancel) return false;
  loaded_ = false;
  visible_ = false;
  return true;
}

Control* Form::Find(std::string_view name) const {
  for (Control* c : controls_) {
    if (c->Name().size() == name.size() && strncasecmp(c->Name().data(), name.data(), name.size()) == 0) return c;
  }
  return nullptr;
}

}  // namespace scm::form
