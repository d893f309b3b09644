/*
 * Turns one download record, or the disk's storage figures, into a QVariantMap of ready-to-draw
 * values. downloadRowView hands the entry to videoStatus when it carries a video record and to
 * pdfStatus otherwise; the Status that comes back supplies the text, tone, icon and action, and
 * the rest of the map is worked out from the entry itself. Empty strings mean "show nothing"
 * throughout: the size and date helpers return them and joined drops them. The functions keep no
 * state between calls.
 */
#include "screens/downloaded_videos/download_row_view.h"

#include "core/download/file_download_progress.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {
// Rounds to the nearest whole percent, halves upwards: 0.375 gives "38%", and 0.996 already reads
// "100%" before the transfer is done.
QString percent(double progress) { return QString::number(std::llround(progress * 100)) + QLatin1Char('%'); }

// Drops empty parts first, so an unknown speed or size leaves no stray separator: "42%", "" and "3
// min left" become "42% · 3 min left".
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty()) kept.append(part);
    return kept.join(QStringLiteral(" · "));
}

struct Status {
    QString text;
    QString tone; // empty: the secondary colour
    QString icon;
    QString action;
};

// Dereferences entry.video unchecked; downloadRowView calls it only when that is set.
Status videoStatus(const DownloadEntry &entry, bool showCourse)
{
    const HlsDownloadTaskTileData &task = *entry.video;
    // A legacy task gets its own failure text and, below, an empty action, so its failed row
    // offers no retry.
    const QString failed = task.isLegacy ? QStringLiteral("Couldn't secure this download")
                                         : QStringLiteral("Download failed");
    const QString retry = task.isLegacy ? QString() : QStringLiteral("retry");
    switch (task.status) {
    case HlsTaskStatus::queued: return {QStringLiteral("Waiting in queue…"), {}, QStringLiteral("downloading"), {}};
    case HlsTaskStatus::downloading: {
        // The suffix is added only to a known time; otherwise the row would show a lone " left".
        const QString left = task.timeRemainingAsString.isEmpty() ? QString()
                                                                  : task.timeRemainingAsString + QStringLiteral(" left");
        return {joined({percent(task.progress), task.networkSpeedAsString, left}), {}, QStringLiteral("downloading"),
                QStringLiteral("pause")};
    }
    // With the course hidden and a size below one byte, both parts are empty and so is the text.
    case HlsTaskStatus::completed:
        return {joined({showCourse ? entry.course : QString(), dlSize(entry.sizeBytes)}), {}, QStringLiteral("play_arrow"),
                {}};
    case HlsTaskStatus::paused:
        return {QStringLiteral("Paused · ") + percent(task.progress), QStringLiteral("amber"), QStringLiteral("pause"),
                QStringLiteral("resume")};
    case HlsTaskStatus::securing:
        return {QStringLiteral("Securing… ") + percent(task.progress), {}, QStringLiteral("lock"), {}};
    case HlsTaskStatus::needsSpace: {
        // The record names no amount: the rest of the download is what wants room.
        const qint64 rest = std::max<qint64>(0, task.totalBytes - task.bytesDownloaded);
        // 500 bytes in total with 200 downloaded asks for 300. A total that is 0 or already
        // reached leaves nothing to name, hence the vaguer wording.
        const QString amount = rest > 0 ? dlSize(rest) : QStringLiteral("some space");
        return {QStringLiteral("Free ") + amount + QStringLiteral(" to continue"), QStringLiteral("amber"),
                QStringLiteral("storage"), {}};
    }
    // These share the failed look but never carry retry, unlike the two states below.
    case HlsTaskStatus::removing:
    case HlsTaskStatus::removed: return {failed, QStringLiteral("red"), QStringLiteral("error"), {}};
    case HlsTaskStatus::failed:
    case HlsTaskStatus::unknown: return {failed, QStringLiteral("red"), QStringLiteral("error"), retry};
    }
    // A status that no case handles ends up as a row with no text, icon or action.
    return {};
}

Status pdfStatus(const DownloadEntry &entry, bool showCourse)
{
    const PdfDownloadTileData &record = *entry.pdf;
    // Tested before the switch because securing overrides whatever status the record holds.
    // pdfRunning in downloadRowView makes the same exception; keep the two in step.
    if (record.isSecuring())
        return {record.failureReason.isEmpty() ? QStringLiteral("Securing…") : record.failureReason, {},
                QStringLiteral("lock"), {}};
    switch (record.status) {
    case PdfDownloadStatus::queued:
    case PdfDownloadStatus::downloading:
        // formatBytes rather than dlSize, which would blank the received amount while it is still
        // 0.
        return {record.totalBytes == 0 ? QStringLiteral("Downloading…")
                                       : FileDownloadProgress::formatBytes(record.sizeBytes) + QStringLiteral(" of ") +
                                             FileDownloadProgress::formatBytes(record.totalBytes),
                {}, QStringLiteral("downloading"), QStringLiteral("cancel")};
    case PdfDownloadStatus::completed:
        // An e-book's row leaves out the course even when showCourse is set.
        return {joined({showCourse && entry.kind != RevisionKind::ebook ? entry.course : QString(),
                        dlSize(entry.sizeBytes)}),
                {}, QStringLiteral("description"), {}};
    case PdfDownloadStatus::paused:
        return {record.failureReason.isEmpty() ? QStringLiteral("Paused") : record.failureReason,
                QStringLiteral("amber"), QStringLiteral("pause"), QStringLiteral("retry")};
    case PdfDownloadStatus::failed:
        return {record.failureReason.isEmpty() ? QStringLiteral("Download failed") : record.failureReason,
                QStringLiteral("red"), QStringLiteral("error"), QStringLiteral("retry")};
    case PdfDownloadStatus::missing:
        return {QStringLiteral("File missing · tap to download again"), {}, QStringLiteral("help"),
                QStringLiteral("retry")};
    }
    return {};
}

QString actionLabel(const QString &action)
{
    // at(0) needs at least one character, so the empty action has to leave here. "pause" becomes
    // "Pause".
    if (action.isEmpty()) return {};
    return action.at(0).toUpper() + action.mid(1);
}
} // namespace

QString dlSize(qint64 bytes) { return bytes < 1 ? QString() : FileDownloadProgress::formatBytes(bytes); }

QString dlDate(qint64 millis)
{
    // The C locale keeps the month names English whatever the system language. The day is the
    // local one: 23:30 UTC on 4 March reads "5 Mar" two hours further east.
    return QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(millis).toLocalTime().date(), QStringLiteral("d MMM"));
}

int ebookCoverIndex(const QString &title)
{
    qint64 sum = 0;
    // Adds up the UTF-16 units, so a title gets the same cover each time: "AB" is 65 + 66 = 131,
    // index 1. The result lies between 0 and 4, and an empty title gives 0.
    for (QChar unit : title) sum += unit.unicode();
    return int(sum % 5);
}

QVariantMap downloadRowView(const DownloadEntry &entry, bool showCourse)
{
    // An entry without a video must carry a pdf, since pdfStatus dereferences it unchecked.
    const Status status = entry.video ? videoStatus(entry, showCourse) : pdfStatus(entry, showCourse);
    const bool ready = entry.isReady();
    const bool pdfRunning = entry.pdf && !entry.pdf->isSecuring() &&
                            (entry.pdf->status == PdfDownloadStatus::queued ||
                             entry.pdf->status == PdfDownloadStatus::downloading);
    const double videoProgress = entry.video ? entry.video->progress : 0.0;
    // Indexed by the numeric value of RevisionKind: the order here must match the enum, and a new
    // kind needs an entry or the lookup runs past the end.
    static const char *kinds[] = {"video", "pdf", "ebook"};
    // A video's progress goes to thumbProgress, which drops to 0 once the entry is ready, while
    // showBar is for PDFs alone. Duration is passed on in seconds, so 90000 ms becomes 90.0.
    // Timestamps of 0 give empty dates.
    QVariantMap row{
        {QStringLiteral("key"), entry.key},
        {QStringLiteral("kind"), QString::fromLatin1(kinds[int(entry.kind)])},
        {QStringLiteral("title"), entry.title},
        {QStringLiteral("status"), status.text},
        {QStringLiteral("tone"), status.tone.isEmpty() ? QStringLiteral("secondary") : status.tone},
        {QStringLiteral("icon"), status.icon},
        {QStringLiteral("action"), status.action},
        {QStringLiteral("actionLabel"), actionLabel(status.action)},
        {QStringLiteral("showBar"), pdfRunning},
        {QStringLiteral("progress"), entry.pdf ? entry.pdf->progress() : videoProgress},
        {QStringLiteral("thumbProgress"), entry.video && !ready && videoProgress > 0 ? videoProgress : 0.0},
        {QStringLiteral("duration"), entry.video && ready && entry.video->durationMs > 0
                                         ? ZvTimerPill::format(entry.video->durationMs / 1000.0)
                                         : QString()},
        {QStringLiteral("uploaded"), entry.uploadedAtMillis > 0 ? dlDate(entry.uploadedAtMillis) : QString()},
        {QStringLiteral("downloaded"), ready && entry.downloadedAtMillis > 0 ? dlDate(entry.downloadedAtMillis)
                                                                              : QString()},
        {QStringLiteral("ready"), ready},
        {QStringLiteral("course"), entry.course},
        {QStringLiteral("banner"), entry.banner},
        {QStringLiteral("initials"), zvInitials(entry.course)},
        {QStringLiteral("coverIndex"), ebookCoverIndex(entry.title)},
        {QStringLiteral("coverTitle"), entry.title.toUpper()},
    };
    return row;
}

QVariantMap storageLineView(const DownloadsStorage &storage)
{
    double app = 0, other = 0;
    // Without a known disk size there is nothing to divide by; both fractions stay 0 and showBar
    // is false.
    if (storage.totalBytes >= 1) {
        const double total = double(storage.totalBytes);
        app = std::clamp(storage.usedBytes / total, 0.0, 1.0);
        // What is neither free nor the app's own: a total of 100 with 40 free and 10 used gives
        // app 0.1 and other 0.5. The upper bound of 1 - app keeps both segments within the bar,
        // and the lower one catches figures that add up to more than the disk.
        other = std::clamp((storage.totalBytes - storage.freeBytes - storage.usedBytes) / total, 0.0, 1.0 - app);
    }
    return {
        {QStringLiteral("usedText"), FileDownloadProgress::formatBytes(storage.usedBytes)},
        {QStringLiteral("freeText"), storage.freeBytes > 0
                                         ? FileDownloadProgress::formatBytes(storage.freeBytes) + QStringLiteral(" free")
                                         : QString()},
        {QStringLiteral("showBar"), storage.totalBytes > 0},
        {QStringLiteral("app"), app},
        {QStringLiteral("other"), other},
    };
}
