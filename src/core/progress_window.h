#pragma once

#include "platform/form/form.h"

namespace scm::core {

// The run result of the progress window, kept in the run context.
bool GetDone();
void SetDone(bool done);

// A small window that runs the preparation driver interactively: Start runs
// PrepareCleanData, Cancel closes. Nothing in the library opens it; run from
// it, the driver needs the run context prepared as for BeforeExport.
class frmShow : public form::Form {
 public:
  frmShow();

  form::Label lblCaption{*this, "lblCaption", "正在卸载："};
  form::Label lblNow{*this, "lblNow"};
  form::Label lblTotal{*this, "lblTotal"};
  form::Label lblTable{*this, "lblTable"};
  form::Label lblSysName{*this, "lblSysName"};
  form::CommandButton cmdStart{*this, "cmdStart"};
  form::CommandButton cmdCancel{*this, "cmdCancel"};
  form::Animation AmXz{*this, "AmXz"};
  form::ProgressBar PrgXz{*this, "PrgXz"};

 protected:
  void OnLoad() override;
  void QueryClose(bool& cancel, form::CloseMode mode) override;

 private:
  void Start();
};

}  // namespace scm::core
