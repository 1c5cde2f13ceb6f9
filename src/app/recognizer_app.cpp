#include "app/recognizer_app.h"

#include "app/recognizer_dialog.h"

namespace zintara {

bool CRecognizerApp::InitInstance(DialogHost& host) {
    CRecognizerDialog dialog(host);
    host.DoModal(CRecognizerDialog::Template(), [&dialog](const Message& m) { return dialog.HandleMessage(m); },
                 [&dialog] { return dialog.OnInitDialog(); });
    return false;
}

}  // namespace zintara
