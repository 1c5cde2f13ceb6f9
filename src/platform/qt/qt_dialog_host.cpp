/*
 * Runs a template-built dialog as a Qt window, turning mouse, key, drop, timer and control events
 * into messages for a dispatch function and serving that dialog's requests for drawing, menus,
 * prompts and settings. Start builds the controls and surface, begins the run and calls the init
 * function before the window is shown; DoModal adds the modal loop. From then on messages pass
 * through Send, which drops them once EndDialog has ended the run. The dialog draws into a memory
 * surface whose pixels a QImage shares, and paintEvent copies the damaged part to the screen. Menu
 * entries and posted messages are kept in lists until the menu opens or the first paint is done.
 */
#include "platform/qt/qt_dialog_host.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>
#include <QSettings>
#include <algorithm>
#include <utility>

#include "platform/host_texts.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/text_lines.h"

namespace zintara {

namespace {

// ChooseFile reads and writes the folder under this one key, so a changed key forgets the folder
// users have stored.
constexpr const char kLastFolderSetting[] = "files/folder";
constexpr int kTickMilliseconds = 16;  // a frame at 60 Hz

// CustomizeWindowHint switches off the default decorations, so the title, system menu and close
// box must each be asked for, and no minimise or maximise button appears.
Qt::WindowFlags DialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

}  // namespace

// The icon is held by reference and read again in Build and RunModalBox, so the caller must keep
// it alive as long as the host. The pencil is turned into a QCursor here and is not needed
// afterwards.
QtDialogHost::QtDialogHost(QString title, const Icon& icon, const Cursor& pencil)
    : QDialog(nullptr, DialogFlags()),
      title_(std::move(title)),
      icon_(icon),
      pencil_(ToPixmap(pencil.image), pencil.hotX, pencil.hotY) {
    setWindowIcon(ToIcon(icon));
    // Without tracking, Qt reports moves only while a button is held, and the dialog would miss
    // plain hovering.
    setMouseTracking(true);
    // Qt then skips erasing the background before a paint, which avoids flicker but obliges
    // paintEvent to cover the whole damaged rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

namespace {

// The local files of a drag.
QStringList DraggedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    // Web addresses and other non-local URLs are left out, so a drag made up of them counts as
    // having no files.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

}  // namespace

void QtDialogHost::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only if the drag was accepted on entering, so this test decides whether
    // dropEvent is reached.
    if (!DraggedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void QtDialogHost::dropEvent(QDropEvent* event) {
    const QStringList files = DraggedFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    // One path travels with the total: three dropped files give the first one's path and a count
    // of 3. encodeName yields the byte form used for file names, as ChooseFile does for its
    // result.
    Send(Message::DropFile(QFile::encodeName(files.first()).toStdString(), static_cast<uint32_t>(files.size())));
}

void QtDialogHost::Build(const DialogTemplate& window) {
    setWindowTitle(Tr(window.caption));
    setFixedSize(window.ClientWidth(), window.ClientHeight());
    setFont(TemplateFont(window));
    surface_ = Surface(window.ClientWidth(), window.ClientHeight());
    // The fill comes before onChanged is set, so preparing the background asks for no updates.
    surface_.FillRect({0, 0, surface_.Width(), surface_.Height()}, kDialogFace);
    // This image borrows the surface's memory without copying it, so the surface must not be
    // replaced or resized while the image is in use. A row is four bytes per pixel: a width of 300
    // gives a stride of 1200.
    surfaceImage_ = QImage(reinterpret_cast<const uchar*>(surface_.Pixels()), surface_.Width(), surface_.Height(),
                           surface_.Width() * 4, QImage::Format_RGB32);
    // Drawing on the surface only marks its rectangle as damaged; Qt gathers such updates and
    // calls paintEvent later.
    surface_.onChanged = [this](const Rect& r) { update(QRect(r.left, r.top, r.Width(), r.Height())); };
    controls_ = BuildTemplateControls(*this, window, icon_,
                                      [this](int id) { Send(Message::Command(static_cast<uint32_t>(id))); });
}

// Null comes back both for an unknown id and for a control that is not a button, so callers have
// to test the result.
QAbstractButton* QtDialogHost::Button(int controlId) const {
    const auto it = controls_.byId.find(controlId);
    return it == controls_.byId.end() ? nullptr : qobject_cast<QAbstractButton*>(it->second);
}

void QtDialogHost::RequestRepaint() {
    // The flag is what makes the next paint ask the dialog to redraw. An update without it, such
    // as one from onChanged, merely copies the pixels already there.
    repaintPending_ = true;
    update();
}

// A paint has up to two stages: the dialog redraws the surface if that was requested, then the
// damaged rectangle is copied to the window. A request made while no run is active stays pending.
void QtDialogHost::paintEvent(QPaintEvent* event) {
    if (repaintPending_ && run_.Running()) {
        // Erase, then let the dialog paint; its drawing needs no further updates.
        repaintPending_ = false;
        // The callback is put aside while the dialog paints, since each drawing call would
        // otherwise schedule another paint. It is also cleared explicitly because a moved-from
        // std::function has no guaranteed state.
        auto onChanged = std::move(surface_.onChanged);
        surface_.onChanged = nullptr;
        surface_.FillRect({0, 0, surface_.Width(), surface_.Height()}, kDialogFace);
        Send(Message::Plain(kMsgPaint));
        surface_.onChanged = std::move(onChanged);
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), surfaceImage_, event->rect());
    if (!painted_ && run_.Running()) {
        // Messages posted for a window on the screen go once the first paint is done.
        painted_ = true;
        // The zero timer delivers from the event loop, so handlers that open boxes or draw do not
        // run inside paintEvent.
        if (!posted_.empty()) QTimer::singleShot(0, this, [this] { SendPosted(); });
    }
}

// An index with no button, such as -1, clears the selection, after which RadioSelection returns
// -1.
void QtDialogHost::SetRadioSelection(int index) {
    if (auto* chosen = controls_.radios->button(index)) {
        chosen->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity has to be lifted
    // while the buttons are cleared.
    controls_.radios->setExclusive(false);
    for (auto* button : controls_.radios->buttons()) button->setChecked(false);
    controls_.radios->setExclusive(true);
}

int QtDialogHost::RadioSelection() const { return controls_.radios->checkedId(); }

void QtDialogHost::ShowMessage(const std::string& text, MessageIcon icon, const std::string& details) {
    const QMessageBox::Icon shown = icon == MessageIcon::kError     ? QMessageBox::Critical
                                    : icon == MessageIcon::kWarning ? QMessageBox::Warning
                                                                    : QMessageBox::Information;
    QMessageBox box(shown, title_,
                    Tr(text), QMessageBox::Ok, this);
    // Setting detailed text adds a button for showing it, so the call is skipped when there is
    // nothing to show.
    if (!details.empty()) box.setDetailedText(QString::fromStdString(details));
    box.exec();
}

// Before the first paint the message just waits, and paintEvent schedules the delivery. Afterwards
// each post schedules its own: of two posts in a row, the first timer sends both messages and the
// second finds the list empty.
void QtDialogHost::PostWhenShown(const Message& message) {
    posted_.push_back(message);
    if (painted_) QTimer::singleShot(0, this, [this] { SendPosted(); });
}

void QtDialogHost::SendPosted() {
    // The list is emptied before the first message goes out, so a handler may post again without
    // disturbing this loop; its message waits for the next delivery.
    for (const Message& message : std::exchange(posted_, {})) Send(message);
}

// An empty optional means the user cancelled. A scripted chooser bypasses the remembered folder as
// well as the dialog.
std::optional<std::string> QtDialogHost::ChooseFile(const FileDialogSettings& settings) {
    if (fileChooser) return fileChooser(settings);
    QFileDialog dialog(this);
    dialog.setAcceptMode(settings.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(settings.open && (settings.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile
                                                                             : QFileDialog::AnyFile);
    dialog.setNameFilter(QtFilter(settings.filter));
    const QString defaultExtension = QString::fromStdString(settings.defaultExtension);
    dialog.setDefaultSuffix(defaultExtension);
    if (settings.extensionFollowsType) {
        auto follow = [&dialog, defaultExtension](const QString& type) {
            dialog.setDefaultSuffix(ExtensionOfType(type, defaultExtension));
        };
        // The signal fires only when the user picks a type, so the suffix for the type selected at
        // the start has to be set by hand.
        follow(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    }
    // Qt asks before overwriting unless told not to, so the flag is passed on inverted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(settings.flags & kOfnOverwritePrompt));
    // The folder last used, remembered between runs.
    const QString folder = QString::fromStdString(ReadSetting(kLastFolderSetting));
    // The folder is set before the name, so that a bare file name is selected within it.
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    if (!settings.initialName.empty()) dialog.selectFile(QString::fromStdString(settings.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    // The folder is stored only after a file was accepted; cancelling leaves the earlier one in
    // place.
    WriteSetting(kLastFolderSetting, QFileInfo(chosen).absolutePath().toStdString());
    return QFile::encodeName(chosen).toStdString();
}

void QtDialogHost::SetCursor(CursorKind cursor) {
    if (cursor == CursorKind::kPencil)
        setCursor(pencil_);
    else
        setCursor(Qt::ArrowCursor);
}

// Until ReleaseMouse, mouse events come here even when the pointer is over a child control or
// outside the window, so a drag can be followed to its end.
void QtDialogHost::CaptureMouse() { grabMouse(); }
void QtDialogHost::ReleaseMouse() { releaseMouse(); }

// The menu functions fill MenuEntry by position, so reordering or inserting fields in that struct
// means changing each of these initialisers.
void QtDialogHost::AppendMenuSeparator() { menu_.push_back({true, 0, {}, false, false, true, {}, false}); }

// Text that is not the program's own, as programText tells, is shown as it stands and never looked
// up for translation.
void QtDialogHost::AppendMenuItem(uint32_t commandId, const std::string& text, const MenuItemLook& look) {
    // "&A" marks the mnemonic, as Qt also writes it.
    const QString shown = look.programText ? Tr(text) : QString::fromStdString(text);
    menu_.push_back({false, commandId, shown, false, false, look.enabled,
                     look.shortcut ? QString::fromLatin1(look.shortcut) : QString()});
}

// Neighbouring exclusive entries become one radio group when the menu is built; see
// ShowWindowMenu.
void QtDialogHost::AppendMenuCheckItem(uint32_t commandId, const std::string& text, bool checked, bool exclusive) {
    menu_.push_back({false, commandId, Tr(text), true, checked, true, {}, exclusive});
}

// A submenu is stored flat, as an opening and a closing marker around its entries. Each call
// therefore needs a matching EndMenuGroup, or later entries land inside the submenu.
void QtDialogHost::BeginMenuGroup(const std::string& text, bool programText) {
    menu_.push_back({false, 0, programText ? Tr(text) : QString::fromStdString(text), false, false, true, {}, false,
                     true, false});
}

void QtDialogHost::EndMenuGroup() {
    menu_.push_back({false, 0, {}, false, false, true, {}, false, false, true});
}

void QtDialogHost::CopyToClipboard(const Bitmap& picture) {
    QGuiApplication::clipboard()->setImage(ToPixmap(picture).toImage());
}

void QtDialogHost::CopyTextToClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// Each request yields one tick at most: requests made while the timer is running are merged into
// it, and a dialog that wants to go on must ask again after each kMsgTimer.
void QtDialogHost::RequestTick() {
    if (!tick_) {
        tick_ = new QTimer(this);
        tick_->setSingleShot(true);
        tick_->setInterval(kTickMilliseconds);
        connect(tick_, &QTimer::timeout, this, [this] { Send(Message::Plain(kMsgTimer)); });
    }
    if (!tick_->isActive()) tick_->start();
}

bool QtDialogHost::TickPending() const { return tick_ && tick_->isActive(); }

// The frame and its two labels are created on first use and then reused; the position is given in
// client coordinates.
void QtDialogHost::ShowTooltip(const std::string& text, const Bitmap& picture, Point at) {
    if (!tooltip_) {
        // The pointer passes through it to the window, which hides it on leaving.
        tooltip_ = new QFrame(this, Qt::ToolTip | Qt::WindowTransparentForInput);
        tooltip_->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* layout = new QVBoxLayout(tooltip_);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);
        tooltipText_ = new QLabel(tooltip_);
        tooltipText_->setTextFormat(Qt::PlainText);
        tooltipPicture_ = new QLabel(tooltip_);
        layout->addWidget(tooltipText_);
        layout->addWidget(tooltipPicture_);
    }
    tooltipText_->setText(QString::fromStdString(text));
    tooltipText_->setVisible(!text.empty());
    tooltipPicture_->setVisible(!picture.Empty());
    if (!picture.Empty()) tooltipPicture_->setPixmap(ToPixmap(picture));
    // The size must be settled before the move, which centres the frame by its height: for a point
    // at (50, 100) and a height of 40, the top left corner is at client (66, 80).
    tooltip_->adjustSize();
    tooltip_->move(mapToGlobal(QPoint(at.x + 16, at.y - tooltip_->height() / 2)));
    tooltip_->show();
}

void QtDialogHost::HideTooltip() {
    if (tooltip_) tooltip_->hide();
}

void QtDialogHost::ShowText(const Rect& where, const std::string& text) {
    // Labels are keyed by their top left corner, so new text for the same corner replaces the old.
    // The size is taken from the first call for that corner. The reference lets the new label be
    // stored straight into the map.
    QLabel*& label = texts_[{where.left, where.top}];
    if (!label) {
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(where.left, where.top, where.Width(), where.Height());
    }
    const QFontMetrics metrics(label->font());
    // The rectangle's height sets the number of lines, with at least one: 50 pixels at a spacing
    // of 16 gives 3.
    label->setText(TextInLines(Tr(text), metrics, where.Width(), std::max(1, where.Height() / metrics.lineSpacing())));
    // A child created after its window is shown stays hidden until made visible, so this call is
    // needed for new labels too.
    label->setVisible(!text.empty());
}

// Together with MenuSize this lets a caller note the menu's length and later cut back to it before
// appending fresh entries. An index at or past the end changes nothing.
void QtDialogHost::TruncateMenu(size_t index) {
    if (index < menu_.size()) menu_.resize(index);
}

// The result holds one number per field in the order of the fields, or nothing on Cancel. By then
// the changed callback may have heard intermediate values, so a caller that previews them must
// restore its own state.
std::optional<std::vector<int>> QtDialogHost::AskNumbers(const std::string& prompt,
                                                         const std::vector<NumberField>& fields, const Rect& keepClear,
                                                         const std::function<void(const std::vector<int>&)>& changed) {
    QDialog box(this, DialogFlags());
    box.setWindowTitle(title_);
    auto* layout = new QFormLayout(&box);
    auto* said = new QLabel(Tr(prompt), &box);
    said->setWordWrap(true);
    layout->addRow(said);
    std::vector<QSpinBox*> spins;
    for (const NumberField& field : fields) {
        auto* spin = new QSpinBox(&box);
        // The range goes first because setValue clamps to it: under the default range of 0 to 99,
        // a value of 150 would become 99.
        spin->setRange(field.minimum, field.maximum);
        spin->setValue(field.value);
        layout->addRow(Tr(field.label), spin);
        spins.push_back(spin);
    }
    auto values = [&spins] {
        std::vector<int> numbers;
        for (const QSpinBox* spin : spins) numbers.push_back(spin->value());
        return numbers;
    };
    // Connecting after all the boxes are filled keeps the initial values from calling changed, and
    // means that values() sees the full set.
    for (QSpinBox* spin : spins)
        connect(spin, &QSpinBox::valueChanged, &box, [&] {
            if (changed) changed(values());
        });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addRow(buttons);
    box.adjustSize();
    // Below the region to keep in sight, else right of it, within the screen.
    const QRect clear(mapToGlobal(QPoint(keepClear.left, keepClear.top)),
                      mapToGlobal(QPoint(keepClear.right - 1, keepClear.bottom - 1)));
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(clear.topLeft(), box.size());
    const QSize size = box.frameSize().expandedTo(box.size());
    // Shifts a position so the whole box fits on the screen. QRect's right and bottom are
    // inclusive, hence the added 1: with a right edge of 1919 and a width of 300, x is at most
    // 1620. The inner max keeps the bounds in order, as std::clamp requires, when the box is
    // larger than the screen.
    auto within = [&](QPoint at) {
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
        return at;
    };
    // With an inclusive bottom of 499 the box starts at 508, leaving a gap of 8 pixels.
    QPoint at = within(QPoint(clear.left(), clear.bottom() + 9));
    // Near the screen's bottom the clamp pushes the box back up over the region, which is when the
    // place to the right is taken.
    if (QRect(at, size).intersects(clear)) at = within(QPoint(clear.right() + 9, clear.top()));
    box.move(at);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return values();
}

// Accepting an empty line returns an empty string, which differs from the empty optional of
// Cancel.
std::optional<std::string> QtDialogHost::AskText(const std::string& prompt, const std::string& typed) {
    if (textAsker) return textAsker(prompt);
    bool accepted = false;
    const QString text = QInputDialog::getText(this, title_, Tr(prompt), QLineEdit::Normal,
                                               QString::fromStdString(typed), &accepted);
    if (!accepted) return std::nullopt;
    return text.toStdString();
}

SaveChoice QtDialogHost::AskToSave(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, title_, Tr(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save: return SaveChoice::kSave;
        case QMessageBox::Discard: return SaveChoice::kDiscard;
        // Escape and the close box end here too, so dismissing the question never discards
        // anything.
        default: return SaveChoice::kCancel;
    }
}

// The count selects the plural form and replaces %n; -1 means the text has no number.
std::string QtDialogHost::Translate(const char* text, int count) {
    return QCoreApplication::translate("zintara", text, nullptr, count).toStdString();
}

// A missing key reads as an empty string in either store, so callers cannot tell it from a stored
// empty value.
std::string QtDialogHost::ReadSetting(const std::string& key) {
    if (memorySettings_) {
        const auto it = memorySettings_->find(key);
        return it == memorySettings_->end() ? std::string() : it->second;
    }
    return QSettings().value(QString::fromStdString(key)).toString().toStdString();
}

void QtDialogHost::WriteSetting(const std::string& key, const std::string& value) {
    if (memorySettings_) {
        (*memorySettings_)[key] = value;
        return;
    }
    QSettings().setValue(QString::fromStdString(key), QString::fromStdString(value));
}

// Builds a fresh QMenu from the flat entry list on each opening, so changes the dialog makes while
// handling kMsgInitMenu show at once.
void QtDialogHost::ShowWindowMenu(const QPoint& clientPosition) {
    Send(Message::Plain(kMsgInitMenu));  // the dialog brings its entries up to date
    if (menu_.empty()) return;
    QMenu top(this);
    std::vector<QMenu*> open{&top};  // the submenu entries go into, innermost last
    QActionGroup* group = nullptr;
    constexpr int kWidest = 420;  // longer texts (a file's path) lose their middle
    for (const MenuEntry& entry : menu_) {
        QMenu& menu = *open.back();
        // Separators and submenu borders end a radio group, so exclusive entries on either side of
        // one are chosen independently.
        if (entry.separator || entry.opensGroup || entry.closesGroup) group = nullptr;
        if (entry.separator) {
            menu.addSeparator();
            continue;
        }
        if (entry.opensGroup) {
            open.push_back(menu.addMenu(QFontMetrics(menu.font()).elidedText(entry.text, Qt::ElideMiddle, kWidest)));
            continue;
        }
        if (entry.closesGroup) {
            // The top menu is never popped, so a surplus end marker is ignored and the stack keeps
            // a valid last element.
            if (open.size() > 1) open.pop_back();
            continue;
        }
        const uint32_t id = entry.commandId;
        QString text = QFontMetrics(menu.font()).elidedText(entry.text, Qt::ElideMiddle, kWidest);
        // Qt shows what follows the tab in the shortcut column but binds no key to it; the keys
        // themselves are handled in keyPressEvent.
        if (!entry.shortcut.isEmpty()) text += '\t' + entry.shortcut;
        // The id is captured by value because the action fires after this loop step is over. Menu
        // choices go out as system commands, unlike buttons, which send plain commands.
        QAction* action = menu.addAction(text, this, [this, id] { Send(Message::SysCommand(id)); });
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        // A non-exclusive entry also closes the group: exclusive A and B, plain C, then exclusive
        // D give the groups {A, B} and {D}.
        if (!entry.exclusive) {
            group = nullptr;
        } else {
            if (!group) group = new QActionGroup(&menu);
            group->addAction(action);
        }
    }
    top.exec(mapToGlobal(clientPosition));
}

// A clicked control closes this box with its id; nothing is sent to the main dialog and the result
// is not passed on.
void QtDialogHost::RunModalBox(const DialogTemplate& box) {
    QDialog dialog(this, DialogFlags());
    dialog.setWindowTitle(Tr(box.caption));
    dialog.setFont(TemplateFont(box));
    dialog.setFixedSize(box.ClientWidth(), box.ClientHeight());
    dialog.setWindowIcon(ToIcon(icon_));
    const BuiltControls built = BuildTemplateControls(dialog, box, icon_, [&dialog](int id) { dialog.done(id); });
    constexpr int kMargin = 8;  // room kept beside the widest control
    // Text may come out wider than the template allowed for: with the widest control ending at 205
    // and a client width of 200, the box grows to 213.
    if (built.rightmost + kMargin > box.ClientWidth())
        dialog.setFixedSize(built.rightmost + kMargin, box.ClientHeight());
    if (built.firstTabStop) built.firstTabStop->setFocus();
    dialog.exec();
}

// The run ends before the window closes, so the dialog hears the destroy message first and a close
// event that follows finds Ended() true. A second call does nothing.
void QtDialogHost::EndDialog(int result) {
    if (!run_.End(result)) return;
    releaseMouse();
    done(result);
}

void QtDialogHost::DefaultProcessing(const Message& message) {
    if (run_.DefaultProcessing(message)) return;
    if (message.id == kMsgCommand && message.wParam == kIdHelp) ShowMessage(kHelpFailedMessage, MessageIcon::kWarning);
}

// The order matters: controls and surface exist before the run begins, and the run is active when
// onInit is called, so messages caused by initialising reach the dialog. Anything the controls
// emit during Build is dropped.
void QtDialogHost::Start(const DialogTemplate& window, const std::function<intptr_t(const Message&)>& dispatch,
                         const std::function<bool()>& onInit) {
    Build(window);
    run_.Begin(dispatch);
    const bool focusFirstTabStop = onInit();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    if (focusFirstTabStop && controls_.firstTabStop) controls_.firstTabStop->setFocus();
}

int QtDialogHost::DoModal(const DialogTemplate& window, const std::function<intptr_t(const Message&)>& dispatch,
                          const std::function<bool()>& onInit) {
    Start(window, dispatch, onInit);
    // The loop lasts until EndDialog calls done, whose result is returned here.
    return exec();
}

namespace {
uint32_t MouseKeys(const QMouseEvent* event) {
    return event->modifiers() & Qt::ShiftModifier ? kMouseShift : 0;
}
}  // namespace

void QtDialogHost::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        rightButtonTaken_ = Send(Message::Mouse(kMsgRButtonDown, p.x(), p.y(), MouseKeys(event))) != 0;
    if (event->button() != Qt::LeftButton) return;
    Send(Message::Mouse(kMsgLButtonDown, p.x(), p.y(), MouseKeys(event)));
}

void QtDialogHost::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Moves carry no key flags, so Shift is known to the dialog only from presses and releases.
    Send(Message::Mouse(kMsgMouseMove, p.x(), p.y()));
}

void QtDialogHost::leaveEvent(QEvent* event) {
    Send(Message::Plain(kMsgMouseLeave));
    QDialog::leaveEvent(event);
}

void QtDialogHost::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) Send(Message::Mouse(kMsgRButtonUp, p.x(), p.y(), MouseKeys(event)));
    if (event->button() != Qt::LeftButton) return;
    Send(Message::Mouse(kMsgLButtonUp, p.x(), p.y(), MouseKeys(event)));
}

void QtDialogHost::keyPressEvent(QKeyEvent* event) {
    // The mask drops the keypad flag, so keys on the number pad compare like the others. Exact
    // comparison below keeps Ctrl+Alt+Z from counting as undo.
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_Z) {
        Send(Message::Command(kIdUndo));
        return;
    }
    if ((mods == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Z) ||
        (mods == Qt::ControlModifier && event->key() == Qt::Key_Y)) {
        Send(Message::Command(kIdRedo));
        return;
    }
    if (mods == Qt::ControlModifier) {
        const std::pair<int, uint32_t> keys[] = {{Qt::Key_O, kIdFileOpen}, {Qt::Key_S, kIdFileSave}, {Qt::Key_C, kIdEditCopy}};
        for (const auto& [key, command] : keys)
            if (event->key() == key) {
                Send(Message::Command(command));
                return;
            }
    }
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

// A close request is refused at first and passed on as a command, so the dialog can still ask
// about saving or stay open. Once the run is over, closing goes through.
void QtDialogHost::closeEvent(QCloseEvent* event) {
    if (Ended()) {
        event->accept();
        return;
    }
    event->ignore();  // closing is the system command's, which ends the dialog
    Send(Message::SysCommand(kSysCommandClose));
}

void QtDialogHost::contextMenuEvent(QContextMenuEvent* event) {
    // The exchange clears the flag, so one press taken by the dialog suppresses one menu. A menu
    // asked for by keyboard leaves the flag alone.
    if (event->reason() == QContextMenuEvent::Mouse && std::exchange(rightButtonTaken_, false)) return;
    // A right click on a child control opens no window menu; childAt is null over the bare client
    // area.
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()) != nullptr) return;
    ShowWindowMenu(event->reason() == QContextMenuEvent::Mouse ? event->pos() : QPoint(10, 10));
}

// QDialog would hide the window here on its own. Sending Cancel instead leaves the ending to
// EndDialog, so the destroy message is not skipped.
void QtDialogHost::reject() { Send(Message::Command(kIdCancel)); }

}  // namespace zintara
