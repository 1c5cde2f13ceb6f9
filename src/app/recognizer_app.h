#pragma once

#include "platform/dialog_host.h"

namespace zintara {

// The application: it runs the main dialog as its only window and ends when the
// dialog closes.
class CRecognizerApp {
public:
    // Runs the main dialog modally on the host. Returns false: there is no message
    // loop of the application's own, so the program ends.
    bool InitInstance(DialogHost& host);
};

}  // namespace zintara
