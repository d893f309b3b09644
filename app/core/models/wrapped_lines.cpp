/*
 * Works in two stages: measure turns the items' texts into m_widths, and relayout places those
 * widths and groups the pieces into m_lines. A setter runs only the stages its value affects, but
 * measure has to come before relayout whenever texts, font or padding change, because relayout
 * pairs widths and items by index. lineOf and stepLine read the placement kept from the last
 * relayout.
 */
#include "core/models/wrapped_lines.h"

#include <QFontMetricsF>
#include <QVariantMap>
#include <cmath>

void WrappedLines::setItems(const QVariantList &items)
{
    if (items == m_items) return;
    const bool sameTexts = [&] {
        if (items.size() != m_items.size()) return false;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items.at(i).toMap().value(m_textRole) != m_items.at(i).toMap().value(m_textRole)) return false;
        return true;
    }();
    m_items = items;
    // With equal texts in the same order the old widths still fit index by index, so a change to
    // another member skips the font work.
    if (!sameTexts) measure();
    relayout();
    emit itemsChanged();
}

void WrappedLines::setTextRole(const QString &role)
{
    if (role == m_textRole) return;
    m_textRole = role;
    measure();
    relayout();
    emit layoutChanged();
}

void WrappedLines::setFont(const QFont &font)
{
    if (font == m_font) return;
    m_font = font;
    measure();
    relayout();
    emit layoutChanged();
}

void WrappedLines::setPadding(qreal padding)
{
    if (qFuzzyCompare(padding, m_padding)) return;
    m_padding = padding;
    measure();
    relayout();
    emit layoutChanged();
}

void WrappedLines::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing)) return;
    m_spacing = spacing;
    relayout();
    emit layoutChanged();
}

void WrappedLines::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width)) return;
    m_width = width;
    relayout();
    emit layoutChanged();
}

void WrappedLines::measure()
{
    const QFontMetricsF metrics(m_font);
    m_widths.clear();
    m_widths.reserve(m_items.size());
    // A text 41.2 wide with a padding of 16 takes 42 + 16 = 58.
    for (const QVariant &item : std::as_const(m_items))
        // Whole pixels up, as a text item rounds its width: a line never
        // holds more than it has room for.
        m_widths << std::ceil(metrics.horizontalAdvance(item.toMap().value(m_textRole).toString())) + m_padding;
}

QList<WrappedLines::Placed> WrappedLines::place(const QList<qreal> &widths, qreal spacing, qreal width)
{
    QList<Placed> placed;
    placed.reserve(widths.size());
    int line = 0;
    qreal x = 0;
    bool lineEmpty = true;
    for (const qreal w : widths) {
        // The first piece of a line is placed whatever its width, so an overwide one does not
        // leave an empty line before it. With width 100 and spacing 10, pieces of 40 and 50 end
        // exactly at 100 and share a line; a third of 30 would start at 110 and wraps.
        if (!lineEmpty && x + w > width) {
            ++line;
            x = 0;
            lineEmpty = true;
        }
        placed << Placed{line, x, w};
        x += w + spacing;
        lineEmpty = false;
    }
    return placed;
}

void WrappedLines::relayout()
{
    m_placed = place(m_widths, m_spacing, m_width);
    QVariantList lines;
    QVariantList pieces;
    int first = 0;
    for (qsizetype i = 0; i < m_placed.size(); ++i) {
        pieces << m_items.at(i);
        // A line closes at the last piece or when the next one is on another line. If three pieces
        // fall two and one, the lines get key 0 with first 0, and key 1 with first 2.
        if (i + 1 == m_placed.size() || m_placed.at(i + 1).line != m_placed.at(i).line) {
            lines << QVariantMap{{QStringLiteral("key"), QString::number(lines.size())},
                                 {QStringLiteral("first"), first},
                                 {QStringLiteral("items"), pieces}};
            pieces.clear();
            first = int(i) + 1;
        }
    }
    // The comparison takes in the pieces themselves, so a changed item is announced even when no
    // piece changes line.
    if (lines == m_lines) return;
    m_lines = lines;
    emit linesChanged();
}

int WrappedLines::lineOf(int index) const
{
    return index >= 0 && index < m_placed.size() ? m_placed.at(index).line : -1;
}

int WrappedLines::stepLine(int index, int step) const
{
    const int from = lineOf(index);
    // An index outside the pieces comes back unchanged, as does a step of 0.
    if (from < 0 || step == 0) return index;
    const int to = from + step;
    const qreal across = m_placed.at(index).x + m_placed.at(index).width / 2;
    int best = index;
    qreal bestDistance = 0;
    for (qsizetype i = 0; i < m_placed.size(); ++i) {
        const Placed &p = m_placed.at(i);
        if (p.line != to) continue;
        // Nearest by the pieces' middles; a tie goes to the first.
        const qreal distance = std::abs(p.x + p.width / 2 - across);
        // While best equals index nothing has been found yet: the piece itself is never a
        // candidate, since the target line differs from its own. From a middle of 75, pieces with
        // middles 15 and 60 lie 60 and 15 away, so the second wins. If the target line does not
        // exist, index is returned.
        if (best == index || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

#include "moc_wrapped_lines.cpp"
