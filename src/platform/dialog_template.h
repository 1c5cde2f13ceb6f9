#pragma once

// A dialog described as data: its caption, font, size and controls, in dialog units.
// The dialog hands its template to the host, which builds the window from it.

#include <cstddef>
#include <cstdint>

#include "platform/dialog_units.h"

namespace zintara {

// Window and control style bits, with the values of the system the templates were
// first written for (kWs*: window styles, kBs*: buttons, kSs*: static controls). The
// Qt host reads only a control's visible, tab-stop, group and default-button bits;
// the others, and the dialog's own style and exStyle, it never reads.
inline constexpr uint32_t kWsPopup = 0x80000000, kWsChild = 0x40000000, kWsVisible = 0x10000000;
inline constexpr uint32_t kWsCaption = 0x00C00000, kWsSysMenu = 0x00080000;
inline constexpr uint32_t kWsGroup = 0x00020000, kWsTabStop = 0x00010000;
inline constexpr uint32_t kDsModalFrame = 0x80, kDsSetFont = 0x40;
inline constexpr uint32_t kWsExAppWindow = 0x00040000;
inline constexpr uint32_t kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsAutoRadioButton = 0x9;
inline constexpr uint32_t kSsLeft = 0x0, kSsIcon = 0x3, kSsNoPrefix = 0x80;

enum class ControlKind { kPushButton, kRadioButton, kStaticText, kStaticIcon };

struct ControlTemplate {
    int id;  // -1: none
    ControlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
    uint32_t style;
    bool Visible() const { return (style & kWsVisible) != 0; }
    bool TabStop() const { return (style & kWsTabStop) != 0; }
    bool StartsGroup() const { return (style & kWsGroup) != 0; }
    bool DefaultButton() const { return kind == ControlKind::kPushButton && (style & 0xF) == kBsDefPushButton; }
};

struct DialogTemplate {
    int id;
    const char* caption;
    const char* fontName;
    int pointSize;
    int x, y, width, height;  // dialog units
    uint32_t style;
    uint32_t exStyle;
    const ControlTemplate* controls;
    size_t controlCount;

    const ControlTemplate* begin() const { return controls; }
    const ControlTemplate* end() const { return controls + controlCount; }
    int ClientWidth() const { return DialogUnitsToPixelsX(width); }
    int ClientHeight() const { return DialogUnitsToPixelsY(height); }
};

// Position of a radio button within its group (the run of radio buttons from one
// that starts a group), or -1 for any other control.
inline int RadioIndex(const DialogTemplate& t, const ControlTemplate& control) {
    if (control.kind != ControlKind::kRadioButton) return -1;
    int index = -1;
    for (const ControlTemplate& c : t) {
        if (c.kind != ControlKind::kRadioButton) continue;
        index = c.StartsGroup() ? 0 : index + 1;
        if (&c == &control) return index;
    }
    return -1;
}

}  // namespace zintara
