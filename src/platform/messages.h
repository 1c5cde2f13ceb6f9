#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/geometry.h"

namespace zintara {

// Window messages the dialog hears, with the numbers of the system it was made for.
enum MessageId : uint32_t {
    kMsgDestroy = 0x0002,
    kMsgPaint = 0x000F,
    kMsgQueryDragIcon = 0x0037,  // the Qt host never sends it (no window is dragged minimised)
    kMsgCommand = 0x0111,
    kMsgSysCommand = 0x0112,
    kMsgMouseMove = 0x0200,
    kMsgMouseLeave = 0x02A3,  // the pointer left the window
    kMsgLButtonDown = 0x0201,
    kMsgLButtonUp = 0x0202,
    kMsgRButtonDown = 0x0204,
    kMsgRButtonUp = 0x0205,
    kMsgDropFiles = 0x0233,
    kMsgTimer = 0x0113,
    kMsgInitMenu = 0x0116,  // the window menu is about to open
};

// Key flags of a mouse message: Shift held.
inline constexpr uint32_t kMouseShift = 0x0004;

inline constexpr uint32_t kIdOk = 1;
inline constexpr uint32_t kIdCancel = 2;
inline constexpr uint32_t kIdHelp = 0xE146;
// The keyboard's undo (Ctrl+Z) and redo (Ctrl+Shift+Z, Ctrl+Y), with the numbers the
// original framework gives its edit commands.
inline constexpr uint32_t kIdUndo = 0xE12B;
inline constexpr uint32_t kIdRedo = 0xE12C;
// Ctrl+O, Ctrl+S and Ctrl+C, numbered as that framework numbers its file and edit
// commands.
inline constexpr uint32_t kIdFileOpen = 0xE101;
inline constexpr uint32_t kIdFileSave = 0xE103;
inline constexpr uint32_t kIdEditCopy = 0xE122;
inline constexpr uint32_t kSysCommandClose = 0xF060;
inline constexpr uint32_t kSysCommandAbout = 16;  // ids 16 .. 31 open the about box

struct Message {
    uint32_t id = 0;
    // The first parameter, named as the original system names it: for a command the
    // control id, for a system command its id, for the mouse the key flags.
    uint32_t wParam = 0;
    Point point{0, 0};    // mouse: client position
    std::string path;     // a dropped file (the first, wParam saying how many there were)

    static Message Command(uint32_t controlId) { return {kMsgCommand, controlId, {}, {}}; }
    static Message SysCommand(uint32_t commandId) { return {kMsgSysCommand, commandId, {}, {}}; }
    static Message Mouse(uint32_t id, int x, int y, uint32_t keys = 0) { return {id, keys, {x, y}, {}}; }
    static Message Plain(uint32_t id) { return {id, 0, {}, {}}; }
    static Message DropFile(std::string file, uint32_t count = 1) {
        return {kMsgDropFiles, count, {}, std::move(file)};
    }
};

}  // namespace zintara
