#pragma once

#include "platform/dialog_host.h"
#include "res/resources.h"

namespace zintara {

// The about box: template 100, run modally over the main dialog. OK or Enter end it
// with IDOK, Esc or the close box with IDCANCEL; the result is not used.
class CAboutDialog {
public:
    void DoModal(DialogHost& host) const { host.RunModalBox(AboutDialogTemplate()); }
};

}  // namespace zintara
