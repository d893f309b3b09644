/*
 * Turns a list of values into a small filled line chart. Setting new values or a new colour stores
 * them, signals QML and schedules a repaint; setting the same ones again does nothing. Each paint
 * works out the points afresh from the current item size, then draws fill, line and end dot from
 * them.
 */
#include "screens/profile/profile_area_chart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ProfileAreaChart::ProfileAreaChart(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ProfileAreaChart::setValues(const QVariantList &values)
{
    if (values == m_valuesList) return;
    m_valuesList = values;
    m_values.clear();
    for (const QVariant &value : values) m_values.append(value.toDouble());
    emit valuesChanged();
    update();
}

void ProfileAreaChart::setColor(const QColor &color)
{
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

// The smallest value lands at 0.6 of the height and the largest at 4. With 2, 4, 6 on a 108 × 100
// canvas the points are (4, 60), (54, 32) and (104, 4).
QList<QPointF> ProfileAreaChart::points(QList<double> values, double width, double height)
{
    if (values.size() == 1) values.append(values.first());
    QList<QPointF> out;
    if (values.size() < 2) return out;
    const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
    const double min = *low;
    // Equal values would divide by zero; a range of 1 puts them all at the lowest level instead.
    const double range = *high - *low == 0 ? 1 : *high - *low;
    const double bottom = 0.6 * height;
    const qsizetype last = values.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        out.append(QPointF((width - 8) * double(i) / double(last) + 4,
                           (bottom - 4) * (1 - (values.at(i) - min) / range) + 4));
    return out;
}

void ProfileAreaChart::paint(QPainter *painter)
{
    const QList<QPointF> at = points(m_values, width(), height());
    if (at.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath line(at.first());
    for (qsizetype i = 1; i < at.size(); ++i) line.lineTo(at.at(i));

    // The fill closes a copy down to the bottom edge, so the stroked line keeps its open ends.
    QPainterPath area = line;
    area.lineTo(at.last().x(), height());
    area.lineTo(at.first().x(), height());
    area.closeSubpath();
    QLinearGradient fade(0, 0, 0, height());
    QColor top = m_color;
    top.setAlphaF(0.22);
    QColor clear = m_color;
    clear.setAlphaF(0);
    fade.setColorAt(0, top);
    fade.setColorAt(1, clear);
    painter->fillPath(area, fade);

    painter->setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(line);
    painter->setPen(Qt::NoPen);
    // Set only after the line is drawn, as drawPath would fill the path with this brush.
    painter->setBrush(m_color);
    painter->drawEllipse(at.last(), 3.5, 3.5);
}

#include "moc_profile_area_chart.cpp"
