#pragma once

// The main dialog running on the headless host, as a test drives it: what a user
// does (clicks, strokes, the window menu) and what the window shows. Start() is also
// a restart: the new run keeps the settings of the last, as the real program does.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/recognizer_dialog.h"
#include "display/layout.h"
#include "platform/headless_host.h"
#include "res/resources.h"

namespace zintara::testing {

struct DialogSession {
    DialogSession() { Start(); }
    // A first run on a host of the test's own (one that fails where a test needs it to).
    explicit DialogSession(std::unique_ptr<HeadlessHost> first) { Start(std::move(first)); }
    // No run yet: the test sets the scene, then calls Start().
    struct NotStarted {};
    explicit DialogSession(NotStarted) {}

    // A new run, on a plain headless host unless one is given.
    void Start(std::unique_ptr<HeadlessHost> next = nullptr) {
        auto settings = host ? host->settings : std::map<std::string, std::string>{};
        dialog.reset();
        host = next ? std::move(next) : std::make_unique<HeadlessHost>();
        host->settings = settings;
        dialog = std::make_unique<CRecognizerDialog>(*host);
        host->DoModal(CRecognizerDialog::Template(), [this](const Message& m) { return dialog->HandleMessage(m); },
                      [this] { return focusOnFirstTabStop = dialog->OnInitDialog(); });
    }

    intptr_t Send(const Message& m) { return host->Send(m); }
    void Click(uint32_t controlId) { Send(Message::Command(controlId)); }
    void Menu(uint32_t commandId) { Send(Message::SysCommand(commandId)); }
    void Analyze() { Click(kIdAnalyze); }
    // The mouse: `down` is the button's message (the left one unless told), `keys` the
    // keys held (kMouseShift). Press gives what the window answered.
    intptr_t Press(int x, int y, uint32_t down = kMsgLButtonDown, uint32_t keys = 0) {
        return Send(Message::Mouse(down, x, y, keys));
    }
    void Move(int x, int y, uint32_t keys = 0) { Send(Message::Mouse(kMsgMouseMove, x, y, keys)); }
    void Release(int x, int y, uint32_t down = kMsgLButtonDown, uint32_t keys = 0) {
        Send(Message::Mouse(down == kMsgRButtonDown ? kMsgRButtonUp : kMsgLButtonUp, x, y, keys));
    }
    intptr_t Press(Point p, uint32_t down = kMsgLButtonDown, uint32_t keys = 0) { return Press(p.x, p.y, down, keys); }
    void Move(Point p, uint32_t keys = 0) { Move(p.x, p.y, keys); }
    void Release(Point p, uint32_t down = kMsgLButtonDown, uint32_t keys = 0) { Release(p.x, p.y, down, keys); }
    // Pressed at the first point, moved through the others, released at the last; one
    // point is a click.
    void Stroke(std::initializer_list<Point> points, uint32_t down = kMsgLButtonDown, uint32_t keys = 0) {
        auto it = points.begin();
        Press(*it, down, keys);
        for (++it; it != points.end(); ++it) Move(*it, keys);
        Release(*(points.end() - 1), down, keys);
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
