#pragma once

// The dialog services on Qt 6 Widgets: a fixed-size window built from a dialog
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
#include "res/resources.h"

class QButtonGroup;
class QAbstractButton;

namespace zintara {

// The font the templates ask for, with the Japanese Gothic faces Linux has.
QFont TemplateFont(const DialogTemplate& dialogTemplate);
QPixmap ToPixmap(const Bitmap& bitmap);
QIcon ToIcon(const Icon& icon);

// The Qt file dialog filter for the program's "label|pattern|...||" notation.
QString QtFilter(const std::string& filter);

class QtDialogHost : public QDialog, public DialogHost {
public:
    // title: the application's title, the caption of every message box.
    QtDialogHost(const DialogTemplate& dialogTemplate, QString title, const Icon& icon,
                 const Cursor& pencil);

    // Scripted answers for tests; unset, the real dialogs are shown.
    std::function<std::optional<std::string>(const FileDialogSettings&)> fileChooser;

    QAbstractButton* Button(int controlId) const;
    const std::map<int, QWidget*>& Controls() const { return controls_; }
    QRect ClientRect(int controlId) const;

    // DialogHost
    Surface& ClientSurface() override { return surface_; }
    void RequestRepaint() override;
    void SetRadioSelection(int index) override;
    int RadioSelection() const override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    std::optional<std::string> ChooseFile(const FileDialogSettings& settings) override;
    void SetCursor(CursorKind cursor) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void AppendMenuSeparator() override;
    void AppendMenuItem(uint32_t commandId, const std::string& text) override;
    void RunAboutBox() override;
    void EndDialog(int result) override;
    bool IsMinimised() const override { return isMinimized(); }
    void DefaultProcessing(const Message& message) override;
    int DoModal(const std::function<intptr_t(const Message&)>& dispatch,
                const std::function<bool()>& onInit) override;
    // Everything DoModal does but the modal loop: the window is shown and working.
    void Start(const std::function<intptr_t(const Message&)>& dispatch, const std::function<bool()>& onInit);
    bool Ended() const { return ended_; }

    // Opens the window menu at a client position (right button, Shift+F10, Menu key).
    void ShowWindowMenu(const QPoint& clientPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void reject() override;

private:
    void Send(const Message& message);
    void BuildControls(const DialogTemplate& dialogTemplate);

    QString title_;
    const Icon& icon_;
    QCursor pencil_;
    Surface surface_;
    QImage surfaceImage_;  // the surface's pixels, shared
    bool repaintPending_ = true;
    bool ended_ = false;
    std::function<intptr_t(const Message&)> dispatch_;
    std::map<int, QWidget*> controls_;
    QButtonGroup* radios_ = nullptr;
    struct MenuEntry {
        bool separator;
        uint32_t commandId;
        QString text;
    };
    std::vector<MenuEntry> menu_;
};

}  // namespace zintara
