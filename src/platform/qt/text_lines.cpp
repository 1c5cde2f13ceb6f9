#include "platform/qt/text_lines.h"

#include <QList>
#include <QStringList>

namespace zintara {

namespace {

struct Word {
    QString text;
    bool spaceAfter = false;  // the text has a space after it, kept within a line
};

// A line may break at a space (dropped there) and after 、 。 ， ： and a colon.
QList<Word> Words(const QString& text) {
    QList<Word> words;
    Word word;
    for (const QChar c : text) {
        if (c == u' ') {
            if (!word.text.isEmpty()) words << Word{word.text, true};
            else if (!words.isEmpty()) words.back().spaceAfter = true;  // after a punctuation break
            word = Word{};
            continue;
        }
        word.text += c;
        // What follows is not looked at, so "12:30" becomes "12:" and "30" and may be split there.
        if (c == u'、' || c == u'。' || c == u'，' || c == u'：' || c == u':') {
            words << word;
            word = Word{};
        }
    }
    if (!word.text.isEmpty()) words << word;
    return words;
}

}  // namespace

QString TextInLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines) {
    QStringList lines;
    // A line break in the text always breaks the line.
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        bool spaceBefore = false;
        for (const Word& w : Words(paragraph)) {
            QString word = w.text;
            if (metrics.horizontalAdvance(word) > width) word = metrics.elidedText(word, Qt::ElideMiddle, width);
            const QString joined = line.isEmpty() ? word : line + (spaceBefore ? " " : "") + word;
            if (line.isEmpty() || metrics.horizontalAdvance(joined) <= width) {
                line = joined;
            } else {
                lines << line;
                line = word;
            }
            spaceBefore = w.spaceAfter;
        }
        if (!line.isEmpty()) lines << line;
    }
    if (maxLines > 0 && lines.size() > maxLines) {
        const QString rest = lines.mid(maxLines - 1).join(u' ');
        lines = lines.mid(0, maxLines - 1);
        lines << metrics.elidedText(rest, Qt::ElideRight, width);
    }
    return lines.join(u'\n');
}

}  // namespace zintara
