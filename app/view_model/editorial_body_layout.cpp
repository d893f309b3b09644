/*
 * Turns an article's blocks into placed rows in one queued pass and shows a sliding range of them
 * as the model. Setters of content, fonts and measures store the value and ask relayout() for a
 * pass. layOut() then runs readBlocks() for new blocks, wrap() when line breaks may differ,
 * place() for positions, and ends in showWindow(). Scrolling skips the pass: the window setters
 * call showWindow() on rows already placed. m_rows holds the whole body and m_first..m_last the
 * part exposed, so boxOf() also answers for words out of sight. Geometry read right after a setter
 * is still that of the previous pass.
 */
#include "view_model/editorial_body_layout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

EditorialBodyLayout::EditorialBodyLayout(QObject *parent) : QAbstractListModel(parent) {}

void EditorialBodyLayout::setBlocks(const QVariantList &blocks)
{
    if (blocks == m_blocks) return;
    m_blocks = blocks;
    // Reported heights are kept by block index, and the same index now names another block.
    m_measured.clear();
    m_freshBlocks = true;
    relayout(true);
    emit blocksChanged();
}

void EditorialBodyLayout::setFont(const QFont &font)
{
    if (font == m_font) return;
    m_font = font;
    // Both stores of a measure go: the cache by text and the width kept in each word. wrap()
    // measures only a word whose width is negative, so one left behind would break lines by the
    // old font.
    m_widths.clear();
    for (Block &block : m_read)
        for (Word &word : block.pieces) word.width = -1;
    relayout(true);
    emit layoutChanged();
}

void EditorialBodyLayout::setChosenFont(const QFont &font)
{
    if (font == m_chosenFont) return;
    m_chosenFont = font;
    m_chosenWidths.clear();
    for (Block &block : m_read)
        for (Word &word : block.pieces) word.chosenWidth = -1;
    relayout(true);
    emit layoutChanged();
}

void EditorialBodyLayout::setChosenWord(const QString &word)
{
    if (word == m_chosenWord) return;
    m_chosenWord = word;
    // The word may be wider or narrower in the chosen font, so lines can break elsewhere; both
    // fonts' measures stay valid.
    relayout(true);
    emit layoutChanged();
}

void EditorialBodyLayout::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width)) return;
    m_width = width;
    relayout(true);
    emit layoutChanged();
}

void EditorialBodyLayout::setLineHeight(qreal height)
{
    if (qFuzzyCompare(height, m_lineHeight)) return;
    m_lineHeight = height;
    relayout(true);
    emit layoutChanged();
}

void EditorialBodyLayout::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing)) return;
    m_spacing = spacing;
    // Spacing only shifts rows up or down, so the line breaks are kept.
    relayout(false);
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

void EditorialBodyLayout::setLead(qreal lead)
{
    lead = std::max<qreal>(0, lead);
    // One is added to both sides because qFuzzyCompare compares relatively and finds nothing close
    // to zero, which is a usual value here.
    if (qFuzzyCompare(lead + 1, m_lead + 1)) return;
    m_lead = lead;
    showWindow();
    emit windowChanged();
}

void EditorialBodyLayout::setWindow(QQuickWindow *window)
{
    if (window == m_window) return;
    m_window = window;
    // Without a window no frame can arrive to end the hold, so it ends here and showWindow()
    // applies the full lead.
    if (!m_window) m_leadHeld = false;
    showWindow();
    emit windowChanged();
}

void EditorialBodyLayout::setMeasuredHeight(int block, qreal height)
{
    if (block < 0 || block >= m_blocks.size() || height < 0) return;
    // The same height reported again stops here; otherwise a view that answers each layout with
    // its height would keep asking for another pass.
    if (const auto known = m_measured.constFind(block); known != m_measured.cend() && qFuzzyCompare(*known, height)) return;
    m_measured.insert(block, height);
    // Only the rows below move: no line is wrapped again.
    relayout(false);
}

// Keeps one cache per font, keyed by the text with the trailing space wrap() adds, so a word that
// recurs in the article is measured once. A cache holds only while its font does, which is why the
// font setters clear it.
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

int EditorialBodyLayout::linesOf(const QString &text, bool chosen) const
{
    QTextLayout layout(text, chosen ? m_chosenFont : m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, and so where the next createLine()
        // begins; it has to be set before the loop goes on.
        line.setLineWidth(m_width);
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

void EditorialBodyLayout::relayout(bool rewrap)
{
    // Gathered before the early return, so a later call in the same run cannot lose the need to
    // wrap: a new width followed by new spacing still wraps.
    m_rewrapPending = m_rewrapPending || rewrap;
    // Once for a run of changes, and never under the item that asked for
    // it: a word tapped changes the lines, whose items go.
    if (m_relayoutPending) return;
    m_relayoutPending = true;
    QMetaObject::invokeMethod(this, &EditorialBodyLayout::layOut, Qt::QueuedConnection);
}

// Fills m_read with one entry per block, in the order of m_blocks, so an index means the same
// block in both. A markup block gets no pieces; data() takes its html from m_blocks.
void EditorialBodyLayout::readBlocks()
{
    // Each piece read out of its map once, not on every layout.
    const QString kindKey = QStringLiteral("kind"), wordsKey = QStringLiteral("words");
    const QString textKey = QStringLiteral("text"), wordKey = QStringLiteral("word"), posKey = QStringLiteral("pos");
    m_read.clear();
    m_read.reserve(m_blocks.size());
    m_placeOfPos.clear();
    for (const QVariant &value : std::as_const(m_blocks)) {
        const QVariantMap block = value.toMap();
        Block read;
        read.words = block.value(kindKey).toString() == QLatin1String("words");
        if (read.words) {
            const QVariantList words = block.value(wordsKey).toList();
            read.pieces.reserve(words.size());
            QString text;
            for (const QVariant &item : words) {
                const QVariantMap piece = item.toMap();
                Word word;
                word.item = item;
                word.text = piece.value(textKey).toString();
                word.word = piece.value(wordKey).toString();
                word.pos = piece.value(posKey, -1).toInt();
                if (word.pos >= 0) {
                    // Positions may come with gaps: with 3 entries held, pos 5 grows the list to 6
                    // and leaves 3 and 4 at {-1, -1}, which boxOf() answers with an empty rect.
                    if (word.pos >= m_placeOfPos.size()) m_placeOfPos.resize(word.pos + 1, {-1, -1});
                    // Both sizes are the indexes this block and piece are about to take, so this
                    // has to run before either is appended. If a pos occurs twice, the later piece
                    // keeps it.
                    m_placeOfPos[word.pos] = {int(m_read.size()), int(read.pieces.size())};
                }
                text += word.text;
                read.pieces.append(std::move(word));
            }
            // Decided once from the joined text, so all lines of a paragraph run the same way even
            // when single words in it do not.
            read.rightToLeft = text.isRightToLeft();
        }
        m_read.append(std::move(read));
    }
}

// Fills lines greedily. In a body 100 wide, pieces of 40, 35 and 30 (each with its space) stand at
// 0 and 40; the third would end at 105, so it opens the next line at 0. Rows leave here without a
// place: y and the final height come from place(), which has to follow.
void EditorialBodyLayout::wrap()
{
    m_rows.clear();
    for (qsizetype b = 0; b < m_read.size(); ++b) {
        Block &block = m_read[b];
        block.firstRow = int(m_rows.size());
        if (!block.words) {
            // Its height stays 0 until place() puts in the reported one or the estimate.
            m_rows.append(Row{false, 0, 0, int(b), 0, 0});
            block.rowCount = 1;
            continue;
        }
        Row line{true, 0, m_lineHeight, int(b), 0, 0};
        qreal x = 0;
        for (qsizetype i = 0; i < block.pieces.size(); ++i) {
            Word &word = block.pieces[i];
            const bool chosen = !m_chosenWord.isEmpty() && word.word == m_chosenWord;
            // A reference into the word, so a width measured here is kept for later passes.
            qreal &known = chosen ? word.chosenWidth : word.width;
            if (known < 0) known = widthOf(word.text + QLatin1Char(' '), chosen);
            // The check for a line that already has a piece keeps a piece wider than the body from
            // leaving an empty row before it.
            if (line.to > line.from && x + known > m_width) {
                m_rows.append(line);
                line = Row{true, 0, m_lineHeight, int(b), int(i), int(i)};
                x = 0;
            }
            // The current line is not appended yet; this is the index it will have.
            word.row = int(m_rows.size());
            word.x = x;
            word.laidWidth = known;
            // One word wider than the body (a long address, a word without
            // spaces) wraps within it rather than running off its edge; the
            // next word starts a line below it.
            if (x == 0 && known > m_width && m_width > 0) {
                line.lines = linesOf(word.text + QLatin1Char(' '), chosen);
                word.laidWidth = m_width;
            }
            line.to = int(i) + 1;
            // Adds the full measure, not laidWidth: after a piece of 250 in a body of 100, x is
            // 250 and the next piece is sure to open a new row.
            x += known;
        }
        // A paragraph without pieces adds no row, and its rowCount is 0.
        if (line.to > line.from) m_rows.append(line);
        block.rowCount = int(m_rows.size()) - block.firstRow;
        // Right to left, each word stands as far from the right edge as it
        // would from the left.
        if (block.rightToLeft)
            for (Word &word : block.pieces) word.x = std::max<qreal>(0, m_width - word.x - word.laidWidth);
    }
}

// Stacks the rows top down, which gives the ascending y that showWindow() searches by. With
// spacing 10 and line height 20, a paragraph of two lines takes 0 to 40, then 10 under it and 10
// between blocks; an unmeasured markup block stands at 60 with height 120, and the body is 180
// high.
qreal EditorialBodyLayout::place()
{
    qreal y = 0;
    for (qsizetype b = 0; b < m_read.size(); ++b) {
        const Block &block = m_read.at(b);
        if (b > 0) y += m_spacing;
        for (int r = block.firstRow; r < block.firstRow + block.rowCount; ++r) {
            Row &row = m_rows[r];
            row.y = y;
            row.height = row.line ? m_lineHeight * row.lines : m_measured.value(int(b), kMarkupEstimate);
            y += row.height;
        }
        // The paragraph's own space under it.
        if (block.words) y += m_spacing;
    }
    return y;
}

void EditorialBodyLayout::layOut()
{
    // Cleared first, so a change made by a listener during this pass queues another one instead of
    // being dropped.
    m_relayoutPending = false;
    const bool rewrap = m_rewrapPending || m_freshBlocks;
    m_rewrapPending = false;
    if (m_freshBlocks) readBlocks();
    if (rewrap) wrap();
    const qreal y = place();
    if (m_freshBlocks) {
        // Another article: the view takes the window afresh, first the lines
        // in sight alone.
        m_freshBlocks = false;
        beginResetModel();
        m_first = m_last = 0;
        endResetModel();
        // Comes before the showWindow() below, so the first fill after the reset already leaves
        // the lead out.
        holdLead();
    } else {
        // The same article laid out again (a word chosen, a block that took
        // its height, another width): the rows shown stay as the rows of
        // the same numbers, changed in place, so the words that stay on
        // their lines keep their items.
        const int size = int(m_rows.size());
        // The new layout has fewer rows than the range shown reaches. With rows 10 to 19 shown and
        // 15 left, keep is 5 and model rows 5 to 9 go; if none of the shown range is left, keep is
        // 0 and the range starts over at 0.
        if (m_last > size) {
            const int keep = std::max(0, size - m_first);
            beginRemoveRows({}, keep, m_last - m_first - 1);
            m_last = m_first + keep;
            endRemoveRows();
        }
        if (m_last > m_first) {
            // Rows that only moved keep their words.
            const QList<int> moved{RowYRole, RowHeightRole};
            // An empty role list tells the view that every role may have changed.
            emit dataChanged(index(0), index(m_last - m_first - 1), rewrap ? QList<int>() : moved);
        } else {
            m_first = m_last = 0;
        }
    }
    showWindow();
    // Compared with one added because an empty body has height 0. The signal comes last, when rows
    // and model already agree with the new height.
    if (!qFuzzyCompare(y + 1, m_height + 1)) {
        m_height = y;
        emit heightChanged();
    }
}

void EditorialBodyLayout::holdLead()
{
    if (!m_window) return;
    m_leadHeld = true;
    // The frame that follows the next animation tick is the first with the
    // rows in sight; once it is shown, the lead comes.
    QPointer<QQuickWindow> window = m_window;
    // Waiting for the tick first keeps a frame already under way from ending the hold too early.
    // frameSwapped can come from the render thread, so its handler is queued to this object's
    // thread, where the model may change.
    connect(
        window, &QQuickWindow::afterAnimating, this,
        [this, window] {
            if (!window || window != m_window) return;
            connect(
                window, &QQuickWindow::frameSwapped, this,
                [this, window] {
                    if (window != m_window || !m_leadHeld) return;
                    m_leadHeld = false;
                    showWindow();
                },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}

// Moves the exposed range to the rows touching the window. With rows 20 high and a window of 50 to
// 100 without lead, rows 2, 3 and 4 are held; a row that ends exactly at the top or starts exactly
// at the bottom is left out. m_first and m_last change between each begin and end call, since
// rowCount() and data() are computed from them.
void EditorialBodyLayout::showWindow()
{
    // The first row ending below the window's top, the first starting below its bottom.
    const qreal lead = m_leadHeld ? 0 : m_lead;
    const qreal top = m_windowTop - lead, bottom = m_windowBottom + lead;
    const auto first = std::partition_point(m_rows.cbegin(), m_rows.cend(),
                                            [&](const Row &row) { return row.y + row.height <= top; });
    const auto last = std::partition_point(first, m_rows.cend(), [&](const Row &row) { return row.y < bottom; });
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
    // Rows in both ranges are left alone, so their items survive scrolling. Going from [2, 5) to
    // [3, 7) removes model row 0, then inserts model rows 2 and 3. Model indexes count from
    // m_first, so the front is trimmed before the end is worked out.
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

// Pairs the word's x and laid width with its row's y and height, so the box of a piece wrapped
// over several lines covers them all. An unknown pos, or a word not laid out yet, gives an empty
// rect.
QRectF EditorialBodyLayout::boxOf(int pos) const
{
    if (pos < 0 || pos >= m_placeOfPos.size() || m_placeOfPos.at(pos).first < 0) return {};
    const auto [b, i] = m_placeOfPos.at(pos);
    const Word &word = m_read.at(b).pieces.at(i);
    if (word.row < 0 || word.row >= m_rows.size()) return {};
    const Row &row = m_rows.at(word.row);
    return QRectF(word.x, row.y, word.laidWidth, row.height);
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
    // A model row counts from m_first: with m_first at 12, model row 3 is row 15 of the body.
    if (!index.isValid() || index.row() < 0 || m_first + index.row() >= m_last) return {};
    const Row &row = m_rows.at(m_first + index.row());
    switch (role) {
    case KindRole: return row.line ? QStringLiteral("line") : QStringLiteral("html");
    case RowYRole: return row.y;
    case RowHeightRole: return row.height;
    case WordsRole: {
        QVariantList words;
        if (!row.line) return words;
        const QList<Word> &pieces = m_read.at(row.block).pieces;
        words.reserve(row.to - row.from);
        for (int i = row.from; i < row.to; ++i) words << pieces.at(i).item;
        return words;
    }
    case HtmlRole: return row.line ? QString() : m_blocks.at(row.block).toMap().value(QStringLiteral("html")).toString();
    case BlockRole: return row.block;
    case RightToLeftRole: return row.line && m_read.at(row.block).rightToLeft;
    }
    return {};
}

QHash<int, QByteArray> EditorialBodyLayout::roleNames() const
{
    return {{KindRole, "kind"}, {RowYRole, "rowY"}, {RowHeightRole, "rowHeight"},
            {WordsRole, "words"}, {HtmlRole, "html"}, {BlockRole, "block"}, {RightToLeftRole, "rightToLeft"}};
}

#include "moc_editorial_body_layout.cpp"
