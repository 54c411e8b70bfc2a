#include "core/progress_window.h"

#include "core/diagnostics.h"
#include "core/driver.h"
#include "core/res_keys.h"
#include "core/run_context.h"

namespace scm::core {

bool GetDone() { return Ctx().mbDone; }
void SetDone(bool done) { Ctx().mbDone = done; }

frmShow::frmShow() : form::Form("frmShow", "供销链结转") {
  cmdStart.OnClick = [this] { Start(); };
  cmdCancel.OnClick = [this] { Close(); };
}

void frmShow::OnLoad() {
  Caption = CoreText(340);
  lblCaption.Caption = CoreText(341);
  cmdStart.Caption = GetResText("Vorn.SCM.ZephGXLJZ.frmshow.00003");
  cmdCancel.Caption = GetResText("Vorn.SCM.ZephGXLJZ.frmshow.00004");
}

void frmShow::Start() {
  cmdStart.Enabled = false;
  cmdCancel.Enabled = false;
  if (PrepareCleanData()) {
    SetDone(true);
    cmdCancel.Caption = GetResText("Vorn.SCM.ZephGXLJZ.frmshow.00001");
  } else {
    SetDone(false);
  }
  cmdCancel.Enabled = true;
  Close();
}

// A window closed without a successful run leaves its reason in the error
// log, bare, without an entry frame.
void frmShow::QueryClose(bool& /*cancel*/, form::CloseMode /*mode*/) {
  if (!GetDone()) Ctx().gErrText += CoreText(342);
}

}  // namespace scm::core
