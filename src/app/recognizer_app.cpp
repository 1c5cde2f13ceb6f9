#include "app/recognizer_app.h"

#include "app/recognizer_dialog.h"

namespace zintara {

bool CRecognizerApp::InitInstance(DialogHost& host, const std::string& fileToOpen) {
    CRecognizerDialog dialog(host);
    host.DoModal(CRecognizerDialog::Template(), [&dialog](const Message& m) { return dialog.HandleMessage(m); },
                 [&dialog, &host, &fileToOpen] {
                     const bool focusFirst = dialog.OnInitDialog();
                     // Opened as a dropped file is, once the window shows: a refusal's
                     // box then stands over it.
                     if (!fileToOpen.empty()) host.PostWhenShown(Message::DropFile(fileToOpen));
                     return focusFirst;
                 });
    return false;
}

}  // namespace zintara
