/*
 * Turns message data into what the views show: text split into links, file and voice titles, short
 * counts, pin texts and the pin strip's geometry. Links are found in two passes over the same
 * splitter, web addresses first and mail addresses in what remains. Separately,
 * ReactionCelebration decides whether a reaction deserves an effect. The functions keep no state
 * beyond constant patterns and tables, so the same arguments give the same result.
 */
#include "model/channel/message_format.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace message_format {

namespace {

struct Match {
    qsizetype start = 0;
    qsizetype length = 0;
    QString target;
};

// Cuts the text into runs, in order and without gaps: each accepted match becomes a run with a
// target, and whatever lies between becomes a plain run with an empty target. A match that accept
// declines stays part of the plain text. The accepted length may be shorter than the regex match;
// the rest then opens the next plain run.
QList<TextRun> splitBy(const QString &text, const QRegularExpression &pattern,
                       const std::function<std::optional<Match>(const QRegularExpressionMatch &)> &accept)
{
    QList<TextRun> runs;
    qsizetype at = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto found = accept(it.next());
        if (!found) continue;
        if (found->start > at) runs.append({text.mid(at, found->start - at), {}});
        runs.append({text.mid(found->start, found->length), found->target});
        at = found->start + found->length;
    }
    if (at < text.size()) runs.append({text.mid(at), {}});
    return runs;
}

QString scaled(double value, int decimals, const QString &unit)
{
    return QString::number(value, 'f', decimals) + unit;
}

// 999 stays "999", 1500 gives "1.5" and 12345 gives "12" with the thousands letter, and 2400000
// gives "2.4M". One decimal is kept below ten thousand, where it still tells counts apart.
QString viewCount(qint64 n, const QString &thousands)
{
    if (n >= 1'000'000) return scaled(double(n) / 1'000'000, 1, QStringLiteral("M"));
    if (n < 1000) return QString::number(n);
    return scaled(double(n) / 1000, n < 10'000 ? 1 : 0, thousands);
}

} // namespace

QList<TextRun> linkify(const QString &text)
{
    // An address runs to the next white space.
    static const QRegularExpression web(QStringLiteral("(?:https?://|www\\.)[^\\s/$.?#]\\S*"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(QStringLiteral("(?:mailto:)?[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
    const QList<TextRun> webRuns = splitBy(text, web, [](const QRegularExpressionMatch &m) -> std::optional<Match> {
        QString address = m.captured();
        if (address.endsWith(QLatin1Char('.'))) address.chop(1);
        const bool hasScheme = address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                            || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        const QString shown = hasScheme ? address : QStringLiteral("http://") + address;
        return Match{m.capturedStart(), address.size(), shown};
    });
    QList<TextRun> runs;
    // Mail addresses are sought only in the plain runs, so an "@" inside a web address does not
    // split that link.
    for (const TextRun &run : webRuns) {
        if (!run.target.isEmpty()) {
            // A "www." address shows the form it opens.
            runs.append({run.target, run.target});
            continue;
        }
        const QList<TextRun> mailRuns = splitBy(run.text, mail, [](const QRegularExpressionMatch &m) -> std::optional<Match> {
            QString address = m.captured();
            // The prefix is removed first so that the target carries it exactly once, whether or
            // not the text had it.
            if (address.startsWith(QLatin1String("mailto:"))) address = address.mid(7);
            return Match{m.capturedStart(), m.capturedLength(), QStringLiteral("mailto:") + address};
        });
        for (const TextRun &part : mailRuns)
            runs.append(part.target.isEmpty() ? part : TextRun{part.target.mid(7), part.target});
    }
    return runs;
}

// Only the ending counts, in either case: "a.PDF" is accepted, "a.pdf?page=2" is not.
bool opensInReader(const QString &target) { return target.toLower().endsWith(QLatin1String(".pdf")); }

FileLabels fileLabels(const Message &message)
{
    FileLabels labels;
    const QString path = message.filePath.value_or(QString());
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole path. A
    // path ending in a slash leaves no name and falls back to the message text.
    labels.displayName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (labels.displayName.isEmpty()) labels.displayName = message.text.isEmpty() ? QStringLiteral("file") : message.text;
    const qsizetype dot = labels.displayName.lastIndexOf(QLatin1Char('.'));
    // Only the part after the last dot counts: "plan.v2.numbers" gives the type "NUMBERS" and the
    // badge "NUMB".
    labels.typeLabel = dot >= 0 ? labels.displayName.mid(dot + 1).toUpper() : QStringLiteral("FILE");
    labels.badge = labels.typeLabel.left(4);
    labels.isPdf = labels.typeLabel.toLower() == QLatin1String("pdf") || path.toLower().endsWith(QLatin1String(".pdf"));
    const QString caption = message.text.trimmed();
    // A caption equal to the shown name would only repeat it.
    if (caption != labels.displayName) labels.caption = caption;
    return labels;
}

QString voiceTitle(const Message &message)
{
    if (!message.text.isEmpty()) return message.text;
    const QString path = message.filePath.value_or(QString());
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.isEmpty() ? QStringLiteral("Voice message") : name;
}

// The bubble and the poll differ only in the letter for thousands; the rounding is shared.
QString bubbleViewCount(qint64 count) { return viewCount(count, QStringLiteral("k")); }
QString pollViewCount(qint64 count) { return viewCount(count, QStringLiteral("K")); }

QString pinnedBarTitle(int count, int index)
{
    if (count < 2) return QStringLiteral("Pinned message");
    // The index counts from 0 and the title from 1.
    return QStringLiteral("Pinned message #%1").arg(index + 1);
}

QString pinnedBarPreview(const Message &message)
{
    // Text, such as a caption, wins over the type's label. Text and service messages without any
    // give an empty preview.
    if (!message.text.isEmpty()) return message.text;
    switch (message.type) {
    case MessageType::poll: return message.poll ? QStringLiteral("📊 ") + message.poll->question : QStringLiteral("Poll");
    case MessageType::image: return QStringLiteral("🖼 Photo");
    case MessageType::audio: return QStringLiteral("🎵 Audio");
    case MessageType::file: return QStringLiteral("📎 File");
    case MessageType::text:
    case MessageType::service: break;
    }
    return {};
}

QString pinnedSheetTitle(const Message &message)
{
    if (!message.text.isEmpty()) return message.text;
    if (message.type == MessageType::poll && message.poll) return QStringLiteral("📊 Poll: ") + message.poll->question;
    if (message.type == MessageType::text) return {};
    // Reached by every remaining type without text, including a poll that carries no poll data.
    return QStringLiteral("📎 Attachment");
}

QString pinnedSheetHeader(int count) { return QStringLiteral("Pinned Messages (%1/10)").arg(count); }

QString timeAgo(const std::optional<QString> &pinnedAt, const QDateTime &now)
{
    if (!pinnedAt) return QStringLiteral("some time ago");
    const QDateTime at = QDateTime::fromString(*pinnedAt, Qt::ISODateWithMs);
    if (!at.isValid()) return QStringLiteral("recently");
    // Whole units, rounded down: 5400 seconds give "1h ago". A pin time later than now is
    // negative, fails all three tests and reads "just now".
    const qint64 seconds = at.secsTo(now);
    if (seconds >= 86400) return QStringLiteral("%1d ago").arg(seconds / 86400);
    if (seconds >= 3600) return QStringLiteral("%1h ago").arg(seconds / 3600);
    if (seconds >= 60) return QStringLiteral("%1m ago").arg(seconds / 60);
    return QStringLiteral("just now");
}

PinIndicator PinIndicator::of(int count, int index)
{
    PinIndicator strip;
    if (count <= 0) return strip;
    if (count <= 6) {
        // Up to six pins get a segment each: the gaps between them are taken off first and the
        // rest is shared equally.
        strip.segmentHeight = (height - gap * (count - 1)) / count;
        return strip;
    }
    strip.segmented = false;
    // Many pins would make the thumb too thin to see, so it is at least 6 high. The upper bound
    // requires height to be 6 or more.
    strip.thumbHeight = std::clamp(height / count, 6.0, height);
    // The clamp keeps an enlarged thumb inside the strip: with a height of 30 and 10 pins, the
    // last would start at 27 but is held at 24.
    strip.thumbTop = std::clamp(index * height / count, 0.0, height - strip.thumbHeight);
    return strip;
}

} // namespace message_format

QString ReactionCelebration::normalize(const QString &emoji)
{
    QString result;
    for (const char32_t c : emoji.toUcs4()) {
        // Drops variation selectors and skin tones, so the variants of an emoji compare equal. It
        // works on whole code points, as most emoji take two QChars.
        if (c == 0xFE0E || c == 0xFE0F || (c >= 0x1F3FB && c <= 0x1F3FF)) continue;
        result += QString::fromUcs4(&c, 1);
    }
    return result;
}

bool ReactionCelebration::shouldCelebrate(const QString &emoji, const QList<Reaction> &reactions)
{
    static const QSet<char32_t> negatives{
        0x1F44E, 0x1F494, 0x1F621, 0x1F620, 0x1F92C, 0x1F47F, 0x1F624, 0x1F595, 0x1F622, 0x1F62D, 0x1F61E, 0x1F614,
        0x1F61F, 0x1F641, 0x2639,  0x1F623, 0x1F616, 0x1F62B, 0x1F629, 0x1F63F, 0x1F63E, 0x1F612, 0x1F644, 0x1F615,
        0x1F926, 0x1F645, 0x1F92E, 0x1F922, 0x1F4A9, 0x2620,  0x1F628, 0x1F630, 0x1F625, 0x1F613};
    const QList<uint> normalized = normalize(emoji).toUcs4();
    // The table holds bare code points, so the normalized form is looked up: 0x1F44E with a skin
    // tone is still found. A sequence of several remaining code points is not looked up at all.
    if (normalized.size() == 1 && negatives.contains(normalized.first())) return false;
    // The user's own reaction with this emoji means no new celebration, so the list must not yet
    // contain the reaction being added.
    return std::none_of(reactions.cbegin(), reactions.cend(),
                        [&](const Reaction &r) { return r.isMe && r.emoji == emoji; });
}
