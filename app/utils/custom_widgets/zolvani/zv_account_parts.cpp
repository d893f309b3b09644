/*
 * Works out the display state of the account parts and the download view as plain values. The free
 * functions decide, and ZvAccountKit converts loosely typed QML input for them and packs their
 * results into maps whose keys the QML reads by name. Nothing is kept between calls.
 */
#include "utils/custom_widgets/zolvani/zv_account_parts.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<qint64> wholeBytes(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // The clamp comes before the cast because converting a double outside the qint64 range is
    // undefined; 9.0e18 lies just inside it.
    return qint64(std::trunc(std::clamp(v, -9.0e18, 9.0e18)));
}

} // namespace

ZvDangerButtonState zvDangerButtonState(bool hasTap, bool busy)
{
    // Busy blocks taps but keeps full opacity, so the spinner stays clearly visible. The button
    // dims to 0.35 only when it has no action and is not busy.
    return {hasTap && !busy, hasTap || busy ? 1.0 : 0.35, busy};
}

bool zvSectionLinkShown(const QString &actionLabel, bool hasAction) { return hasAction && !actionLabel.isEmpty(); }

ZvDownloadProgress zvDownloadProgress(qint64 received, std::optional<qint64> total)
{
    ZvDownloadProgress p;
    // A total of zero counts as unknown, which also keeps the division below valid.
    p.known = total && *total >= 1;
    if (p.known) {
        // Receiving more than the announced total stays at 100 %, though bytesText still shows the
        // real count. For 1 of 8 bytes the fraction is 0.125 and the percentage 13.
        p.fraction = std::clamp(double(received) / double(*total), 0.0, 1.0);
        p.percent = int(std::round(p.fraction * 100)); // halves away from zero
        p.centreText = QStringLiteral("%1%").arg(p.percent);
        p.bytesText = FileDownloadProgress::formatBytes(received) + QStringLiteral(" of ")
            + FileDownloadProgress::formatBytes(*total);
    } else {
        p.bytesText = FileDownloadProgress::formatBytes(received) + QStringLiteral(" downloaded");
    }
    return p;
}

QVariantMap ZvAccountKit::dangerButton(bool hasTap, bool busy) const
{
    const ZvDangerButtonState s = zvDangerButtonState(hasTap, busy);
    return {{QStringLiteral("enabled"), s.enabled}, {QStringLiteral("opacity"), s.opacity},
            {QStringLiteral("spinner"), s.spinner}};
}

QVariantMap ZvAccountKit::downloadProgress(const QVariant &received, const QVariant &total) const
{
    // An unreadable received count becomes 0, while an unreadable total stays absent and selects
    // the "downloaded" wording.
    const ZvDownloadProgress p = zvDownloadProgress(wholeBytes(received).value_or(0), wholeBytes(total));
    return {{QStringLiteral("known"), p.known},
            {QStringLiteral("fraction"), p.fraction},
            {QStringLiteral("percent"), p.percent},
            {QStringLiteral("centreText"), p.centreText},
            {QStringLiteral("bytesText"), p.bytesText}};
}

QString ZvAccountKit::formatBytes(double bytes) const
{
    // NaN and infinities are shown as zero bytes, since they cannot be cast to an integer.
    if (!std::isfinite(bytes)) return FileDownloadProgress::formatBytes(0);
    return FileDownloadProgress::formatBytes(qint64(std::clamp(bytes, -9.0e18, 9.0e18)));
}

#include "moc_zv_account_parts.cpp"
