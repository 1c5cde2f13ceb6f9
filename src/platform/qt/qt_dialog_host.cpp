#include "platform/qt/qt_dialog_host.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/dialog_units.h"

namespace zintara {

namespace {

// What the framework says when the help engine cannot be started.
constexpr const char kHelpFailedMessage[] = "ヘルプを起動できませんでした。";

QRect TemplateRect(const ControlTemplate& c) {
    return {DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.width),
            DialogUnitsToPixelsY(c.height)};
}

Qt::WindowFlags DialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

}  // namespace

QFont TemplateFont(const DialogTemplate& dialogTemplate) {
    QFont font;
    font.setFamilies({QString::fromUtf8(dialogTemplate.fontName), "IPAPGothic", "IPA Pゴシック", "IPAGothic"});
    font.setPointSize(dialogTemplate.pointSize);
    return font;
}

QPixmap ToPixmap(const Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) image.setPixel(x, y, bitmap.At(x, y));
    return QPixmap::fromImage(image);
}

QIcon ToIcon(const Icon& icon) {
    QIcon result;
    result.addPixmap(ToPixmap(icon.large));
    result.addPixmap(ToPixmap(icon.small));
    return result;
}

QString QtFilter(const std::string& filter) {
    // "label|pattern|label|pattern||" -> "label (pattern);;label (pattern)"
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return filters.join(";;");
}

QtDialogHost::QtDialogHost(const DialogTemplate& dialogTemplate, QString title, const Icon& icon,
                           const Cursor& pencil)
    : QDialog(nullptr, DialogFlags()),
      title_(std::move(title)),
      icon_(icon),
      pencil_(ToPixmap(pencil.image), pencil.hotX, pencil.hotY),
      surface_(kClientWidth, kClientHeight) {
    setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(TemplateFont(dialogTemplate));
    setWindowIcon(ToIcon(icon));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.FillRect({0, 0, kClientWidth, kClientHeight}, kDialogFace);
    surfaceImage_ = QImage(reinterpret_cast<const uchar*>(surface_.Pixels()), kClientWidth, kClientHeight,
                           kClientWidth * 4, QImage::Format_RGB32);
    surface_.onChanged = [this](const Rect& r) { update(QRect(r.left, r.top, r.Width(), r.Height())); };
    BuildControls(dialogTemplate);
}

void QtDialogHost::BuildControls(const DialogTemplate& dialogTemplate) {
    radios_ = new QButtonGroup(this);
    QWidget* previousTabStop = nullptr;
    for (size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const ControlTemplate& c = dialogTemplate.controls[i];
        QAbstractButton* button = nullptr;
        if (c.kind == ControlKind::kRadioButton) {
            auto* radio = new QRadioButton(QString::fromUtf8(c.text), this);
            radio->setFocusPolicy(Qt::ClickFocus);  // no tab stop
            radios_->addButton(radio, c.id - kIdViewWhole);
            button = radio;
        } else {
            auto* push = new QPushButton(QString::fromUtf8(c.text), this);
            push->setAutoDefault(false);  // no button is a default button
            push->setDefault(false);
            button = push;
        }
        button->setGeometry(TemplateRect(c));
        button->setVisible(c.Visible());
        const uint32_t id = static_cast<uint32_t>(c.id);
        connect(button, &QAbstractButton::clicked, this, [this, id] { Send(Message::Command(id)); });
        controls_[c.id] = button;
        if ((c.style & kWsTabStop) && c.Visible()) {
            if (previousTabStop) setTabOrder(previousTabStop, button);
            previousTabStop = button;
        }
    }
}

QAbstractButton* QtDialogHost::Button(int controlId) const {
    const auto it = controls_.find(controlId);
    return it == controls_.end() ? nullptr : static_cast<QAbstractButton*>(it->second);
}

QRect QtDialogHost::ClientRect(int controlId) const {
    const auto it = controls_.find(controlId);
    return it == controls_.end() ? QRect() : it->second->geometry();
}

void QtDialogHost::Send(const Message& message) {
    if (dispatch_ && !ended_) dispatch_(message);
}

void QtDialogHost::RequestRepaint() {
    repaintPending_ = true;
    update();
}

void QtDialogHost::paintEvent(QPaintEvent* event) {
    if (repaintPending_ && dispatch_ && !ended_) {
        // Erase, then let the dialog paint; its drawing needs no further updates.
        repaintPending_ = false;
        auto onChanged = std::move(surface_.onChanged);
        surface_.onChanged = nullptr;
        surface_.FillRect({0, 0, kClientWidth, kClientHeight}, kDialogFace);
        dispatch_(Message::Plain(kMsgPaint));
        surface_.onChanged = std::move(onChanged);
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), surfaceImage_, event->rect());
}

void QtDialogHost::SetRadioSelection(int index) {
    if (auto* chosen = radios_->button(index)) {
        chosen->setChecked(true);
        return;
    }
    radios_->setExclusive(false);
    for (auto* button : radios_->buttons()) button->setChecked(false);
    radios_->setExclusive(true);
}

int QtDialogHost::RadioSelection() const { return radios_->checkedId(); }

void QtDialogHost::ShowMessage(const std::string& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::kError ? QMessageBox::Critical : QMessageBox::Warning, title_,
                    QString::fromUtf8(text.c_str()), QMessageBox::Ok, this);
    box.exec();
}

std::optional<std::string> QtDialogHost::ChooseFile(const FileDialogSettings& settings) {
    if (fileChooser) return fileChooser(settings);
    QFileDialog dialog(this);
    dialog.setAcceptMode(settings.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(settings.open && (settings.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile
                                                                             : QFileDialog::AnyFile);
    dialog.setNameFilter(QtFilter(settings.filter));
    dialog.setDefaultSuffix(QString::fromStdString(settings.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(settings.flags & kOfnOverwritePrompt));
    if (!settings.initialName.empty()) dialog.selectFile(QString::fromStdString(settings.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

void QtDialogHost::SetCursor(CursorKind cursor) {
    if (cursor == CursorKind::kPencil)
        setCursor(pencil_);
    else
        setCursor(Qt::ArrowCursor);
}

void QtDialogHost::CaptureMouse() { grabMouse(); }
void QtDialogHost::ReleaseMouse() { releaseMouse(); }

void QtDialogHost::AppendMenuSeparator() { menu_.push_back({true, 0, {}}); }

void QtDialogHost::AppendMenuItem(uint32_t commandId, const std::string& text) {
    // "&A" marks the mnemonic, as Qt also writes it.
    menu_.push_back({false, commandId, QString::fromUtf8(text.c_str())});
}

void QtDialogHost::ShowWindowMenu(const QPoint& clientPosition) {
    if (menu_.empty()) return;
    QMenu menu(this);
    for (const MenuEntry& entry : menu_) {
        if (entry.separator) {
            menu.addSeparator();
            continue;
        }
        const uint32_t id = entry.commandId;
        menu.addAction(entry.text, this, [this, id] { Send(Message::SysCommand(id)); });
    }
    menu.exec(mapToGlobal(clientPosition));
}

void QtDialogHost::RunAboutBox() {
    const DialogTemplate& t = AboutDialogTemplate();
    QDialog box(this, DialogFlags());
    box.setWindowTitle(QString::fromUtf8(t.caption));
    box.setFont(TemplateFont(t));
    box.setFixedSize(DialogUnitsToPixelsX(t.width), DialogUnitsToPixelsY(t.height));
    box.setWindowIcon(ToIcon(icon_));
    for (size_t i = 0; i < t.controlCount; ++i) {
        const ControlTemplate& c = t.controls[i];
        QWidget* widget;
        if (c.kind == ControlKind::kStaticIcon) {
            auto* label = new QLabel(&box);
            label->setPixmap(ToPixmap(icon_.large));
            widget = label;
        } else if (c.kind == ControlKind::kStaticText) {
            auto* label = new QLabel(QString::fromUtf8(c.text), &box);
            label->setTextFormat(Qt::PlainText);
            widget = label;
        } else {
            auto* ok = new QPushButton(QString::fromUtf8(c.text), &box);
            ok->setDefault(true);
            connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
            widget = ok;
        }
        QRect r = TemplateRect(c);
        if (c.kind == ControlKind::kStaticIcon) r.setSize({32, 32});
        widget->setGeometry(r);
    }
    box.exec();
}

void QtDialogHost::EndDialog(int result) {
    if (ended_) return;
    Send(Message::Plain(kMsgDestroy));  // the window goes, and the dialog's buffers with it
    ended_ = true;
    releaseMouse();
    done(result);
}

void QtDialogHost::DefaultProcessing(const Message& message) {
    if (message.id == kMsgSysCommand && (message.wParam & 0xFFF0) == kSysCommandClose)
        Send(Message::Command(kIdCancel));
    else if (message.id == kMsgCommand && message.wParam == kIdHelp)
        ShowMessage(kHelpFailedMessage, MessageIcon::kWarning);
}

void QtDialogHost::Start(const std::function<intptr_t(const Message&)>& dispatch,
                         const std::function<bool()>& onInit) {
    dispatch_ = dispatch;
    const bool focusFirstTabStop = onInit();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    if (focusFirstTabStop) Button(kIdExit)->setFocus();
}

int QtDialogHost::DoModal(const std::function<intptr_t(const Message&)>& dispatch,
                          const std::function<bool()>& onInit) {
    Start(dispatch, onInit);
    return exec();
}

void QtDialogHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Send(Message::Mouse(kMsgLButtonDown, p.x(), p.y()));
}

void QtDialogHost::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Send(Message::Mouse(kMsgMouseMove, p.x(), p.y()));
}

void QtDialogHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Send(Message::Mouse(kMsgLButtonUp, p.x(), p.y()));
}

void QtDialogHost::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
        case Qt::Key_Escape:
            Send(Message::Command(kIdCancel));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused push button takes Enter itself; elsewhere Enter is OK.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
                button->click();
            else
                Send(Message::Command(kIdOk));
            return;
        case Qt::Key_F1:
            if (mods == Qt::NoModifier) {
                Send(Message::Command(kIdHelp));
                return;
            }
            break;
        case Qt::Key_F10:
            if (mods == Qt::ShiftModifier) {
                ShowWindowMenu({10, 10});
                return;
            }
            break;
        default: break;
    }
    QDialog::keyPressEvent(event);
}

void QtDialogHost::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    event->ignore();  // closing is the system command's, which ends the dialog
    Send(Message::SysCommand(kSysCommandClose));
}

void QtDialogHost::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()) != nullptr) return;
    ShowWindowMenu(event->reason() == QContextMenuEvent::Mouse ? event->pos() : QPoint(10, 10));
}

void QtDialogHost::reject() { Send(Message::Command(kIdCancel)); }

}  // namespace zintara
