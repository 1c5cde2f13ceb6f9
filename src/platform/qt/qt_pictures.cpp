/*
 * Turns the program's own templates, bitmaps, icons and filter strings into Qt's fonts, pixmaps,
 * icons and dialog filters. An icon passes through the bitmap conversion once per size, and filter
 * labels are translated before they are joined. ExtensionOfType goes the other way, from a
 * dialog's file type back to a bare extension.
 */
#include "platform/qt/qt_pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>

namespace zintara {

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

QString Tr(const char* text) { return QCoreApplication::translate("zintara", text); }

QString QtFilter(const std::string& filter) {
    // "label|pattern|label|pattern||" -> "label (pattern);;label (pattern)", the
    // pattern left out where the label already shows it.
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // "A|*.a||" splits into "A", "*.a", "" and "": the empty label at index 2 ends the loop, and a
    // last label without a pattern is not read.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        const QString label = Tr(parts[i].toUtf8().constData());
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        filters << (label.contains("(" + patterns + ")") ? label : label + " (" + patterns + ")");
    }
    return filters.join(";;");
}

QString ExtensionOfType(const QString& type, const QString& otherwise) {
    const qsizetype open = type.lastIndexOf('(');
    // "JPEG (*.jpg *.jpeg)" leaves "*.jpg *.jpeg", so "jpg" is the result; a type without "(" is
    // taken whole as patterns.
    const QString patterns = open < 0 ? type : type.mid(open + 1).chopped(type.endsWith(')') ? 1 : 0);
    const QString first = patterns.section(' ', 0, 0, QString::SectionSkipEmpty);
    if (!first.startsWith("*.")) return otherwise;
    const QString extension = first.mid(2);
    // Turns away "*.*" for its star and "*.tar.gz" for its inner dot.
    for (const QChar c : extension)
        if (!c.isLetterOrNumber()) return otherwise;
    return extension.isEmpty() ? otherwise : extension;
}

}  // namespace zintara
