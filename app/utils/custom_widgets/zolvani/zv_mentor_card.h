#pragma once

#include <QList>
#include <QObject>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The geometry of the stage backdrop of the generated event banner, for a
// canvas of the given size.
struct ZvStageBackdropLayout {
    double curtain = 0; // c = 0.12 W
    QList<QRectF> lightFolds; // left side, then each mirror follows its fold
    QList<QRectF> darkFolds;
    QRectF leftShadow;
    QRectF rightShadow;
    QPointF spotCentre;
    double spotRadius = 0;
};
ZvStageBackdropLayout zvStageBackdropLayout(QSizeF canvas);

// "Selection Festora <year>, <city>" and ", <caption>" when there is one.
QString zvFestoraLabel(int year, const QString &city, const QString &caption);

// The texts and choices of the mentor card and the two thumbnails, for QML.
class ZvMentorKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The initials tile's palette seed: the number of characters of the name.
    Q_INVOKABLE int initialsSeed(const QString &name) const { return int(name.size()); }
    Q_INVOKABLE QString quoted(const QString &quote) const { return QStringLiteral("\u201C") + quote + QStringLiteral("\u201D"); }
    // Upper case of the trimmed text; "" when nothing is left.
    Q_INVOKABLE QString upperLine(const QString &text) const { return text.trimmed().toUpper(); }
    Q_INVOKABLE bool hasText(const QString &text) const { return !text.trimmed().isEmpty(); }
    Q_INVOKABLE QString festoraLabel(int year, const QString &city, const QString &caption) const
    {
        return zvFestoraLabel(year, city, caption);
    }
    // "<year> · <CITY>"
    Q_INVOKABLE QString festoraPill(int year, const QString &city) const
    {
        return QStringLiteral("%1 \u00B7 %2").arg(year).arg(city.toUpper());
    }
};

// Paints in the units of a design canvas (its own size when none is given)
// scaled to the item, so a generated picture looks the same at every size.
class ZvCanvasPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QSizeF canvasSize READ canvasSize WRITE setCanvasSize NOTIFY canvasSizeChanged)
public:
    explicit ZvCanvasPaintedItem(QQuickItem *parent = nullptr);
    QSizeF canvasSize() const { return m_canvasSize; }
    void setCanvasSize(QSizeF size);

signals:
    void canvasSizeChanged();

protected:
    // The canvas the painter is set up for.
    QSizeF canvas() const;
    void paint(QPainter *painter) final;
    virtual void paintCanvas(QPainter *painter, QSizeF canvas) = 0;

private:
    QSizeF m_canvasSize;
};

// The stage of the generated event banner: maroon gradient, curtain folds
// and their shadows, and a spotlight from above. It holds no state and is
// repainted only when its size changes.
class ZvStageBackdrop : public ZvCanvasPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    using ZvCanvasPaintedItem::ZvCanvasPaintedItem;

protected:
    void paintCanvas(QPainter *painter, QSizeF canvas) override;
};

// The ground of the interview artwork: the diagonal maroon gradient and the
// warm glow behind the portrait.
class ZvInterviewBackdrop : public ZvCanvasPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    using ZvCanvasPaintedItem::ZvCanvasPaintedItem;

protected:
    void paintCanvas(QPainter *painter, QSizeF canvas) override;
};
