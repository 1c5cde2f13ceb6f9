#pragma once

// The dialog services without a window system, for tests: it records what the dialog
// asks for (repaints, message boxes, cursor, capture, radio selection, menu entries)
// and answers file choices from a script.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/modal_run.h"

namespace zintara {

class HeadlessHost : public DialogHost {
public:
    struct ShownMessage {
        std::string text, caption;
        MessageIcon icon;
        std::string details;
        bool overShownWindow;  // the window was on the screen when the box came
    };
    struct MenuEntry {
        bool separator;
        uint32_t commandId;
        std::string text;
        bool checked = false;
        bool enabled = true;
        std::string shortcut;
        bool exclusive = false;
        // A group's beginning (text: its title) or its end.
        bool opensGroup = false, closesGroup = false;
        std::string group;  // the titles of the groups it is in, "/" between them
    };

    explicit HeadlessHost(std::string title = "zintara");

    // Sends a message, then serves the repaints it asked for.
    intptr_t Send(const Message& message);
    // Erases the client area and sends the paint message, if a repaint is pending.
    void ServeRepaints();

    Surface& ClientSurface() override { return surface_; }
    void RequestRepaint() override { ++repaintRequests; repaintPending = true; }
    void SetRadioSelection(int index) override { radio = index; }
    int RadioSelection() const override { return radio; }
    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& details = {}) override {
        messages.push_back({text, title, icon, details, shown_});
    }
    // The window counts as shown once DoModal has initialised it.
    void PostWhenShown(const Message& message) override;
    std::optional<std::string> ChooseFile(const FileDialogSettings& settings) override;
    void SetCursor(CursorKind kind) override { cursor = kind; }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void AppendMenuSeparator() override { menu.push_back({true, 0, "", false, true, "", false, false, false, Group()}); }
    void AppendMenuItem(uint32_t id, const std::string& text, const MenuItemLook& look = {}) override {
        menu.push_back({false, id, text, false, look.enabled, look.shortcut ? look.shortcut : "", false, false, false,
                        Group()});
    }
    void AppendMenuCheckItem(uint32_t id, const std::string& text, bool checked, bool exclusive = false) override {
        menu.push_back({false, id, text, checked, true, "", exclusive, false, false, Group()});
    }
    void BeginMenuGroup(const std::string& text, bool = true) override {
        menu.push_back({false, 0, text, false, true, "", false, true, false, Group()});
    }
    void EndMenuGroup() override { menu.push_back({false, 0, "", false, true, "", false, false, true, Group()}); }
    // The group titles the next entry goes under, "/" between them.
    std::string Group() const;
    // The entries directly in a group ("" the menu itself), separators and group
    // beginnings included.
    std::vector<const MenuEntry*> MenuLevel(const std::string& group) const;
    // The entry of that command, or null.
    const MenuEntry* MenuEntryOf(uint32_t id) const;
    void CopyToClipboard(const Bitmap& picture) override { clipboard = picture; }
    void CopyTextToClipboard(const std::string& text) override { clipboardText = text; }
    size_t MenuSize() const override { return menu.size(); }
    void RequestTick() override { tickPending = true; }
    bool WorksInBackground() const override { return backgroundWork; }
    // Sends the timer message, if one was asked for, then serves the repaints.
    void ServeTick();
    void ShowTooltip(const std::string& text, const Bitmap& picture, Point at) override {
        tooltipText = text, tooltip = picture, tooltipAt = at;
    }
    void HideTooltip() override { tooltip = Bitmap(), tooltipText.clear(); }
    void ShowText(const Rect& where, const std::string& text) override {
        if (text.empty())
            texts.erase({where.left, where.top});
        else
            texts[{where.left, where.top}] = text;
    }
    void TruncateMenu(size_t index) override {
        if (index < menu.size()) menu.resize(index);
    }
    std::optional<std::string> AskText(const std::string& prompt, const std::string& typed = {}) override;
    // Each answer's numbers are shown to `changed` as the user's one change, then given.
    std::optional<std::vector<int>> AskNumbers(const std::string& prompt, const std::vector<NumberField>& fields,
                                               const Rect& keepClear,
                                               const std::function<void(const std::vector<int>&)>& changed) override;
    SaveChoice AskToSave(const std::string& text) override;
    std::string Translate(const char* text, int count = -1) override;
    std::string ReadSetting(const std::string& key) override {
        const auto it = settings.find(key);
        return it == settings.end() ? std::string() : it->second;
    }
    void WriteSetting(const std::string& key, const std::string& value) override { settings[key] = value; }
    void RunModalBox(const DialogTemplate& box) override { modalBoxes.push_back(box.id); }
    void EndDialog(int result) override { run_.End(result); }
    // The result EndDialog gave, once the dialog has ended.
    std::optional<int> EndResult() const { return run_.Result(); }
    bool IsMinimised() const override { return minimised; }
    void DefaultProcessing(const Message& message) override { run_.DefaultProcessing(message); }
    // Makes the client area the template asks for, starts the dialog and returns at
    // once: tests then send what a user would.
    int DoModal(const DialogTemplate& window, const std::function<intptr_t(const Message&)>& dispatch,
                const std::function<bool()>& onInit) override;

    // What was recorded.
    std::string title;
    int repaintRequests = 0;
    bool repaintPending = false;
    int paints = 0;
    int radio = -1;
    std::vector<ShownMessage> messages;
    std::deque<std::optional<std::string>> fileChoices;  // answers, in order; empty: cancel
    std::vector<FileDialogSettings> fileRequests;
    CursorKind cursor = CursorKind::kArrow;
    bool captured = false;
    std::vector<MenuEntry> menu;
    std::string clipboardText;
    std::deque<std::optional<std::string>> textAnswers;  // answers to AskText; empty: cancel
    std::vector<std::string> textPrompts;
    std::vector<std::string> textTyped;  // what each text box opened holding
    std::deque<std::optional<std::vector<int>>> numberAnswers;  // answers to AskNumbers; empty: cancel
    std::vector<NumberField> numberFieldsAsked;                 // the fields the last box offered
    std::function<void()> whileAskingNumbers;                   // called while the box is open
    std::deque<SaveChoice> saveAnswers;  // answers to AskToSave; empty: cancel
    std::vector<std::string> saveQuestions;
    std::map<std::string, std::string> settings;
    bool tickPending = false;
    bool backgroundWork = false;  // work on threads of its own, finished on ticks
    int ticks = 0;
    Bitmap clipboard;  // empty: nothing copied
    Bitmap tooltip;  // empty: none shown
    std::string tooltipText;
    Point tooltipAt{0, 0};
    std::map<std::pair<int, int>, std::string> texts;  // by the place's left and top
    std::vector<int> modalBoxes;  // template ids of the boxes run
    bool minimised = false;

private:
    ModalRun run_;
    bool shown_ = false;
    std::vector<Message> posted_;
    Surface surface_{0, 0};
};

}  // namespace zintara
