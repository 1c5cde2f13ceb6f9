#pragma once

// The main dialog running on the headless host, as a test drives it. Start() is also
// a restart: the new run keeps the settings of the last, as the real program does.

#include <map>
#include <memory>
#include <string>

#include "app/recognizer_dialog.h"
#include "platform/headless_host.h"

namespace zintara::testing {

struct DialogSession {
    DialogSession() { Start(); }

    void Start() {
        auto settings = host ? host->settings : std::map<std::string, std::string>{};
        dialog.reset();
        host = std::make_unique<HeadlessHost>();
        host->settings = settings;
        dialog = std::make_unique<CRecognizerDialog>(*host);
        host->DoModal(CRecognizerDialog::Template(), [this](const Message& m) { return dialog->HandleMessage(m); },
                      [this] { return dialog->OnInitDialog(); });
    }

    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<CRecognizerDialog> dialog;
};

}  // namespace zintara::testing
