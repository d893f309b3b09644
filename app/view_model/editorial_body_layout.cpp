#include "view_model/editorial_body_layout.h"

#include <QFontMetricsF>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

EditorialBodyLayout::EditorialBodyLayout(QObject *parent) : QAbstractListModel(parent) {}

void EditorialBodyLayout::setBlocks(const QVariantList &blocks)
{
    if (blocks == m_blocks) return;
    m_blocks = blocks;
    m_measured.clear();
    m_freshBlocks = true;
    relayout();
    emit blocksChanged();
}

void EditorialBodyLayout::setFont(const QFont &font)
{
    if (font == m_font) return;
    m_font = font;
    m_widths.clear();
    relayout();
    emit layoutChanged();
}

void EditorialBodyLayout::setChosenFont(const QFont &font)
{
    if (font == m_chosenFont) return;
    m_chosenFont = font;
    m_chosenWidths.clear();
    relayout();
    emit layoutChanged();
}

void EditorialBodyLayout::setChosenWord(const QString &word)
{
    if (word == m_chosenWord) return;
    m_chosenWord = word;
    relayout();
    emit layoutChanged();
}

void EditorialBodyLayout::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width)) return;
    m_width = width;
    relayout();
    emit layoutChanged();
}

void EditorialBodyLayout::setLineHeight(qreal height)
{
    if (qFuzzyCompare(height, m_lineHeight)) return;
    m_lineHeight = height;
    relayout();
    emit layoutChanged();
}

void EditorialBodyLayout::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing)) return;
    m_spacing = spacing;
    relayout();
    emit layoutChanged();
}

void EditorialBodyLayout::setWindowTop(qreal top)
{
    if (qFuzzyCompare(top, m_windowTop)) return;
    m_windowTop = top;
    showWindow();
    emit windowChanged();
}

void EditorialBodyLayout::setWindowBottom(qreal bottom)
{
    if (qFuzzyCompare(bottom, m_windowBottom)) return;
    m_windowBottom = bottom;
    showWindow();
    emit windowChanged();
}

void EditorialBodyLayout::setMeasuredHeight(int block, qreal height)
{
    if (block < 0 || block >= m_blocks.size() || height < 0) return;
    if (const auto known = m_measured.constFind(block); known != m_measured.cend() && qFuzzyCompare(*known, height)) return;
    m_measured.insert(block, height);
    relayout();
}

qreal EditorialBodyLayout::widthOf(const QString &text, bool chosen)
{
    QHash<QString, qreal> &cache = chosen ? m_chosenWidths : m_widths;
    if (const auto known = cache.constFind(text); known != cache.cend()) return *known;
    // Whole pixels up, as a text item rounds its width: a line never holds
    // more than it has room for.
    const qreal width = std::ceil(QFontMetricsF(chosen ? m_chosenFont : m_font).horizontalAdvance(text));
    cache.insert(text, width);
    return width;
}

void EditorialBodyLayout::relayout()
{
    // Once for a run of changes, and never under the item that asked for
    // it: a word tapped changes the lines, whose items go.
    if (m_relayoutPending) return;
    m_relayoutPending = true;
    QMetaObject::invokeMethod(this, &EditorialBodyLayout::layOut, Qt::QueuedConnection);
}

void EditorialBodyLayout::layOut()
{
    m_relayoutPending = false;
    QList<Row> rows;
    QList<std::pair<int, int>> places;
    qreal y = 0;
    for (qsizetype b = 0; b < m_blocks.size(); ++b) {
        const QVariantMap block = m_blocks.at(b).toMap();
        if (b > 0) y += m_spacing;
        if (block.value(QStringLiteral("kind")).toString() != QLatin1String("words")) {
            const qreal height = m_measured.value(int(b), kMarkupEstimate);
            rows.append(Row{false, y, height, int(b), {}});
            y += height;
            continue;
        }
        const QVariantList words = block.value(QStringLiteral("words")).toList();
        Row line{true, y, m_lineHeight, int(b), {}};
        qreal x = 0;
        for (const QVariant &item : words) {
            const QVariantMap piece = item.toMap();
            const bool chosen = !m_chosenWord.isEmpty() && piece.value(QStringLiteral("word")).toString() == m_chosenWord;
            const qreal width = widthOf(piece.value(QStringLiteral("text")).toString() + QLatin1Char(' '), chosen);
            if (!line.pieces.isEmpty() && x + width > m_width) {
                rows.append(line);
                y += m_lineHeight;
                line = Row{true, y, m_lineHeight, int(b), {}};
                x = 0;
            }
            const int pos = piece.value(QStringLiteral("pos"), -1).toInt();
            if (pos >= 0) {
                if (pos >= places.size()) places.resize(pos + 1, {-1, -1});
                places[pos] = {int(rows.size()), int(line.pieces.size())};
            }
            line.pieces.append(Piece{item, pos, x, width});
            x += width;
        }
        if (!line.pieces.isEmpty()) {
            rows.append(line);
            y += m_lineHeight;
        }
        // The paragraph's own space under it.
        y += m_spacing;
    }
    if (m_freshBlocks) {
        // Another article: the view takes the window afresh.
        m_freshBlocks = false;
        beginResetModel();
        m_rows = std::move(rows);
        m_placeOfPos = std::move(places);
        m_first = m_last = 0;
        endResetModel();
    } else {
        // The same article laid out again (a word chosen, a block that took
        // its height, another width): the rows shown stay as the rows of
        // the same numbers, changed in place, so the words that stay on
        // their lines keep their items.
        m_rows = std::move(rows);
        m_placeOfPos = std::move(places);
        const int size = int(m_rows.size());
        if (m_last > size) {
            const int keep = std::max(0, size - m_first);
            beginRemoveRows({}, keep, m_last - m_first - 1);
            m_last = m_first + keep;
            endRemoveRows();
        }
        if (m_last > m_first) emit dataChanged(index(0), index(m_last - m_first - 1));
        else m_first = m_last = 0;
    }
    showWindow();
    if (!qFuzzyCompare(y + 1, m_height + 1)) {
        m_height = y;
        emit heightChanged();
    }
}

void EditorialBodyLayout::showWindow()
{
    // The first row ending below the window's top, the first starting below its bottom.
    const auto first = std::partition_point(m_rows.cbegin(), m_rows.cend(),
                                            [&](const Row &row) { return row.y + row.height <= m_windowTop; });
    const auto last = std::partition_point(first, m_rows.cend(), [&](const Row &row) { return row.y < m_windowBottom; });
    const int from = int(first - m_rows.cbegin());
    const int to = int(last - m_rows.cbegin());
    if (from == m_first && to == m_last) return;
    if (from >= m_last || to <= m_first) {
        // No row in common: what was shown goes, what is in the window comes.
        if (m_last > m_first) {
            beginRemoveRows({}, 0, m_last - m_first - 1);
            m_first = m_last = from;
            endRemoveRows();
        }
        m_first = m_last = from;
        if (to > from) {
            beginInsertRows({}, 0, to - from - 1);
            m_last = to;
            endInsertRows();
        }
        return;
    }
    if (from > m_first) {
        beginRemoveRows({}, 0, from - m_first - 1);
        m_first = from;
        endRemoveRows();
    }
    if (to < m_last) {
        beginRemoveRows({}, to - m_first, m_last - m_first - 1);
        m_last = to;
        endRemoveRows();
    }
    if (from < m_first) {
        beginInsertRows({}, 0, m_first - from - 1);
        m_first = from;
        endInsertRows();
    }
    if (to > m_last) {
        beginInsertRows({}, m_last - m_first, to - m_first - 1);
        m_last = to;
        endInsertRows();
    }
}

QRectF EditorialBodyLayout::boxOf(int pos) const
{
    if (pos < 0 || pos >= m_placeOfPos.size() || m_placeOfPos.at(pos).first < 0) return {};
    const auto [r, p] = m_placeOfPos.at(pos);
    const Row &row = m_rows.at(r);
    const Piece &piece = row.pieces.at(p);
    return QRectF(piece.x, row.y, piece.width, row.height);
}

QList<QRectF> EditorialBodyLayout::boxes() const
{
    QList<QRectF> out(m_placeOfPos.size());
    for (qsizetype pos = 0; pos < m_placeOfPos.size(); ++pos) out[pos] = boxOf(int(pos));
    return out;
}

int EditorialBodyLayout::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_last - m_first;
}

QVariant EditorialBodyLayout::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || m_first + index.row() >= m_last) return {};
    const Row &row = m_rows.at(m_first + index.row());
    switch (role) {
    case KindRole: return row.line ? QStringLiteral("line") : QStringLiteral("html");
    case RowYRole: return row.y;
    case RowHeightRole: return row.height;
    case WordsRole: {
        QVariantList words;
        words.reserve(row.pieces.size());
        for (const Piece &piece : row.pieces) words << piece.item;
        return words;
    }
    case HtmlRole: return row.line ? QString() : m_blocks.at(row.block).toMap().value(QStringLiteral("html")).toString();
    case BlockRole: return row.block;
    }
    return {};
}

QHash<int, QByteArray> EditorialBodyLayout::roleNames() const
{
    return {{KindRole, "kind"}, {RowYRole, "rowY"}, {RowHeightRole, "rowHeight"},
            {WordsRole, "words"}, {HtmlRole, "html"}, {BlockRole, "block"}};
}

#include "moc_editorial_body_layout.cpp"
