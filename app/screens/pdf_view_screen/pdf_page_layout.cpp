/*
 * Stacks page sizes into a column and picks the pages that get an image. Both size setters and
 * setSpacing() end in relayout(), which rebuilds the page tops and empties the window, so
 * updateWindow() has to run again after a layout change. The tops stay parallel to the sizes and
 * serve the page lookup as well as the choice of window.
 */
#include "screens/pdf_view_screen/pdf_page_layout.h"

#include "utils/pdf_viewer_memory_guard.h"

#include <algorithm>
#include <cmath>

void PdfPageLayout::setSpacing(qreal spacing)
{
    if (spacing == m_spacing) return;
    m_spacing = spacing;
    relayout();
}

void PdfPageLayout::setPageSizes(const QVariantList &sizes)
{
    QList<QSizeF> list;
    list.reserve(sizes.size());
    for (const QVariant &size : sizes) list.append(size.toSizeF());
    setSizes(list);
}

void PdfPageLayout::setSizes(const QList<QSizeF> &sizes)
{
    m_sizes = sizes;
    relayout();
}

void PdfPageLayout::relayout()
{
    m_tops.clear();
    qreal widest = 0;
    // With spacing 8 and heights 100 and 200, the tops are 8 and 116 and the document is 324 high.
    qreal y = m_spacing;
    for (const QSizeF &size : m_sizes) {
        m_tops.append(y);
        // A negative height counts as 0, so it cannot pull the next top upwards; pageAt() searches
        // the tops as a sorted list.
        y += std::max<qreal>(size.height(), 0) + m_spacing;
        widest = std::max(widest, size.width());
    }
    m_documentWidth = m_sizes.isEmpty() ? 0 : widest + 2 * m_spacing;
    m_documentHeight = m_sizes.isEmpty() ? 0 : y;
    // The indices in the window belong to the old sizes and may no longer exist.
    if (!m_window.isEmpty()) {
        m_window.clear();
        ++m_windowRevision;
        emit windowChanged();
    }
    emit layoutChanged();
}

QRectF PdfPageLayout::pageRect(int index) const
{
    if (index < 0 || index >= m_sizes.size()) return {};
    const QSizeF size = m_sizes.at(index);
    return QRectF((m_documentWidth - size.width()) / 2, m_tops.at(index), size.width(), size.height());
}

int PdfPageLayout::pageAt(qreal top, qreal bottom) const
{
    int best = 0;
    qreal bestShown = -1;
    // Pages are sorted by their top: start at the first that may reach the band.
    const auto first = std::upper_bound(m_tops.begin(), m_tops.end(), top);
    // Starts one page before the first top below the band's start, as that page may reach into it.
    // With tops 8 and 116, heights 100 and 200 and a band of 110 to 200, page 1 ends at 108 and is
    // passed over; page 2 shows 84 and wins.
    for (qsizetype i = std::max<qsizetype>(0, (first - m_tops.begin()) - 1); i < m_tops.size(); ++i) {
        const qreal pageTop = m_tops.at(i);
        if (pageTop > bottom) break;
        const qreal shown = std::min(bottom, pageTop + m_sizes.at(i).height()) - std::max(top, pageTop);
        // Strictly greater, so of two pages showing equally much the upper one is returned.
        if (shown > bestShown) {
            bestShown = shown;
            best = int(i) + 1;
        }
    }
    if (best == 0 && !m_sizes.isEmpty()) best = top >= m_documentHeight ? int(m_sizes.size()) : 1;
    return best;
}

qreal PdfPageLayout::imageScale(int index, qreal zoom, qreal devicePixelRatio, qreal windowWidth) const
{
    if (index < 0 || index >= m_sizes.size()) return 0;
    const QSizeF size = m_sizes.at(index);
    // Zoomed past the window's width, the page is drawn at the zoom (up to the
    // guard's longest side): finer print, not the width-filling image stretched.
    const qreal drawnWidth = std::max(windowWidth, size.width() * zoom);
    return PdfViewerMemoryGuard::previewRenderingScale(size.width(), size.height(), zoom * devicePixelRatio,
                                                       drawnWidth, devicePixelRatio);
}

void PdfPageLayout::updateWindow(qreal top, qreal bottom, qreal zoom, qreal devicePixelRatio, qreal windowWidth,
                                 qreal maxBytes)
{
    QSet<int> window;
    if (!m_sizes.isEmpty() && bottom >= top) {
        // A band of 100 to 300 gives an extent of 100, so pages touching 0 to 400 are candidates.
        const qreal extent = (bottom - top) / 2;
        const qreal from = top - extent;
        const qreal to = bottom + extent;
        const qreal middle = (top + bottom) / 2;
        QList<int> candidates;
        for (int i = 0; i < m_sizes.size(); ++i) {
            const qreal pageTop = m_tops.at(i);
            if (pageTop > to) break;
            if (pageTop + m_sizes.at(i).height() >= from) candidates.append(i);
        }
        // No page may touch the widened band, for instance past the end. pageAt() counts from 1,
        // hence the subtraction.
        if (candidates.isEmpty()) candidates.append(pageAt(top, bottom) - 1);
        // Nearest the middle of the visible band first.
        const auto distance = [&](int i) {
            const qreal pageTop = m_tops.at(i);
            const qreal pageBottom = pageTop + m_sizes.at(i).height();
            if (middle < pageTop) return pageTop - middle;
            if (middle > pageBottom) return middle - pageBottom;
            return qreal(0);
        };
        // Stable, so pages equally far from the middle keep their document order.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](int a, int b) { return distance(a) < distance(b); });
        qreal bytes = 0;
        for (int i : candidates) {
            const QSizeF size = m_sizes.at(i);
            const qreal scale = imageScale(i, zoom, devicePixelRatio, windowWidth);
            // Four bytes per pixel, each side rounded up: 100.2 by 50 at scale 2 takes 201 * 100 *
            // 4 = 80400 bytes.
            const qreal pageBytes = std::ceil(size.width() * scale) * std::ceil(size.height() * scale) * 4;
            // The first page enters even when it alone exceeds the budget. The loop stops at the
            // first that does not fit, so a smaller page farther away never displaces a nearer
            // one.
            if (!window.isEmpty() && bytes + pageBytes > maxBytes) break;
            bytes += pageBytes;
            window.insert(i);
        }
    }
    // Scrolling that leaves the set unchanged emits nothing.
    if (window == m_window) return;
    m_window = window;
    ++m_windowRevision;
    emit windowChanged();
}

#include "moc_pdf_page_layout.cpp"
