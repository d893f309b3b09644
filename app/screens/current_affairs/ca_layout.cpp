/*
 * Computes sizes and texts from widths, text scale and names without keeping any state, and offers
 * most of it to QML through CaLayout. For the exam grid the steps build on each other: the column
 * count gives the tile's inner width, which decides the label size.
 */
#include "screens/current_affairs/ca_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

// CaLayout passes the result to QML as an int, so the enumerators must stay in the same order as
// QuizBarContent.
CaQuizBarContent caQuizBarContent(double width)
{
    if (width >= 128) return CaQuizBarContent::iconAndLabel;
    if (width >= 60) return CaQuizBarContent::word;
    return CaQuizBarContent::icon;
}

int caExamColumns(double width)
{
    // Tiles are 8 apart: a width of 600 gives floor(608 / 148) = 4 columns and an inner width of
    // (600 - 24) / 4 - 11.2 = 132.8.
    const double n = std::isfinite(width) ? std::floor((width + 8) / 148) : 3;
    return int(std::clamp(n, 3.0, 8.0));
}

double caExamTileInnerWidth(double width)
{
    const int n = caExamColumns(width);
    return (width - (n - 1) * 8) / n - 11.2;
}

double caExamLabelSize(const QStringList &labels, double innerWidth, double textScale)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words;
    for (const QString &label : labels) words << label.split(blanks, Qt::SkipEmptyParts);
    const double scale = std::isfinite(textScale) ? std::max(1.0, textScale) : 1.0;
    QFont font(QStringLiteral("Poppins"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(std::max(1, int(std::lround(12 * scale))));
    const QFontMetricsF metrics(font);
    // Measured once, at 12: a widest word of 130 in a width of 126 fails at 12 but fits at 11.5,
    // where it takes about 124.6.
    double widest = 0;
    for (const QString &word : words) widest = std::max(widest, metrics.horizontalAdvance(word));
    // Advances grow in proportion to the size.
    for (const double size : {12.0, 11.5})
        if (widest * size / 12 <= innerWidth) return size;
    return 11;
}

QString caExamInitials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("?");
    const auto first = [](const QString &word, int letters) {
        // Whole code points are counted, so a character made of two UTF-16 units is not cut in
        // half.
        const QList<uint> points = word.toUcs4();
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()),
                                 std::min<qsizetype>(letters, points.size()));
    };
    if (words.size() == 1) return first(words.first(), 2).toUpper();
    return (first(words.at(0), 1) + first(words.at(1), 1)).toUpper();
}

#include "moc_ca_layout.cpp"
