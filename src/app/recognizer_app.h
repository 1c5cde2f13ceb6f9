#pragma once

#include <string>

#include "platform/dialog_host.h"

namespace zintara {

// The application: it runs the main dialog as its only window and ends when the
// dialog closes.
class CRecognizerApp {
public:
    // Runs the main dialog modally on the host. Returns false: there is no message
    // loop of the application's own, so the program ends.
    // A file named on the command line is opened once the window is there.
    bool InitInstance(DialogHost& host, const std::string& fileToOpen = "");
};

}  // namespace zintara
