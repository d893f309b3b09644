// The course page's certificate card and the tones of the buttons that lie
// over the banner picture.
#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "network/failures.h"
#include "utils/images/cached_network_image.h"
#include "utils/logging/logging_manager.h"

#include <cmath>

namespace course_page_certificate {

// No certificate counts as neither. The card and the route both use this test, so a hidden card
// has no route either.
bool claimableOrIssued(const std::optional<CourseCertificate> &certificate)
{
    return certificate && (certificate->isEligible() || certificate->isIssued());
}

// Black at 0.8667 over a bright area, else white.
QColor toneFor(double luminance) { return luminance > 0.45 ? QColor::fromRgba(0xDD000000) : QColor(Qt::white); }

} // namespace course_page_certificate

namespace cpc = course_page_certificate;

QVariantMap NewBatchDetailsPageState::certificateCard() const
{
    return {{QStringLiteral("shown"), cpc::claimableOrIssued(m_certificate)},
            {QStringLiteral("issued"), m_certificate && m_certificate->isIssued()}};
}

std::optional<PageRouteInfo> NewBatchDetailsPageState::certificateRoute() const
{
    // The route needs the course's id and title, so there is none until the course is set, even if
    // the certificate is already known.
    if (!m_course) return std::nullopt;
    return certificateRouteFor(m_course->id, m_course->title, m_certificate);
}

std::optional<PageRouteInfo> NewBatchDetailsPageState::certificateRouteFor(const QString &courseId,
                                                                           const QString &courseTitle,
                                                                           const std::optional<CourseCertificate> &certificate)
{
    if (!cpc::claimableOrIssued(certificate)) return std::nullopt;
    // The choice of page rests on asIssued, not on isIssued: a value opens the certificate itself,
    // and without one the claim page opens. The route holds its own shared copy, so a later
    // refresh of m_certificate does not change an open page.
    if (const std::optional<IssuedCertificate> issued = certificate->asIssued(courseId, courseTitle))
        return CertificateViewRoute({.certificate = std::make_shared<const IssuedCertificate>(*issued)});
    return CertificateClaimRoute({.courseId = courseId, .courseTitle = courseTitle});
}

void NewBatchDetailsPageState::openCertificate()
{
    // Not awaited: the card is refreshed when the page is uncovered again.
    if (const std::optional<PageRouteInfo> route = certificateRoute()) appRouter().push(*route);
}

QCoro::Task<> NewBatchDetailsPageState::refreshCertificate()
{
    // Only a certificate state that is already there is refreshed; this is not the first load.
    if (!m_certificate) co_return;
    const auto fresh = co_await settle(this, m_certificateRepository.getStatus(m_courseId));
    if (fresh.failure) {
        // The card keeps the state it had.
        LoggingManager::logWarning(QStringLiteral("Course page certificate refresh failed: ")
                                   + failures::textOf(fresh.failure));
    }
    if (!fresh.succeeded()) co_return;
    m_certificate = *fresh.value;
    // Emitted after each successful refresh, without comparing the new state with the old one.
    emit stickyChanged();
}

// Gives the tones for two 36-unit squares, one at each side of the box, from the picture area
// beneath them. An empty picture or box gives none.
std::optional<NewBatchDetailsPageState::ButtonTones> NewBatchDetailsPageState::buttonTones(const QImage &source, QSizeF box, qreal top,
                                                                                           qreal inset)
{
    if (source.isNull() || box.width() <= 0 || box.height() <= 0) return std::nullopt;
    // This format stores red, green, blue and alpha as bytes in that order on every platform,
    // which the indexing by x * 4 below relies on.
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) return std::nullopt;
    const double iw = image.width();
    const double ih = image.height();
    // The part of the picture that covers the box, centred.
    const double scale = std::max(box.width() / iw, box.height() / ih);
    // The box measured in picture pixels. An 800x400 picture in a 400x100 box has scale 0.5, so
    // 800x200 pixels show, starting at x 0 and y 100.
    const double srcW = box.width() / scale;
    const double srcH = box.height() / scale;
    const double srcX = (iw - srcW) / 2;
    const double srcY = (ih - srcH) / 2;
    auto luminanceAt = [&](double left, double topEdge) {
        const double side = 36;
        auto column = [&](double x) { return srcX + x / scale; };
        auto row = [&](double y) { return srcY + y / scale; };
        // Box positions become pixel bounds, rounded outwards. In the example above, left 16 and
        // top 10 cover x 32 to 104 and y 120 to 192. The clamps keep the bounds inside the picture
        // and at least one pixel wide and high, even for a square beyond its edge.
        const int x0 = std::clamp(int(std::floor(column(left))), 0, image.width() - 1);
        const int x1 = std::clamp(int(std::ceil(column(left + side))), x0 + 1, image.width());
        const int y0 = std::clamp(int(std::floor(row(topEdge))), 0, image.height() - 1);
        const int y1 = std::clamp(int(std::ceil(row(topEdge + side))), y0 + 1, image.height());
        double r = 0, g = 0, b = 0;
        qint64 count = 0;
        for (int y = y0; y < y1; ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = x0; x < x1; ++x) {
                r += line[x * 4];
                g += line[x * 4 + 1];
                b += line[x * 4 + 2];
                ++count;
            }
        }
        if (count == 0) return 0.0;
        // The weighted average runs from 0 for black to 1 for white; alpha is left out. A mid grey
        // of 128 gives about 0.50, above the 0.45 limit, and so gets the dark tone.
        return (0.2126 * r / count + 0.7152 * g / count + 0.0722 * b / count) / 255.0;
    };
    // The right square mirrors the left: in a box 400 wide with inset 16 they start at 16 and 348.
    return ButtonTones{cpc::toneFor(luminanceAt(inset, top)), cpc::toneFor(luminanceAt(box.width() - inset - 36, top))};
}

void NewBatchDetailsPageState::sampleBanner(QObject *picture, qreal boxWidth, qreal boxHeight, qreal top, qreal inset)
{
    auto *image = qobject_cast<CachedNetworkImage *>(picture);
    // Leaves before anything is remembered, so a call made once the picture is ready still samples
    // it.
    if (!image || image->status() != CachedNetworkImage::Status::Ready) return;
    const QImage decoded = image->image();
    const QSizeF box(boxWidth, boxHeight);
    // Once per picture and box: the box changes with the layout.
    if (decoded.cacheKey() == m_lastSampledImage && box == m_lastSampledBox) return;
    // Remembered before sampling, so a picture that gives no tones is not tried again for the same
    // box.
    m_lastSampledImage = decoded.cacheKey();
    m_lastSampledBox = box;
    const std::optional<ButtonTones> tones = buttonTones(decoded, box, top, inset);
    // Without tones the previous ones stay, and equal tones emit no signal.
    if (!tones || (tones->back == m_backTone && tones->share == m_shareTone)) return;
    m_backTone = tones->back;
    m_shareTone = tones->share;
    emit tonesChanged();
}
