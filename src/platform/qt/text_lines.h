#pragma once

// A text laid out in lines of a given width as the window's labels show it: lines
// break at spaces and after Japanese punctuation, never inside a word; a word wider
// than a line is shortened in its middle with "…", and so is the last line when
// there are more than fit.

#include <QFontMetrics>
#include <QString>

namespace zintara {

QString TextInLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines);

}  // namespace zintara
