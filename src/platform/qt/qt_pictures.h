#pragma once

// Our pictures, fonts and file filters in Qt's terms.

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string>

#include "base/bitmap.h"
#include "platform/dialog_template.h"

namespace zintara {

// The font the templates ask for, with the Japanese Gothic faces Linux has.
QFont TemplateFont(const DialogTemplate& dialogTemplate);
QPixmap ToPixmap(const Bitmap& bitmap);
QIcon ToIcon(const Icon& icon);

// A text of the program as the user's language has it (context "zintara").
QString Tr(const char* text);
inline QString Tr(const std::string& text) { return Tr(text.c_str()); }

// The Qt file dialog filter for the program's "label|pattern|...||" notation.
QString QtFilter(const std::string& filter);

// The extension a file type of the file dialog names ("PNG (*.png)": "png"), or
// `otherwise` when its first pattern names none ("*.*", "*").
QString ExtensionOfType(const QString& type, const QString& otherwise);

}  // namespace zintara
