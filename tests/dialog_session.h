#pragma once

// The main dialog running on the headless host, as a test drives it: what a user
// does (clicks, strokes, the window menu) and what the window shows. Start() is also
// a restart: the new run keeps the settings of the last, as the real program does.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/recognizer_dialog.h"
#include "display/layout.h"
#include "platform/headless_host.h"
#include "res/resources.h"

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
                      [this] { return focusOnFirstTabStop = dialog->OnInitDialog(); });
    }

    void Click(uint32_t controlId) { host->Send(Message::Command(controlId)); }
    void Menu(uint32_t commandId) { host->Send(Message::SysCommand(commandId)); }
    void Analyze() { Click(kIdAnalyze); }
    void Press(int x, int y) { host->Send(Message::Mouse(kMsgLButtonDown, x, y)); }
    void Move(int x, int y) { host->Send(Message::Mouse(kMsgMouseMove, x, y)); }
    void Release(int x, int y) { host->Send(Message::Mouse(kMsgLButtonUp, x, y)); }
    // Pressed at the first point, moved through the others, released at the last.
    void Stroke(std::initializer_list<Point> points) {
        auto it = points.begin();
        Press(it->x, it->y);
        for (++it; it != points.end(); ++it) Move(it->x, it->y);
        Release((points.end() - 1)->x, (points.end() - 1)->y);
    }
    void DrawSquare() { Stroke({{50, 50}, {110, 50}, {110, 110}, {50, 110}, {50, 50}}); }

    uint32_t Screen(int x, int y) const { return host->ClientSurface().GetPixel(x, y); }
    // The canvas as the user sees it, as Screen() gives each pixel.
    std::vector<uint32_t> Canvas() const {
        std::vector<uint32_t> pixels = host->ClientSurface().Copy(kCanvasRect).pixels;
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
        return pixels;
    }

    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<CRecognizerDialog> dialog;
    bool focusOnFirstTabStop = false;  // what the dialog's initialisation gave
};

}  // namespace zintara::testing
