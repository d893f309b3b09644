/*
 * Works out what a plan's pages show from the records, times and sizes passed in, and keeps no
 * state. The current time is an argument, so results change only with the input and the local time
 * zone. rowView() brings the row rules together: opensOn() decides whether an unfinished test can
 * start, retryOffered() whether a finished one can be taken again. The action keys it puts in a
 * row are the ones PracticeBatchScheduleState::act() compares.
 */
#include "screens/practice_batch/practice_batch_rules.h"

#include "utils/format/formatting.h"
#include "utils/html/editor_html_rules.h"
#include "utils/html/html_sanitizer.h"
#include "utils/html/html_question_content_view.h"

#include <QVariantList>
#include <algorithm>
#include <limits>
#include <cmath>

namespace practice_batch_rules {

namespace {

// Fixed at 24 hours, also where a change of clocks makes a local day shorter or longer.
constexpr qint64 dayMs = 24LL * 60 * 60 * 1000;

// " 3 " gives 3; "2.5", an empty text and a number past 64 bits give 0.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Leaves out "kind", which rowView() adds for a trailing action only; the entries of
// finishedActions go without it. A key changed here must change in act() too, or the button does
// nothing.
QVariantMap action(const QString &key, const QString &label, bool emphasised)
{
    return {{QStringLiteral("action"), key}, {QStringLiteral("label"), label}, {QStringLiteral("emphasised"), emphasised}};
}

// An unknown type gives an empty word, which rowView() leaves out of the meta line.
QString typeWord(BatchItemType type)
{
    switch (type) {
    case BatchItemType::practice_batch_class: return QStringLiteral("Class");
    case BatchItemType::practice_batch_pdf: return QStringLiteral("PDF");
    case BatchItemType::practice_batch_test:
    case BatchItemType::daily_mock_test: return QStringLiteral("Test");
    case BatchItemType::unk: break;
    }
    return {};
}

} // namespace

// 36 hours cut to 1 and give 2 days; minus 30 hours cut to -1 and give 0. The clamp works in 64
// bits before the cast, so a very long span stops at the largest int instead of wrapping.
int dayCount(const QDateTime &start, const QDateTime &end)
{
    const qint64 span = start.msecsTo(end);
    return int(std::clamp<qint64>(span / dayMs + 1, 0, std::numeric_limits<int>::max()));
}

// Before, during or after is decided on exact instants; only the answer is cut down to a local
// date.
QDate selectedDay(const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    if (start >= now) return start.toLocalTime().date();
    if (end < now) return end.toLocalTime().date();
    return now.toLocalTime().date();
}

// Compares dates, not times: a row scheduled for 18:00 today counts as open from the morning on.
// So does a row without a date.
std::optional<QDate> opensOn(const PracticeBatchScheduleListItem &row, const QDate &today)
{
    if (!row.scheduledOn) return std::nullopt;
    const QDate day = row.scheduledOn->toLocalTime().date();
    if (day > today) return day;
    return std::nullopt;
}

// A pause lifts only the date condition, not the limit: 1 attempt of 3 is offered again, 3 of 3 is
// not, paused or not. A limit that cannot be read is 0, which no count of 0 or more is below.
bool retryOffered(const BatchItemMetadata &metadata, const std::optional<QDate> &opensOn)
{
    return (metadata.isPause || !opensOn) && wholeNumber(metadata.attemptedCount) < wholeNumber(metadata.maxAttemptedLimit);
}

// mid(1) keeps the leading "All" out of the comparison, so a tag of that very name still gets its
// own entry. Tags are compared as they came, untrimmed. Once there are rows, the list has at least
// two entries.
QStringList subjectsOf(const QList<PracticeBatchScheduleListItem> &rows)
{
    if (rows.isEmpty()) return {};
    QStringList subjects{QStringLiteral("All")};
    for (const PracticeBatchScheduleListItem &row : rows)
        if (!subjects.mid(1).contains(row.subjectTag)) subjects << row.subjectTag;
    return subjects;
}

// Rounding up adds a column as soon as the present ones would pass about 530 px: 1098 px gives
// 1060 / 530 = 2, a little more gives 3, and above 1628 px it is 4.
int rowColumns(double width)
{
    if (width < 720) return 1;
    return std::clamp(int(std::ceil((width - 48 + 10) / 530)), 2, 4);
}

// The window decides on the single column, the available width on the rest. 904 px gives 872 / 436
// = 2 and anything wider gives 3; the cap at 1280 px gives 1248 / 436, about 2.9, so 3 is the most
// that comes out.
int planColumns(double windowWidth, double availableWidth)
{
    if (windowWidth < 720) return 1;
    return std::clamp(int(std::ceil((std::min(availableWidth, 1280.0) - 48 + 16) / 436)), 2, 4);
}

bool dailyCardWide(double cardWidth) { return cardWidth >= 600; }

// Blank tags do not use up one of the places; repeated tags do.
QStringList shownTags(const QStringList &tags)
{
    QStringList shown;
    for (const QString &tag : tags) {
        if (shown.size() == kShownTagsAtMost) break;
        if (const QString trimmed = tag.trimmed(); !trimmed.isEmpty()) shown << trimmed;
    }
    return shown;
}

// An opening time equal to now still counts as not out. The label "Solution" gives, for example,
// "Solution will be available on 05-04-2025 6:30 PM".
std::optional<QString> resultsNotOut(const BatchItemMetadata &metadata, const QString &label, const QDateTime &now)
{
    if (!metadata.isLive || !metadata.resultsOpenAt || *metadata.resultsOpenAt < now) return std::nullopt;
    return label + QStringLiteral(" will be available on ")
        + QLocale::c().toString(*metadata.resultsOpenAt, QStringLiteral("dd-MM-yyyy h:mm AP"));
}

QString overviewHtml(const QString &description, const QString &uploadPrefix)
{
    namespace eh = editor_html;
    // Only the description's formatting reaches the rich text, and its
    // pictures only from the service's upload folder.
    const html_sanitizer::Allowance allowance{{uploadPrefix}, true};
    QString text = HtmlQuestionContentView::stripPercentageSize(description);
    if (!FormattingUtils::isTable(text)) return html_sanitizer::sanitized(text, allowance);
    // The width is replaced once, and only above 200: 600 becomes 270, 200 stays. One that cannot
    // be read as a whole number is left alone.
    if (const std::optional<QString> declared = eh::firstTableWidth(text)) {
        const std::optional<qint64> w = eh::editorWholeNumber(*declared);
        if (w && *w > 200)
            eh::replaceFirst(text, eh::widthStyle + *declared + eh::pxClose, eh::widthStyle + QStringLiteral("270") + eh::pxClose);
    }
    eh::shrinkLargePicture(text, uploadPrefix, QStringLiteral("200"), QStringLiteral("120"));
    eh::smallWordSpans(text);
    text.remove(eh::tripleQuote);
    // Sanitising comes after the edits above, so that it judges the markup as they left it. The
    // style block is added afterwards because it is this code's own text, not part of the
    // description.
    text = html_sanitizer::sanitized(text, allowance);
    text += QStringLiteral("<style> p {font-size: 12px;} td {font-size: 11px;} </style>");
    return text;
}

// Whether there is a fraction is decided before rounding, so 99.96 becomes "100.0" and not "100".
QString leaderboardNumber(double value)
{
    if (value == std::floor(value)) return QString::number(qint64(value));
    return QString::number(value, 'f', 1);
}

QString studentsText(qint64 count)
{
    if (count == 1) return QStringLiteral("1 student");
    return FormattingUtils::groupIndian(count) + QStringLiteral(" students");
}

QColor toneOver(const QImage &image, const QRect &area)
{
    // The area may reach past the picture; only the part inside counts. With nothing inside,
    // brightness stays 0 and the answer is white.
    const QRect inside = area.intersected(image.rect());
    double r = 0, g = 0, b = 0;
    const qint64 n = qint64(inside.width()) * inside.height();
    if (n > 0) {
        // RGB32 holds each pixel as one QRgb, which the cast of the scan line below relies on.
        const QImage pixels = image.copy(inside).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                r += qRed(line[x]);
                g += qGreen(line[x]);
                b += qBlue(line[x]);
            }
        }
    }
    // A weighted mean from 0 to 1, green counting most. An even grey of 128 gives 0.50 and the
    // dark tone; 114 gives 0.447 and white.
    const double brightness = n > 0 ? (0.2126 * r + 0.7152 * g + 0.0722 * b) / double(n) / 255.0 : 0;
    return brightness > 0.45 ? QColor(0, 0, 0, 0xDD) : QColor(Qt::white);
}

// 1000 px gives 320, raised to 340; 1200 px gives 384; 1500 px gives 480, cut to 440.
double leftPaneWidth(double windowWidth) { return std::clamp(windowWidth * 0.32, 340.0, 440.0); }

QVariantMap rowView(const PracticeBatchScheduleListItem &row, int position, bool dailyMode, const QDateTime &now)
{
    const BatchItemMetadata &m = row.metadata;
    QStringList meta;
    if (row.scheduledOn) meta << QLocale::c().toString(row.scheduledOn->toLocalTime(), QStringLiteral("d MMM yyyy"));
    if (!dailyMode && !typeWord(m.type).isEmpty()) meta << typeWord(m.type);
    if (!row.subjectTag.trimmed().isEmpty()) meta << row.subjectTag.trimmed();
    const QString dayText = row.dayOfPlan ? QStringLiteral("Day %1").arg(*row.dayOfPlan) : QString();

    const QDate today = now.toLocalTime().date();
    const std::optional<QDate> opens = opensOn(row, today);
    const QString button = row.buttonText.trimmed();
    QVariantMap trailing{{QStringLiteral("kind"), QStringLiteral("none")}};
    // Only a test can be finished here; a class or PDF marked complete keeps its trailing button.
    const bool finished = m.isTest() && row.isComplete;
    if (m.type == BatchItemType::practice_batch_class) {
        trailing = action(QStringLiteral("watch"), button.isEmpty() ? QStringLiteral("Watch") : button, true);
        trailing.insert(QStringLiteral("kind"), QStringLiteral("action"));
    } else if (m.type == BatchItemType::practice_batch_pdf) {
        trailing = action(QStringLiteral("pdf"), button.isEmpty() ? QStringLiteral("View PDF") : button, false);
        trailing.insert(QStringLiteral("kind"), QStringLiteral("action"));
    } else if (m.isTest() && !finished) {
        // A paused test can go on even when its date lies ahead, and its label is "Resume"
        // whatever the service's button text says.
        if (opens && !m.isPause) {
            trailing = {{QStringLiteral("kind"), QStringLiteral("opens")},
                        {QStringLiteral("label"), QStringLiteral("Opens ") + QLocale::c().toString(*opens, QStringLiteral("d MMM"))},
                        {QStringLiteral("accessible"),
                         QStringLiteral("Opens on ") + QLocale::c().toString(*opens, QStringLiteral("d MMMM"))}};
        } else {
            const QString label = m.isPause ? QStringLiteral("Resume") : button.isEmpty() ? QStringLiteral("Start now") : button;
            trailing = action(QStringLiteral("start"), label, true);
            trailing.insert(QStringLiteral("kind"), QStringLiteral("action"));
        }
    }
    // A finished test leaves trailing at "none" and gets its buttons here. Solutions and Analysis
    // are listed even before the results are out; act() then answers with the toast from
    // resultsNotOut().
    QVariantList finishedActions;
    if (finished) {
        if (retryOffered(m, opens))
            finishedActions << action(QStringLiteral("retry"), m.isPause ? QStringLiteral("Resume") : QStringLiteral("Reattempt"), true);
        finishedActions << action(QStringLiteral("solutions"), QStringLiteral("Solutions"), false)
                        << action(QStringLiteral("analysis"), QStringLiteral("Analysis"), false);
    }
    const QString description = row.description.trimmed().isEmpty() ? QString() : FormattingUtils::parseHtmlString(row.description);
    // position counts from 0 and the number is padded to two digits: 0 gives "01", 9 gives "10",
    // 99 gives "100".
    return {
        {QStringLiteral("id"), row.id},
        {QStringLiteral("number"), QStringLiteral("%1").arg(position + 1, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("image"), row.image},
        {QStringLiteral("title"), FormattingUtils::parseHtmlString(row.title).trimmed()},
        {QStringLiteral("description"), description},
        {QStringLiteral("dayText"), dayText},
        // Drawn as styled text among the row's own markup: the service's
        // subject must not become markup there.
        {QStringLiteral("meta"), meta.join(QStringLiteral(" · ")).toHtmlEscaped()},
        {QStringLiteral("completed"), row.isComplete},
        {QStringLiteral("live"), m.isLive},
        {QStringLiteral("trailing"), trailing},
        {QStringLiteral("finishedActions"), finishedActions},
    };
}

} // namespace practice_batch_rules
