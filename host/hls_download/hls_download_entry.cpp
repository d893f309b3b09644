/*
 * Converts a download's record between its three outward forms: state texts, the map sent over the
 * channel, and the JSON object that is stored. Both directions of the state text use one table, so
 * they cannot drift apart. Writing to JSON keeps the values as they are, while reading checks each
 * member and yields either a complete entry or none.
 */
#include "hls_download_entry.h"

#include <QJsonValue>
#include <array>
#include <cmath>

namespace {

struct HlsStateName {
    HlsDownloadState state;
    const char *text;
};

// A new state needs a row here and a larger array size; without the row its text comes out as a
// null string and reading that text back fails.
constexpr std::array<HlsStateName, 7> kHlsStateNames = {{
    {HlsDownloadState::queued, "queued"},
    {HlsDownloadState::downloading, "downloading"},
    {HlsDownloadState::completed, "completed"},
    {HlsDownloadState::failed, "failed"},
    {HlsDownloadState::paused, "paused"},
    {HlsDownloadState::removing, "removing"},
    {HlsDownloadState::removed, "removed"},
}};

// Integers above 2^53 do not survive a JSON number; byte counts never get there.
bool hlsIsWholeNumber(const QJsonValue &value)
{
    if (!value.isDouble()) return false;
    const double d = value.toDouble();
    // The limit lies just under 2^53 (about 9.007e15), so a value that passes converts to qint64
    // exactly. 2.0 passes and 1.5 does not; negative whole numbers pass too.
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15;
}

} // namespace

QString hlsDownloadStateText(HlsDownloadState state)
{
    for (const HlsStateName &name : kHlsStateNames)
        if (name.state == state) return QString::fromLatin1(name.text);
    return {};
}

std::optional<HlsDownloadState> hlsDownloadStateFromText(const QString &text)
{
    for (const HlsStateName &name : kHlsStateNames)
        if (text == QLatin1String(name.text)) return name.state;
    return std::nullopt;
}

QVariantMap HlsDownloadEntry::toMap(qint64 speedBps) const
{
    // Only the map is clamped: 1.2 becomes 1.0 and -0.1 becomes 0.0. NaN fails both comparisons
    // and so also ends as 0.0.
    const double clamped = percent > 1.0 ? 1.0 : (percent > 0.0 ? percent : 0.0);
    return {
        {QStringLiteral("contentId"), contentId},
        {QStringLiteral("state"), hlsDownloadStateText(state)},
        {QStringLiteral("percentDownloaded"), clamped},
        {QStringLiteral("bytesDownloaded"), bytesDownloaded},
        {QStringLiteral("totalBytes"), totalBytes},
        {QStringLiteral("speedBps"), speedBps},
    };
}

// Carries the same keys as toMap, so a receiver can treat both alike. The zeros are spelled
// qint64(0) to give the variants the same type as the byte counts and speed there.
QVariantMap hlsRemovedEventMap(const QString &contentId)
{
    return {
        {QStringLiteral("contentId"), contentId},
        {QStringLiteral("state"), hlsDownloadStateText(HlsDownloadState::removed)},
        {QStringLiteral("percentDownloaded"), 0.0},
        {QStringLiteral("bytesDownloaded"), qint64(0)},
        {QStringLiteral("totalBytes"), qint64(0)},
        {QStringLiteral("speedBps"), qint64(0)},
    };
}

QJsonObject HlsDownloadEntry::toJson() const
{
    QJsonObject object{
        {QStringLiteral("contentId"), contentId},
        {QStringLiteral("title"), title},
        {QStringLiteral("state"), hlsDownloadStateText(state)},
        {QStringLiteral("percent"), percent},
        {QStringLiteral("bytesDownloaded"), bytesDownloaded},
        {QStringLiteral("totalBytes"), totalBytes},
    };
    // The key is left out when there is no bookmark, which fromJson reads back as absent. Base64
    // lets arbitrary bytes pass through a JSON string.
    if (bookmarkData)
        object.insert(QStringLiteral("bookmarkData"), QString::fromLatin1(bookmarkData->toBase64()));
    return object;
}

std::optional<HlsDownloadEntry> HlsDownloadEntry::fromJson(const QJsonObject &object, QString *error)
{
    // Lets each check report and leave in one statement; a caller that does not want the reason
    // may pass null for the error.
    const auto fail = [error](const QString &why) -> std::optional<HlsDownloadEntry> {
        if (error) *error = why;
        return std::nullopt;
    };
    HlsDownloadEntry entry;
    const QJsonValue contentId = object.value(QStringLiteral("contentId"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue state = object.value(QStringLiteral("state"));
    const QJsonValue percent = object.value(QStringLiteral("percent"));
    const QJsonValue bytes = object.value(QStringLiteral("bytesDownloaded"));
    const QJsonValue total = object.value(QStringLiteral("totalBytes"));
    if (!contentId.isString()) return fail(QStringLiteral("\"contentId\" is missing or not a string"));
    if (!title.isString()) return fail(QStringLiteral("\"title\" is missing or not a string"));
    if (!state.isString()) return fail(QStringLiteral("\"state\" is missing or not a string"));
    const std::optional<HlsDownloadState> known = hlsDownloadStateFromText(state.toString());
    // The quoted state is cut to 40 characters, so a damaged value cannot swell the message.
    if (!known) return fail(QStringLiteral("unknown state \"%1\"").arg(state.toString().left(40)));
    if (!percent.isDouble() || !std::isfinite(percent.toDouble()))
        return fail(QStringLiteral("\"percent\" is missing or not a number"));
    if (!hlsIsWholeNumber(bytes)) return fail(QStringLiteral("\"bytesDownloaded\" is missing or not an integer"));
    if (!hlsIsWholeNumber(total)) return fail(QStringLiteral("\"totalBytes\" is missing or not an integer"));
    entry.contentId = contentId.toString();
    entry.title = title.toString();
    entry.state = *known;
    entry.percent = percent.toDouble();
    entry.bytesDownloaded = qint64(bytes.toDouble());
    entry.totalBytes = qint64(total.toDouble());
    const QJsonValue bookmark = object.value(QStringLiteral("bookmarkData"));
    // Both a missing key and an explicit null mean no bookmark; any other type but a string
    // rejects the whole entry.
    if (!bookmark.isUndefined() && !bookmark.isNull()) {
        if (!bookmark.isString()) return fail(QStringLiteral("\"bookmarkData\" is not a string"));
        // Strict decoding: without this option Qt skips invalid characters, and a damaged text
        // would yield a wrong path instead of an error.
        const auto decoded = QByteArray::fromBase64Encoding(bookmark.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return fail(QStringLiteral("\"bookmarkData\" is not Base64"));
        entry.bookmarkData = *decoded;
    }
    return entry;
}
