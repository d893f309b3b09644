#pragma once

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

// A real PDF of `pages` A4 pages for the reader to show: each page carries
// its number in large type on a coloured band, so a grab shows which page
// is where.
namespace pdf_maker {

inline bool write(const QString &path, int pages, const QString &heading = QStringLiteral("Practice set"))
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const QRect page = painter.viewport();
    for (int i = 1; i <= pages; ++i) {
        if (i > 1) writer.newPage();
        painter.fillRect(QRect(0, 0, page.width(), 90), QColor::fromHsv((i * 47) % 360, 90, 235));
        QFont title(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
        painter.setFont(title);
        painter.setPen(Qt::black);
        painter.drawText(QRect(40, 20, page.width() - 80, 50), Qt::AlignVCenter, heading);
        QFont big(QStringLiteral("DejaVu Sans"), 96, QFont::Bold);
        painter.setFont(big);
        painter.drawText(QRect(0, 200, page.width(), 200), Qt::AlignCenter, QString::number(i));
        QFont body(QStringLiteral("DejaVu Sans"), 12);
        painter.setFont(body);
        for (int line = 0; line < 18; ++line)
            painter.drawText(QRect(60, 440 + line * 20, page.width() - 120, 20), Qt::AlignLeft,
                             QStringLiteral("Q%1. Which of the following numbers is divisible by %2?").arg(line + 1).arg(i + 2));
    }
    return painter.end();
}

} // namespace pdf_maker
