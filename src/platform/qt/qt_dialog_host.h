#pragma once

// The dialog services on Qt 6 Widgets: a fixed-size window built from the dialog's
// template, the client-area surface shown in paintEvent, real cursors, mouse
// capture, file dialogs and message boxes.

#include <QDialog>
#include <QImage>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/modal_run.h"
#include "platform/qt/template_builder.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QTimer;

namespace zintara {

class QtDialogHost : public QDialog, public DialogHost {
public:
    // title: the application's title, the caption of every message box.
    QtDialogHost(QString title, const Icon& icon, const Cursor& pencil);

    // Scripted answers for tests; unset, the real dialogs are shown.
    std::function<std::optional<std::string>(const FileDialogSettings&)> fileChooser;
    std::function<std::optional<std::string>(const std::string& prompt)> textAsker;

    QAbstractButton* Button(int controlId) const;
    const std::map<int, QWidget*>& Controls() const { return controls_.byId; }

    // DialogHost
    Surface& ClientSurface() override { return surface_; }
    void RequestRepaint() override;
    void SetRadioSelection(int index) override;
    int RadioSelection() const override;
    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& details = {}) override;
    void PostWhenShown(const Message& message) override;
    std::optional<std::string> ChooseFile(const FileDialogSettings& settings) override;
    void SetCursor(CursorKind cursor) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void AppendMenuSeparator() override;
    void AppendMenuItem(uint32_t commandId, const std::string& text, const MenuItemLook& look = {}) override;
    void AppendMenuCheckItem(uint32_t commandId, const std::string& text, bool checked,
                             bool exclusive = false) override;
    void CopyToClipboard(const Bitmap& picture) override;
    void CopyTextToClipboard(const std::string& text) override;
    void BeginMenuGroup(const std::string& text, bool programText = true) override;
    void EndMenuGroup() override;
    size_t MenuSize() const override { return menu_.size(); }
    void RequestTick() override;
    bool WorksInBackground() const override { return true; }
    void ShowTooltip(const std::string& text, const Bitmap& picture, Point at) override;
    void HideTooltip() override;
    void ShowText(const Rect& where, const std::string& text) override;
    bool TickPending() const;
    void TruncateMenu(size_t index) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& typed = {}) override;
    std::optional<std::vector<int>> AskNumbers(const std::string& prompt, const std::vector<NumberField>& fields,
                                               const Rect& keepClear,
                                               const std::function<void(const std::vector<int>&)>& changed) override;
    SaveChoice AskToSave(const std::string& text) override;
    std::string Translate(const char* text, int count = -1) override;
    std::string ReadSetting(const std::string& key) override;
    void WriteSetting(const std::string& key, const std::string& value) override;
    void RunModalBox(const DialogTemplate& box) override;
    void EndDialog(int result) override;
    bool IsMinimised() const override { return isMinimized(); }
    void DefaultProcessing(const Message& message) override;
    int DoModal(const DialogTemplate& window, const std::function<intptr_t(const Message&)>& dispatch,
                const std::function<bool()>& onInit) override;
    // Everything DoModal does but the modal loop: the window is built, shown and working.
    void Start(const DialogTemplate& window, const std::function<intptr_t(const Message&)>& dispatch,
               const std::function<bool()>& onInit);
    bool Ended() const { return run_.Result().has_value(); }

    // Settings kept for this run alone, from the defaults: the settings file is never
    // opened (it could not be).
    void KeepSettingsInMemory() { memorySettings_.emplace(); }

    // Opens the window menu at a client position (right button, Shift+F10, Menu key).
    void ShowWindowMenu(const QPoint& clientPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void reject() override;

private:
    intptr_t Send(const Message& message) { return run_.Send(message); }
    void SendPosted();
    void Build(const DialogTemplate& window);

    QString title_;
    const Icon& icon_;
    QCursor pencil_;
    Surface surface_{0, 0};
    QImage surfaceImage_;  // the surface's pixels, shared
    bool repaintPending_ = true;
    ModalRun run_;
    BuiltControls controls_;
    struct MenuEntry {
        bool separator;
        uint32_t commandId;
        QString text;
        bool checkable = false, checked = false;
        bool enabled = true;
        QString shortcut;
        bool exclusive = false;
        bool opensGroup = false, closesGroup = false;  // a submenu's beginning (its title) or end
    };
    QTimer* tick_ = nullptr;
    QFrame* tooltip_ = nullptr;
    QLabel* tooltipText_ = nullptr;
    QLabel* tooltipPicture_ = nullptr;
    std::map<std::pair<int, int>, QLabel*> texts_;
    std::vector<MenuEntry> menu_;
    bool painted_ = false;           // the window has been on the screen
    bool rightButtonTaken_ = false;  // the dialog took the right button's press: no menu
    std::vector<Message> posted_;    // waiting for that
    std::optional<std::map<std::string, std::string>> memorySettings_;  // set: instead of the file
};

}  // namespace zintara
