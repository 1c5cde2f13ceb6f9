#pragma once

// Builds the controls of any dialog template on a widget: push buttons, radio
// buttons (one group per run that starts with a group style), static texts and the
// program icon, at the template's places in client pixels, each widened where its
// text needs more room in the font really used.

#include <functional>
#include <map>

#include "base/bitmap.h"
#include "platform/dialog_template.h"

class QButtonGroup;
class QWidget;

namespace zintara {

struct BuiltControls {
    std::map<int, QWidget*> byId;      // controls that have an id
    QButtonGroup* radios = nullptr;    // the radio buttons, numbered from 0 in template order
    QWidget* firstTabStop = nullptr;   // where the focus goes when the dialog opens
    int rightmost = 0;                 // the right edge of the visible controls
};

// onClick gets a button's control id when it is pressed.
BuiltControls BuildTemplateControls(QWidget& parent, const DialogTemplate& dialogTemplate, const Icon& icon,
                                    const std::function<void(int controlId)>& onClick);

}  // namespace zintara
