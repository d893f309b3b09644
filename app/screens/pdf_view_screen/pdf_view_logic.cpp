/*
 * Turns ids, titles, offsets and sizes into the reader's decisions, without touching a view. The
 * free functions depend on their arguments alone, and several return none to say "nothing to do"
 * or "not known". Only AppBarScrollRun keeps state between calls, so it must be fed the movements
 * in order.
 */
#include "screens/pdf_view_screen/pdf_view_logic.h"

#include "utils/download_manager/pdf_download_records.h"

#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace pdf_view {

namespace {
const QString kEbookPdfIdPrefix = QStringLiteral("ebook-");
}

QString ebookDownloadKey()
{
    return PdfDownloadKey::of(kEbookPdfIdPrefix, QString());
}

std::optional<QString> ebookIdOf(const QString &downloadKey) { return PdfDownloadKey::ebookIdOf(downloadKey); }

std::optional<QString> ebookIdOfPdfId(const std::optional<QString> &pdfId)
{
    // "ebook-42" gives "42"; the bare prefix gives none, so an empty book id is never returned.
    if (!pdfId || !pdfId->startsWith(kEbookPdfIdPrefix) || pdfId->size() <= kEbookPdfIdPrefix.size())
        return std::nullopt;
    return pdfId->mid(kEbookPdfIdPrefix.size());
}

std::optional<QString> stablePdfId(const std::optional<QString> &pdfId,
                                   const std::optional<QString> &practiceBatchPdfId)
{
    if (pdfId && !pdfId->isEmpty()) return pdfId;
    if (practiceBatchPdfId && !practiceBatchPdfId->isEmpty()) return practiceBatchPdfId;
    return std::nullopt;
}

std::optional<FeedbackTarget> feedbackTarget(const std::optional<QString> &pdfId,
                                             const std::optional<QString> &savedDownloadKey,
                                             const std::optional<PdfAccessSource> &accessSource)
{
    // A book id wins over the access source, and the one in the pdf id over the one in the saved
    // key.
    std::optional<QString> bookId = ebookIdOfPdfId(pdfId);
    if (!bookId && savedDownloadKey) bookId = ebookIdOf(*savedDownloadKey);
    if (bookId) return FeedbackTarget{*bookId, FeedbackKind::ebook, std::nullopt};
    if (!accessSource) return std::nullopt;
    switch (accessSource->kind) {
    case PdfAccessKind::coursePdf:
        return FeedbackTarget{accessSource->pdfId, FeedbackKind::pdf,
                              FeedbackParent{FeedbackKind::course, accessSource->ownerId}};
    case PdfAccessKind::batchPdf:
        return FeedbackTarget{accessSource->pdfId, FeedbackKind::pdf,
                              FeedbackParent{FeedbackKind::practiceBatch, accessSource->ownerId}};
    case PdfAccessKind::classPdf:
        return std::nullopt;
    }
    return std::nullopt;
}

QString exportFileName(const QString &plainTitle, const std::optional<QString> &remoteAddress)
{
    QString name = plainTitle.trimmed();
    if (name.isEmpty() && remoteAddress) {
        const QUrl url(*remoteAddress, QUrl::StrictMode);
        // An address that does not parse is cut at "?" by hand, so the query stays out of the
        // name: "/files/notes.pdf?v=2" gives "notes".
        const QString path = url.isValid() ? url.path() : remoteAddress->section(QLatin1Char('?'), 0, 0);
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        name = parts.isEmpty() ? QString() : parts.last();
        if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) name.chop(4);
    }
    // Each character that file systems may refuse becomes "_": "A/B: test?" gives "A_B_ test_".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(unsafe, QStringLiteral("_"));
    name = name.trimmed();
    if (name.isEmpty()) name = QStringLiteral("document");
    return name.left(80);
}

std::optional<bool> AppBarScrollRun::onMoved(qreal offset, qreal zoom)
{
    const std::optional<qreal> lastOffset = m_lastOffset;
    const std::optional<qreal> lastZoom = m_lastZoom;
    // Stored before any return, so the next call measures from this position even when this one
    // decides nothing.
    m_lastOffset = offset;
    m_lastZoom = zoom;
    // A zoom change moves the offset without a scroll, so it only sets a new starting point, as
    // the first call does.
    if (!lastOffset || !lastZoom || *lastZoom != zoom) {
        m_run = 0;
        return std::nullopt;
    }
    if (offset <= 0) {
        m_run = 0;
        return true;
    }
    const qreal delta = offset - *lastOffset;
    if (delta == 0) return std::nullopt;
    // The sign of the run is its direction, and a turn starts it afresh. Offsets 100, 115, 130
    // make runs of 15 and 30, which hides the bar; going back to 120 makes -10, no decision, and
    // 105 makes -25, which shows it.
    const bool sameDirection = delta > 0 ? m_run > 0 : m_run <= 0;
    m_run = sameDirection ? m_run + delta : delta;
    if (m_run > kThreshold) return false;
    if (m_run < -kThreshold) return true;
    return std::nullopt;
}

std::optional<Margins> marginsBehindBar(qreal coverScale, qreal barHeight, qreal bottomInset, Margins current)
{
    // Guards the divisions below against a scale that is not yet usable.
    if (!std::isfinite(coverScale) || coverScale <= 0) return std::nullopt;
    const Margins wanted{barHeight / coverScale, bottomInset / coverScale};
    // Both margins must be within half a unit to be left alone. A bar of 56 pixels at scale 2
    // wants 28, so a current top of 28.3 is close enough.
    if (std::abs(wanted.top - current.top) < 0.5 && std::abs(wanted.bottom - current.bottom) < 0.5)
        return std::nullopt;
    return wanted;
}

namespace {
// A square view counts as portrait.
bool landscape(QSizeF size) { return size.width() > size.height(); }
} // namespace

bool turned(QSizeF size, std::optional<QSizeF> previous)
{
    // Without a previous size there is no turn.
    return previous && landscape(size) != landscape(*previous);
}

std::optional<FitTarget> fitWidthTarget(qreal offset, qreal zoomThen, qreal viewHeight, qreal documentWidth,
                                        qreal coverScale)
{
    if (!std::isfinite(coverScale) || coverScale <= 0 || zoomThen <= 0) return std::nullopt;
    // The offset is in pixels at the zoom of its time; the document point
    // at the top of the view is the offset in document units.
    return FitTarget{documentWidth / 2, offset / zoomThen + viewHeight / (2 * coverScale), coverScale};
}

} // namespace pdf_view
