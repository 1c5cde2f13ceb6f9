#include "app/recognizer_app.h"

#include "app/recognizer_dialog.h"

namespace zintara {

bool CRecognizerApp::InitInstance(DialogHost& host, const std::string& fileToOpen) {
    CRecognizerDialog dialog(host);
    host.DoModal(CRecognizerDialog::Template(), [&dialog](const Message& m) { return dialog.HandleMessage(m); },
                 [&dialog, &fileToOpen] {
                     const bool focusFirst = dialog.OnInitDialog();
                     if (!fileToOpen.empty()) dialog.OpenImage(fileToOpen);
                     return focusFirst;
                 });
    return false;
}

}  // namespace zintara
