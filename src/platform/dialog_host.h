#pragma once

// The services a dialog asks of the window system, in place of the framework the
// program was first written for. The Qt window and the headless test host both
// provide them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/messages.h"
#include "platform/surface.h"

namespace zintara {

enum class MessageIcon : uint32_t { kError = 16, kWarning = 48, kInformation = 64 };

enum class CursorKind { kArrow, kPencil };

// File dialog flags as the program passes them (the names of the system the program
// was first written for: kOfn* are its "open file name" flags).
inline constexpr uint32_t kOfnOverwritePrompt = 0x0002;
inline constexpr uint32_t kOfnHideReadOnly = 0x0004;  // the Qt host never reads it: its dialogs have no read-only box
inline constexpr uint32_t kOfnFileMustExist = 0x1000;

struct FileDialogSettings {
    bool open = true;             // file-open, else file-save
    std::string defaultExtension; // added when the name has none
    std::string initialName;
    uint32_t flags = 0;
    std::string filter;           // "label|pattern|label|pattern||"
    // A save whose added extension follows the type chosen ("*.png": png); a type of
    // every file ("*.*") adds defaultExtension.
    bool extensionFollowsType = false;
};

enum class SaveChoice { kSave, kDiscard, kCancel };

struct MenuItemLook {
    bool enabled = true;
    const char* shortcut = nullptr;  // the keys, as Qt writes them
    bool programText = true;         // translated; otherwise shown as it is, "&" included
};

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The client area the dialog paints and draws on.
    virtual Surface& ClientSurface() = 0;
    // Invalidate the whole client area, its background erased: the host then
    // erases it and sends the paint message.
    virtual void RequestRepaint() = 0;
    // Select radio button `index` of the group (0 = the first), or none for -1.
    virtual void SetRadioSelection(int index) = 0;
    virtual int RadioSelection() const = 0;
    // A modal box with an OK button, captioned with the application's title, over the
    // window; details, when given, are shown on the user's asking ("Show Details...").
    virtual void ShowMessage(const std::string& text, MessageIcon icon, const std::string& details = {}) = 0;
    // Sends the message once the window is on the screen (or at once, if it is).
    virtual void PostWhenShown(const Message& message) = 0;
    // A path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileDialogSettings& settings) = 0;
    virtual void SetCursor(CursorKind cursor) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // Entries of the window menu: a separator, or a command with its text; a disabled
    // one is shown greyed, and a shortcut ("Ctrl+Z") is shown beside the text. A
    // text that is not a program text (a file's name) is shown as it is.
    virtual void AppendMenuSeparator() = 0;
    virtual void AppendMenuItem(uint32_t commandId, const std::string& text, const MenuItemLook& look = {}) = 0;
    // A command shown with a check mark when `checked`; consecutive items marked
    // exclusive form a group of which one is chosen (shown as a radio group).
    virtual void AppendMenuCheckItem(uint32_t commandId, const std::string& text, bool checked,
                                     bool exclusive = false) = 0;
    // A submenu titled `text`: the entries appended until EndMenuGroup go into it
    // (groups nest). A title that is not a program text is shown as it is.
    virtual void BeginMenuGroup(const std::string& text, bool programText = true) = 0;
    virtual void EndMenuGroup() = 0;
    // How many entries the window menu has (a group's beginning and end count as
    // entries), and dropping those from `index` on.
    virtual size_t MenuSize() const = 0;
    virtual void TruncateMenu(size_t index) = 0;
    // Whole numbers the user sets in a small box, each field between its bounds, placed
    // off `keepClear` (client pixels) where the screen allows; while it is open
    // `changed` is told every change. The numbers, or nothing when cancelled.
    struct NumberField {
        std::string label;
        int value = 0, minimum = 0, maximum = 0;
    };
    virtual std::optional<std::vector<int>> AskNumbers(const std::string& prompt, const std::vector<NumberField>& fields,
                                                       const Rect& keepClear,
                                                       const std::function<void(const std::vector<int>&)>& changed) = 0;
    // A line of text the user types in a small box that opens holding `typed`, or
    // nothing when cancelled.
    virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& typed = {}) = 0;
    // Whether unsaved work is saved first, dropped, or the command given up: a box
    // with the text and those three buttons.
    virtual SaveChoice AskToSave(const std::string& text) = 0;
    // Asks for one timer message soon (within a displayed frame); asking again before
    // it came changes nothing, so a burst of requests brings one message.
    virtual void RequestTick() = 0;
    // Whether work may run on a thread of its own while the window goes on (the dialog
    // then looks for its end on timer ticks); a host that says no gets it done at once.
    virtual bool WorksInBackground() const { return false; }
    // Puts the picture, or the text, on the clipboard.
    virtual void CopyToClipboard(const Bitmap& picture) = 0;
    virtual void CopyTextToClipboard(const std::string& text) = 0;
    // Lines of text above a picture, shown near a client position until hidden, as a
    // tooltip is. The text is shown as it is.
    virtual void ShowTooltip(const std::string& text, const Bitmap& picture, Point at) = 0;
    virtual void HideTooltip() = 0;
    // A line of text in a rectangle of the client area; empty text takes it away.
    virtual void ShowText(const Rect& where, const std::string& text) = 0;
    // A text of the program in the language the user asked for (the text itself when
    // there is no translation). With a count, "%n" stands for it and the translation
    // takes the plural form the count needs.
    virtual std::string Translate(const char* text, int count = -1) = 0;
    // Values kept from one run of the program to the next; empty when never written.
    virtual std::string ReadSetting(const std::string& key) = 0;
    virtual void WriteSetting(const std::string& key, const std::string& value) = 0;
    // Runs a box of static texts, the program icon and buttons, built from the
    // template, modally over the dialog; any button ends it.
    virtual void RunModalBox(const DialogTemplate& box) = 0;
    // Ends the modal run with a result.
    virtual void EndDialog(int result) = 0;
    // Whether the window is minimised.
    virtual bool IsMinimised() const = 0;
    // What the window system does with a message nobody handled.
    virtual void DefaultProcessing(const Message& message) = 0;

    // Creates the window from the template, calls onInit once it exists (true: the
    // first tab stop takes the focus), and runs it modally, sending every message to
    // dispatch, until EndDialog; returns the result given there.
    virtual int DoModal(const DialogTemplate& window, const std::function<intptr_t(const Message&)>& dispatch,
                        const std::function<bool()>& onInit) = 0;
};

}  // namespace zintara
