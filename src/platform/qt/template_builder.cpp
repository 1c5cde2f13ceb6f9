/*
 * Turns a dialog template into Qt child widgets of a given parent, for the main window and for
 * simple boxes alike. Each template entry becomes one widget, is placed in pixels, widened if its
 * text needs it, and connected to onClick if it is a button. The result gathers what callers need
 * afterwards: widgets by id, the radio group, the first tab stop and the right edge of the visible
 * controls.
 */
#include "platform/qt/template_builder.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/qt/qt_pictures.h"

namespace zintara {

namespace {

constexpr int kButtonPadding = 12;  // the frame and margins around a button's text

QRect TemplateRect(const ControlTemplate& c) {
    return {DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.width),
            DialogUnitsToPixelsY(c.height)};
}

}  // namespace

BuiltControls BuildTemplateControls(QWidget& parent, const DialogTemplate& dialogTemplate, const Icon& icon,
                                    const std::function<void(int controlId)>& onClick) {
    BuiltControls built;
    built.radios = new QButtonGroup(&parent);
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& c : dialogTemplate) {
        QWidget* widget = nullptr;
        QRect place = TemplateRect(c);
        switch (c.kind) {
            case ControlKind::kRadioButton: {
                auto* radio = new QRadioButton(Tr(c.text), &parent);
                // Still clickable, but skipped by the Tab key.
                if (!c.TabStop()) radio->setFocusPolicy(Qt::ClickFocus);
                // The index within the template becomes the button's group id, which the host uses
                // to set and read the selection.
                built.radios->addButton(radio, RadioIndex(dialogTemplate, c));
                widget = radio;
                break;
            }
            case ControlKind::kPushButton: {
                auto* push = new QPushButton(Tr(c.text), &parent);
                push->setAutoDefault(false);  // only a default-button style makes one
                push->setDefault(c.DefaultButton());
                widget = push;
                break;
            }
            case ControlKind::kStaticText: {
                auto* label = new QLabel(Tr(c.text), &parent);
                label->setTextFormat(Qt::PlainText);
                widget = label;
                break;
            }
            case ControlKind::kStaticIcon: {
                auto* label = new QLabel(&parent);
                label->setPixmap(ToPixmap(icon.large));
                place.setSize({icon.large.width, icon.large.height});  // an icon keeps its own size
                widget = label;
                break;
            }
        }
        // A text wider than its place in the font really used widens the control.
        const int needed = c.kind == ControlKind::kPushButton
                               ? widget->fontMetrics().horizontalAdvance(Tr(c.text)) + kButtonPadding
                               : widget->sizeHint().width();
        // Controls only grow, and only to the right; the icon already has its own size.
        if (c.kind != ControlKind::kStaticIcon && needed > place.width()) place.setWidth(needed);
        widget->setGeometry(place);
        widget->setVisible(c.Visible());
        // QRect::right() is the last column inside, so 1 is added: left 10 and width 50 give 60.
        if (c.Visible()) built.rightmost = std::max(built.rightmost, place.right() + 1);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int id = c.id;
            // Copies of onClick and the id are captured, since clicks arrive long after this
            // function has returned.
            QObject::connect(button, &QAbstractButton::clicked, &parent, [onClick, id] { onClick(id); });
        }
        // Negative ids are not listed, and a repeated id keeps the later widget.
        if (c.id >= 0) built.byId[c.id] = widget;
        if (c.TabStop() && c.Visible()) {
            // Chains the visible tab stops in template order, each after the one before.
            if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
            else built.firstTabStop = widget;
            previousTabStop = widget;
        }
    }
    return built;
}

}  // namespace zintara
