#pragma once

#include "model/channel/chat_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the channel's screen elements print of a message: links in its text,
// file labels, view counts, pinned-message labels and the time since a pin.
// Plain functions of the message, so the views only draw.
namespace message_format {

// A run of a message's text: plain, or a link with what it opens.
struct TextRun {
    QString text;
    // Empty for plain text; "http://…" for a "www." address, "mailto:…" for e-mail.
    QString target;
    bool operator==(const TextRun &) const = default;
};
// Web addresses first, then e-mail addresses over what is left; a final "."
// of a web address stays plain text.
QList<TextRun> linkify(const QString &text);
// A link or file whose address, lower-cased, ends in ".pdf" opens in the
// program's reader (a ".pdf?x" address goes to the desktop).
bool opensInReader(const QString &target);

struct FileLabels {
    QString displayName;
    // After the name's last ".", upper-cased; "FILE" without one.
    QString typeLabel;
    // The first four characters of the type label.
    QString badge;
    bool isPdf = false;
    // The trimmed text, empty when it only repeats the name.
    QString caption;
};
FileLabels fileLabels(const Message &message);
// "Voice message" when neither the text nor the path's file name says more.
QString voiceTitle(const Message &message);

// 999, 1.0k, 10.0k, 12k, 1000k, 1.0M.
QString bubbleViewCount(qint64 count);
// The poll's own table: the same steps with a capital "K" (1.5K, 25K, 2.0M).
QString pollViewCount(qint64 count);

// "Pinned message", or "Pinned message #<n>" when there are two or more.
QString pinnedBarTitle(int count, int index);
QString pinnedBarPreview(const Message &message);
QString pinnedSheetTitle(const Message &message);
QString pinnedSheetHeader(int count);
// "5d ago", "1h ago", "3m ago", "just now"; "some time ago" without a time,
// "recently" for one that does not read.
QString timeAgo(const std::optional<QString> &pinnedAt, const QDateTime &now);

// The pin strip beside the bar's text, 36 px high: one segment a pin up to
// six, else a thumb that moves along a track.
struct PinIndicator {
    static constexpr double height = 36;
    static constexpr double gap = 2;
    bool segmented = true;
    double segmentHeight = 0;
    double thumbHeight = 0;
    double thumbTop = 0;
    static PinIndicator of(int count, int index);
};

} // namespace message_format

// Whether choosing a reaction sets off confetti: not for the negative ones,
// and not when it takes the student's own reaction back.
class ReactionCelebration {
public:
    static bool shouldCelebrate(const QString &emoji, const QList<Reaction> &reactions);
    // The emoji without presentation selectors and skin-tone modifiers.
    static QString normalize(const QString &emoji);
};
