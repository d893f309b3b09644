#pragma once

#include "utils/qml/shown_painted_item.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A faint text repeated diagonally over the whole item: bold 34 px, grey at
// 5 % opacity, each copy turned by −30 degrees. The copies start one item
// size above and to the left and reach one item size beyond, so the turned
// rows also cover the corners; what falls outside is clipped.
class WatermarkPainter : public ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit WatermarkPainter(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void paint(QPainter *painter) override;

    // Where each copy's origin goes, row by row, for an area and the laid-out
    // text's size. Every step is at least 20 px, so an empty text ends too.
    static QList<QPointF> tileOrigins(const QSizeF &area, const QSizeF &textSize);
    // Of those, the copies whose turned box reaches into the area: the others
    // would be clipped whole, yet a turned text costs the painter as much to
    // draw outside the item as inside it.
    static QList<QPointF> visibleTileOrigins(const QSizeF &area, const QSizeF &textSize);
    // −30 degrees, as the painter turns each copy.
    static constexpr double kAngleRadians = -(30 * 3.1415927 / 180);

signals:
    void textChanged();

private:
    QString m_text;
};
