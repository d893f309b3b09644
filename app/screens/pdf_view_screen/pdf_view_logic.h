#pragma once

#include "response/feedback/feedback_records.h"
#include "utils/download_manager/pdf_download_status.h"

#include <QSizeF>
#include <QString>
#include <optional>

// The reader's decisions that need no screen: names, rating targets, when
// the app bar hides, the margins behind it and the fit after a rotation.
namespace pdf_view {

// The prefix of every e-book download key: the key of the pdf id "ebook-".
QString ebookDownloadKey();
// The book id in an e-book download key; none for any other key.
std::optional<QString> ebookIdOf(const QString &downloadKey);
// The book id in a pdf id "ebook-<book id>"; none for any other id.
std::optional<QString> ebookIdOfPdfId(const std::optional<QString> &pdfId);

// `pdfId` when not empty, else `practiceBatchPdfId` when not empty.
std::optional<QString> stablePdfId(const std::optional<QString> &pdfId,
                                   const std::optional<QString> &practiceBatchPdfId);

// What the rating button rates.
struct FeedbackTarget {
    QString id;
    FeedbackKind kind = FeedbackKind::pdf;
    std::optional<FeedbackParent> parent;
    bool operator==(const FeedbackTarget &) const = default;
};
std::optional<FeedbackTarget> feedbackTarget(const std::optional<QString> &pdfId,
                                             const std::optional<QString> &savedDownloadKey,
                                             const std::optional<PdfAccessSource> &accessSource);

// The name proposed when a copy is saved to the device, without extension.
QString exportFileName(const QString &plainTitle, const std::optional<QString> &remoteAddress);

// Follows the viewer's vertical offset and zoom and says when the app bar
// should hide (false) or show (true): after more than 24 pixels in one
// direction, and always at the top.
class AppBarScrollRun {
public:
    static constexpr qreal kThreshold = 24;

    // The visibility wanted, or none for "leave it".
    std::optional<bool> onMoved(qreal offset, qreal zoom);
    // The bar changed: the run starts again.
    void reset() { m_run = 0; }
    qreal run() const { return m_run; }

private:
    std::optional<qreal> m_lastOffset;
    std::optional<qreal> m_lastZoom;
    qreal m_run = 0;
};

// The viewer's margins, in document units, that keep the first page below
// an app bar of `barHeight` and the last one above the bottom inset; none
// when the current ones are close enough or the scale is not known.
struct Margins {
    qreal top = 0;
    qreal bottom = 0;
};
std::optional<Margins> marginsBehindBar(qreal coverScale, qreal barHeight, qreal bottomInset, Margins current);

// The view turned between landscape (wider than tall) and portrait.
bool turned(QSizeF size, std::optional<QSizeF> previous);
// Where to go once the view has turned: the document point (x, y) shown in
// the middle of the view at `zoom`, so that a page fills the width again and
// the line that was at the top stays in view. `offset` and `zoomThen` are
// the view's offset in pixels and its zoom when it turned.
struct FitTarget {
    qreal x = 0;
    qreal y = 0;
    qreal zoom = 1;
};
std::optional<FitTarget> fitWidthTarget(qreal offset, qreal zoomThen, qreal viewHeight, qreal documentWidth,
                                        qreal coverScale);

} // namespace pdf_view
