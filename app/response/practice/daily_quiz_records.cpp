/*
 * Turns the daily quiz answers into records and derives marks and result times from them. Quiz
 * objects are read top down, the list response reading each quiz and each quiz its sections,
 * categories and result. A JsonTypeError at any depth travels up uncaught, so a caller gets a
 * whole list or none. The calendar takes the other road and drops the days it cannot date. Both
 * the calendar and the result time go through isoFields, whose UTC-kind value may really stand for
 * an India clock, so resultOpen has to take off the India offset before it compares.
 */
#include "response/practice/daily_quiz_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using json::flag;
using json::integer;
using json::text;

double real(const QJsonObject &o, const char *key) { return json::optReal(o, QLatin1String(key)).value_or(0); }

// Reads a list of records, all or nothing: one element that is no object, or that T::fromJson
// rejects, throws and the elements already read are lost. Absent and null give an empty list, so
// callers cannot tell them from an empty array.
template <class T>
QList<T> listOf(const QJsonObject &o, const char *key)
{
    QList<T> out;
    const QJsonValue value = o.value(QLatin1String(key));
    if (json::isAbsent(value)) return out;
    if (!value.isArray()) throw json::JsonTypeError(QLatin1String(key) + QStringLiteral(" is not a list"));
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject()) throw json::JsonTypeError(QLatin1String(key) + QStringLiteral(" holds a non-object"));
        out << T::fromJson(item.toObject());
    }
    return out;
}

// Keeps "not sent" apart from "sent but empty": an absent object gives none, while {} gives a T
// built from its defaults.
template <class T>
std::optional<T> objectOf(const QJsonObject &o, const char *key)
{
    const std::optional<QJsonObject> value = json::optObject(o, QLatin1String(key));
    if (!value) return std::nullopt;
    return T::fromJson(*value);
}

} // namespace

// Matches the whole text against one pattern, builds date and time from the captures, then moves
// the result by the offset, if there is one. The pattern only checks digit counts. Ranges are
// checked afterwards, so month 13 or hour 25 matches the form and still gives none.
std::optional<QDateTime> daily_quiz::isoFields(const QString &input)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?"
        "(Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = form.match(input.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const bool hasTime = !m.captured(4).isEmpty();
    const QString zone = m.captured(8);
    // A zone without a time is no ISO form.
    if (!date.isValid() || (!hasTime && !zone.isEmpty())) return std::nullopt;
    // A date alone stands for its midnight.
    QTime time(0, 0);
    if (hasTime) {
        int ms = 0;
        // The fraction is cut or padded on the right to three digits, because it counts from the
        // decimal point: ".5" becomes "500", 500 ms, and ".1234" becomes "123". Converting "5"
        // directly would give 5 ms.
        if (!m.captured(7).isEmpty()) ms = QStringView(m.captured(7)).left(3).toString().leftJustified(3, QLatin1Char('0')).toInt();
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt(), ms);
        if (!time.isValid()) return std::nullopt;
    }
    QDateTime fields(date, time, Qt::UTC);
    if (!zone.isEmpty() && zone != QLatin1String("Z")) {
        // With the colon gone, "+05:30", "+0530" and "+05" share one reading: two digits of hours,
        // then minutes if more follow.
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
        // 10:00+05:30 is 04:30 in UTC.
        fields = fields.addSecs(-offset);
    }
    return fields;
}

QuizMainCategory QuizMainCategory::fromJson(const QJsonObject &json)
{
    return {text(json, QStringLiteral("_id")), text(json, QStringLiteral("mainCategoryName"))};
}

QuizCategory QuizCategory::fromJson(const QJsonObject &json)
{
    return {text(json, QStringLiteral("_id")), text(json, QStringLiteral("categoryName"))};
}

SectionDetail SectionDetail::fromJson(const QJsonObject &json)
{
    // The values fill the fields in the order the struct declares them. Negative and positive
    // marks are both doubles side by side, so a swap here or in the struct would still compile.
    return {text(json, QStringLiteral("section_id")), integer(json, QStringLiteral("section_time")),
            real(json, "negative_marks"),             real(json, "positive_marks"),
            integer(json, QStringLiteral("total_ques")), text(json, QStringLiteral("_id"))};
}

SectionCutoffDetail SectionCutoffDetail::fromJson(const QJsonObject &json)
{
    return {text(json, QStringLiteral("section_id")), real(json, "cutoff_marks"), text(json, QStringLiteral("_id"))};
}

QuizResult QuizResult::fromJson(const QJsonObject &json)
{
    // Score, total and time are all integers and are matched by position only, so this order must
    // follow the struct's. Time of submission and coins stay optional, which keeps "no coins sent"
    // apart from 0 coins.
    return {integer(json, QStringLiteral("score")), integer(json, QStringLiteral("total")),
            integer(json, QStringLiteral("timeSeconds")), json::optText(json, QStringLiteral("submittedAt")),
            json::optInt(json, QStringLiteral("coinsEarned"))};
}

QuizSeriesData QuizSeriesData::fromJson(const QJsonObject &json)
{
    QuizSeriesData q;
    q.id = text(json, QStringLiteral("_id"));
    q.seriesName = text(json, QStringLiteral("series_name"));
    q.mainTab = text(json, QStringLiteral("main_tab"));
    q.seriesTime = integer(json, QStringLiteral("series_time"));
    q.mainCategory = objectOf<QuizMainCategory>(json, "mainCategory");
    q.category = objectOf<QuizCategory>(json, "category");
    q.sectionId = text(json, QStringLiteral("sectionId"));
    q.sectionDetails = listOf<SectionDetail>(json, "section_details");
    q.sectionCutoffDetails = listOf<SectionCutoffDetail>(json, "section_cutoff_details");
    q.negativeMarks = real(json, "negative_marks");
    q.status = integer(json, QStringLiteral("status"));
    q.skipable = flag(json, QStringLiteral("skipable"));
    q.isFree = flag(json, QStringLiteral("is_free"));
    q.overallCutoff = real(json, "overall_cutoff");
    q.marks = real(json, "marks");
    q.isJeeMains = flag(json, QStringLiteral("is_jee_mains"));
    q.isBiLangual = flag(json, QStringLiteral("is_bi_langual"));
    q.isDailyDose = flag(json, QStringLiteral("is_daily_dose"));
    q.isBengali = flag(json, QStringLiteral("is_bengali"));
    q.isPrevious = flag(json, QStringLiteral("isPrevious"));
    q.isPyt = flag(json, QStringLiteral("is_pyt"));
    q.customerId = integer(json, QStringLiteral("customer_id"));
    q.pattern = text(json, QStringLiteral("pattern"));
    q.createdAt = text(json, QStringLiteral("createdAt"));
    q.updatedAt = text(json, QStringLiteral("updatedAt"));
    q.v = integer(json, QStringLiteral("__v"));
    q.quizDate = text(json, QStringLiteral("quiz_date"));
    // Kept as the number sent; attempted() accepts 1 alone, so 0, 2 or an absent value all count
    // as not attempted.
    q.isAttempted = integer(json, QStringLiteral("is_attempted"));
    q.analysis = text(json, QStringLiteral("analysis"));
    q.totalQuestions = json::optText(json, QStringLiteral("totalQuestions"));
    q.videoLink = json::optText(json, QStringLiteral("videoLink"));
    q.channel = json::optText(json, QStringLiteral("channel"));
    q.subject = json::optText(json, QStringLiteral("subject"));
    q.result = objectOf<QuizResult>(json, "result");
    return q;
}

// Parses the count from its text, ignoring blanks around it: " 25 " gives 25. Missing, empty,
// non-numeric ("25 questions") or overflowing text gives 0, which makes the marks computed from it
// 0 as well.
qint64 QuizSeriesData::questionCount() const
{
    bool ok = false;
    const qint64 n = totalQuestions.value_or(QString()).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Prefers the marks of the sections and falls back to the quiz's own marks per question. Two
// sections of 25 questions at 2 marks and 50 at 1 mark give 50 + 50 = 100.
double QuizSeriesData::totalMarks() const
{
    QList<SectionDetail> positive;
    for (const SectionDetail &s : sectionDetails)
        if (s.positiveMarks > 0) positive << s;
    // The sections are used only if each one has positive marks. Summing just the usable ones
    // would give a total that is too low without any sign of it.
    if (!positive.isEmpty() && positive.size() == sectionDetails.size()) {
        bool everyCounted = true;
        for (const SectionDetail &s : positive) everyCounted = everyCounted && s.totalQues > 0;
        if (everyCounted) {
            double sum = 0;
            for (const SectionDetail &s : positive) sum += s.positiveMarks * double(s.totalQues);
            return sum;
        }
        // A lone section without its own count holds all the questions, so the quiz's count can
        // stand in: 2 marks and "20" give 40. With several sections the count cannot be divided
        // among them, and the quiz's own marks are used below.
        if (positive.size() == 1) return positive.first().positiveMarks * double(questionCount());
    }
    return marks * double(questionCount());
}

std::optional<QDateTime> QuizSeriesData::resultTimeIst() const
{
    const QString text = analysis.trimmed();
    if (text.isEmpty()) return std::nullopt;
    std::optional<QDateTime> fields = daily_quiz::isoFields(text);
    if (!fields) return std::nullopt;
    // Whole seconds only.
    fields->setTime(QTime(fields->time().hour(), fields->time().minute(), fields->time().second()));
    return fields;
}

// Compares two UTC instants and counts the opening moment itself as open. A missing or unreadable
// time opens the result instead of locking it for good.
bool QuizSeriesData::resultOpen(const QDateTime &now) const
{
    const std::optional<QDateTime> ist = resultTimeIst();
    if (!ist) return true;
    // India is 5 h 30 min ahead of UTC: 5 * 3600 + 30 * 60 = 19800. An opening written as 10:00 is
    // therefore reached at 04:30 UTC.
    constexpr qint64 indiaOffsetSeconds = 19800;
    return ist->addSecs(-indiaOffsetSeconds) <= now.toUTC();
}

GetQuizListResponse GetQuizListResponse::fromJson(const QJsonObject &json)
{
    GetQuizListResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    response.msg = text(json, QStringLiteral("message"));
    response.data = listOf<QuizSeriesData>(json, "data");
    return response;
}

// Reads what it can: if "days" is no list the map stays empty, and the streak is still read.
DailyQuizCalendar DailyQuizCalendar::fromJson(const QJsonObject &data)
{
    DailyQuizCalendar calendar;
    const QJsonValue days = data.value(QStringLiteral("days"));
    if (days.isArray()) {
        for (const QJsonValue &item : days.toArray()) {
            if (!item.isObject()) continue;
            const QJsonObject day = item.toObject();
            const QJsonValue date = day.value(QStringLiteral("date"));
            // An absent date becomes an empty text, which isoFields turns down, so the entry is
            // skipped by the same test as a malformed date.
            const std::optional<QDateTime> at = daily_quiz::isoFields(json::isAbsent(date) ? QString() : json::textForm(date));
            if (!at) continue;
            // The map holds one entry per date, so a later entry for the same date replaces the
            // earlier one. Unreadable counts become 0 but the day itself stays.
            calendar.days.insert(at->date(), Day{json::roundedInteger(day.value(QStringLiteral("done"))).value_or(0),
                                                 json::roundedInteger(day.value(QStringLiteral("total"))).value_or(0)});
        }
    }
    calendar.streak = json::roundedInteger(data.value(QStringLiteral("streak"))).value_or(0);
    return calendar;
}
