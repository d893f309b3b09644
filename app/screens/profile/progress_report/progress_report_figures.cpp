/*
 * Turns the report's raw numbers, timestamps and course records into the figures and phrases shown
 * to the student. The functions keep no state between calls, and those that depend on the time
 * take it as an argument. For the chart, axisFor limits the scores with drawnValue, takes a first
 * step from niceInterval and widens it with nextNiceStep. The label functions work on text sizes
 * measured by the caller. The course functions filter and sort copies, so the list passed in keeps
 * its order.
 */
#include "screens/profile/progress_report/progress_report_figures.h"

#include "utils/format/formatting.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

// Up to a window of 1832 the fixed 16 wins; at 2000 the inset is 100, which leaves exactly 1800 of
// content.
double ProgressLayout::sideInset(double windowWidth) { return std::max(16.0, (windowWidth - 1800) / 2); }

int ProgressLayout::courseColumns(double windowWidth)
{
    if (!isWide(windowWidth)) return 1;
    // A window of 1000 has 968 of content, and 968 / 420 gives 2 columns. The full 1800 would hold
    // 4, so the upper bound keeps it at 3.
    return std::clamp(int(std::floor(contentWidth(windowWidth) / 420)), 1, 3);
}

QString ProgressText::fixed(double value, int decimals)
{
    // Past a quadrillion the places say nothing and the digits would run to
    // hundreds (or to "inf" once scaled): such a figure reads in short form.
    if (!std::isfinite(value) || std::abs(value) >= 1e15) return QString::number(value, 'g', 6);
    const double scale = std::pow(10.0, decimals);
    // std::round takes halves away from zero, so 0.25 to one place becomes 0.3 and -0.25 becomes
    // -0.3.
    double rounded = std::round(value * scale) / scale;
    // Negative zero compares equal to 0, so this assignment does change something: -0.001 to two
    // places has rounded to -0.0 by now.
    if (rounded == 0) rounded = 0; // no "-0.00"
    return QString::number(rounded, 'f', decimals);
}

QString ProgressText::share(double percent) { return fixed(percent, percent < 10 ? 1 : 0) + QLatin1Char('%'); }

QString ProgressText::accuracy(double percent)
{
    return (percent == std::floor(percent) ? fixed(percent, 0) : fixed(percent, 1)) + QLatin1Char('%');
}

QString ProgressText::asSent(double value)
{
    // The bound keeps the cast within qint64. It also turns infinity away, which equals its own
    // truncation.
    if (value == std::trunc(value) && std::abs(value) < 1e15) return QString::number(qint64(value));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads 0.3.
    return QString::number(value, 'g', 15);
}

QString ProgressHeader::initials(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.toLower() == QLatin1String("student")) return QStringLiteral("S");
    const QStringList parts = trimmed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return QStringLiteral("S");
    // Cuts at a grapheme boundary, so a letter followed by a combining accent stays whole instead
    // of losing the accent.
    const auto first = [](const QString &word) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
        const qsizetype end = finder.toNextBoundary();
        return word.left(end > 0 ? end : 1);
    };
    QString out = first(parts.at(0));
    if (parts.size() > 1) out += first(parts.at(1));
    return out.toUpper();
}

QString ProgressHeader::lastLoginPhrase(const std::optional<QString> &text, const QDateTime &now)
{
    if (!text || text->isEmpty()) return {};
    QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid()) return {};
    // Both times become local before their dates are compared, so "Today" means the student's own
    // calendar day.
    at = at.toLocalTime();
    const QDateTime localNow = now.toLocalTime();
    const QString clock = at.toString(QStringLiteral("HH:mm"));
    if (at.date() == localNow.date()) return QStringLiteral("Today at ") + clock;
    // Compares calendar days, not elapsed hours: at 10:00, a login at 23:30 the evening before is
    // 10.5 hours old and still reads "Yesterday".
    if (at.date() == localNow.addSecs(-24 * 3600).date()) return QStringLiteral("Yesterday at ") + clock;
    // Indexed by month minus 1; the validity checks above keep the month within 1..12.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QLatin1String(months[at.date().month() - 1]) + QLatin1Char(' ') + QString::number(at.date().day())
           + QStringLiteral(", ") + clock;
}

QString ProgressHeader::grade(std::optional<double> accuracy)
{
    if (!accuracy) return QStringLiteral("—");
    const double a = *accuracy;
    // Lower bounds are inclusive: 80 is an A, 79.9 a B. Whatever fails all four tests, negatives
    // included, is an E.
    if (a >= 80) return QStringLiteral("A");
    if (a >= 60) return QStringLiteral("B");
    if (a >= 40) return QStringLiteral("C");
    if (a >= 20) return QStringLiteral("D");
    return QStringLiteral("E");
}

QString TypeScoreChart::prettyType(const std::optional<QString> &type)
{
    if (!type || type->isEmpty()) return QStringLiteral("Unknown");
    QStringList words;
    for (const QString &part : type->split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts))
        words.append(part.left(1).toUpper() + part.mid(1));
    return words.join(QLatin1Char(' '));
}

double TypeScoreChart::niceInterval(double x)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up with step 1.
    if (!(x > 0) || !std::isfinite(x)) return 1;
    const double e = std::floor(std::log(x) / std::log(10.0));
    const double base = std::pow(10.0, e);
    // Scales x to 1..10 and takes the next of 1, 2, 2.5, 5 or 10 above it: 37 has base 10 and f
    // 3.7, so the step is 50.
    const double f = x / base;
    if (f <= 1) return base;
    if (f <= 2) return 2 * base;
    if (f <= 2.5) return 2.5 * base;
    if (f <= 5) return 5 * base;
    return 10 * base;
}

double TypeScoreChart::nextNiceStep(double step)
{
    // The small addend keeps an exact power of ten from landing one decade too low when its
    // logarithm comes out a hair short.
    const double base = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double f = step / base;
    for (const double m : {2.0, 2.5, 5.0, 10.0})
        if (f < m - 1e-9) return m * base;
    return 20 * base;
}

double TypeScoreChart::drawnValue(double value)
{
    // std::clamp would hand NaN straight back, and it would then spoil the axis search.
    if (std::isnan(value)) return 0;
    return std::clamp(value, -valueLimit, valueLimit);
}

TypeScoreChart::Axis TypeScoreChart::axisFor(const QList<double> &values)
{
    if (values.isEmpty()) return {};
    const auto bounds = std::minmax_element(values.begin(), values.end());
    const double lo = drawnValue(*bounds.first), hi = drawnValue(*bounds.second);
    double span = std::abs(hi - lo);
    // Equal scores have no spread; a span of 1 gives them a step of 0.25.
    if (span < 1) span = 1;
    Axis axis{niceInterval(span / 4)};
    const auto place = [&] {
        axis.minY = std::floor(std::min(lo, 0.0) / axis.step) * axis.step;
        axis.maxY = std::ceil(std::max(hi, 0.0) / axis.step) * axis.step;
    };
    place();
    // The first step follows the spread of the scores, but the range must also reach zero. Scores
    // 1000 and 1004 start at step 1 with 1004 steps; widening through 2, 2.5, 5, 10 and 20 ends at
    // 25, with 41 steps up to 1025.
    while ((axis.maxY - axis.minY) / axis.step > maxSteps + 1e-9) {
        axis.step = nextNiceStep(axis.step);
        place();
    }
    return axis;
}

QString TypeScoreChart::valueTitle(double value)
{
    if (value == std::floor(value)) return ProgressText::fixed(value, 0);
    return ProgressText::fixed(value, 1);
}

double TypeScoreChart::labelAreaHeight(const QList<QSizeF> &sizes)
{
    double w = 0, h = 0;
    for (const QSizeF &s : sizes) {
        w = std::max(w, s.width());
        h = std::max(h, s.height());
    }
    // A w by h box turned by 45 degrees is (w + h) · 0.7071 high. The widest and the tallest label
    // may be different ones. The 6 is the gap that paint leaves under the plot.
    return (w + h) * 0.7071067811865476 + 6 + 4;
}

double TypeScoreChart::leftOverhang(const QList<QSizeF> &sizes, double width)
{
    if (!(width > 0) || sizes.isEmpty()) return 0;
    const double n = double(sizes.size());
    double need = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const double f = (2 * double(i) + 1) / (2 * n);
        const double ext = (sizes.at(i).width() + sizes.at(i).height() / 2) * 0.7071067811865476 + 2;
        // Solves for the margin that puts bar i's centre at least ext from the left edge. With
        // width 344 and ten labels of 100 by 12, the first has f 0.05 and ext 76.95, so it needs
        // about 18.9. f stays below 1, so the divisor is never 0.
        need = std::max(need, (ext - axisWidth - (width - axisWidth) * f) / (1 - f));
    }
    return std::min(need, 0.3 * width);
}

double TypeScoreChart::slotWidth(int count, double overhang, double width)
{
    if (count <= 0) return 72;
    return std::clamp((width - overhang - axisWidth) / count, 24.0, 72.0);
}

QList<ProgressCourseItem> coursesInProgress(const QList<ProgressCourseItem> &enrolled)
{
    QList<ProgressCourseItem> out;
    for (const ProgressCourseItem &c : enrolled)
        if (c.videoWatched.value_or(0) >= 1 || c.lastWatchedAt) out.append(c);
    std::stable_sort(out.begin(), out.end(), [](const ProgressCourseItem &a, const ProgressCourseItem &b) {
        const qint64 va = a.videoWatched.value_or(0), vb = b.videoWatched.value_or(0);
        if (va != vb) return va > vb;
        // Compares the timestamps as text, which matches time order only while they share one ISO
        // format and offset. A missing one counts as empty and sorts last among equal views.
        return a.lastWatchedAt.value_or(QString()) > b.lastWatchedAt.value_or(QString());
    });
    return out;
}

QList<ProgressCourseItem> recentCourses(const QList<ProgressCourseItem> &enrolled)
{
    QList<ProgressCourseItem> out;
    for (const ProgressCourseItem &c : enrolled)
        if (c.lastWatchedAt && !c.lastWatchedAt->isEmpty()) out.append(c);
    std::stable_sort(out.begin(), out.end(), [](const ProgressCourseItem &a, const ProgressCourseItem &b) {
        // Dereferencing is allowed here because the filter above let only present texts through.
        return *a.lastWatchedAt > *b.lastWatchedAt;
    });
    return out.mid(0, 4);
}

QString courseSubtitle(const ProgressCourseItem &course, const QDateTime &now)
{
    const qint64 views = course.videoWatched.value_or(0);
    const qint64 videos = course.uniqueVideosWatched.value_or(0);
    QString out = views != 0 ? QString::number(views) + (views == 1 ? QStringLiteral(" view") : QStringLiteral(" views"))
                                   + QStringLiteral(" · ") + QString::number(videos)
                                   + (videos == 1 ? QStringLiteral(" video") : QStringLiteral(" videos"))
                             : QStringLiteral("Not started");
    if (course.lastWatchedAt && !course.lastWatchedAt->isEmpty()) {
        const QDateTime at = QDateTime::fromString(*course.lastWatchedAt, Qt::ISODateWithMs);
        if (at.isValid()) {
            const QString ago = FormattingUtils::displayTimeAgoFromTimestampDT(at.toLocalTime(), now);
            if (!ago.isEmpty()) out += QStringLiteral(" · ") + ago;
        }
    }
    return out;
}
