#pragma once

#include "screens/test_journey/journey_chart_geometry.h"
#include "screens/test_journey/journey_page_state.h"
#include "screens/test_journey/journey_palette.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>


// The journey's chart as one painted item: attempt by attempt, the one
// attempt view, or by week or month in trend mode. A pointer over it points
// at an attempt or bucket (the item keeps that itself, so moving the mouse
// repaints only the chart); a tap selects it in the page's state holder.
class JourneyChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(JourneyPageState *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY lookChanged)
    // The height the chart wants at its width.
    Q_PROPERTY(double wantedHeight READ wantedHeight NOTIFY shapeChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY shapeChanged)
    // The tooltip of the pointed attempt or bucket: empty when none is shown;
    // else {left, top, below, offset, kicker, title, rows: [{label, value, color, rule}]}.
    Q_PROPERTY(QVariantMap tooltip READ tooltip NOTIFY pointedChanged)
    Q_PROPERTY(int pointed READ pointedIndex NOTIFY pointedChanged)

public:
    enum class Kind { none, series, firstPoint, trend };

    explicit JourneyChartItem(QQuickItem *parent = nullptr);
    ~JourneyChartItem() override;

    JourneyPageState *page() const { return m_page; }
    void setPage(JourneyPageState *page);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);
    double wantedHeight() const;
    QString accessibleName() const;
    QVariantMap tooltip() const;
    int pointedIndex() const { return m_pointed.value_or(-1); }
    Kind kind() const;

    void paint(QPainter *painter) override;

    // Tests and QML: the pointer at a position of the item, as hover and tap do.
    Q_INVOKABLE void pointAt(double x);
    Q_INVOKABLE void tapAt(double x);
    Q_INVOKABLE void leave();

signals:
    void pageChanged();
    void lookChanged();
    void shapeChanged();
    void pointedChanged();

protected:
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    const JourneyScope *scope() const;
    JourneyChartFrame frame() const;
    std::optional<int> indexAt(double x) const;
    void setPointed(std::optional<int> index);
    void refresh();
    void paintSeries(QPainter &p, const JourneyPalette &palette) const;
    void paintFirstPoint(QPainter &p, const JourneyPalette &palette) const;
    void paintTrend(QPainter &p, const JourneyPalette &palette) const;

    QPointer<JourneyPageState> m_page;
    QMetaObject::Connection m_pageConnection;
    bool m_dark = false;
    double m_textScale = 1;
    std::optional<int> m_pointed;
};
