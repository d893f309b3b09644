/*
 * Reads the JSON of the current-affairs endpoints into plain value records and answers small
 * questions about them, such as which PDF suits a language or how many quizzes are left. Each
 * record's fromJson applies the shared readers key by key, and nested records are read through the
 * object, requiredObject and rowsOf templates. A key that breaks a strict rule throws out of the
 * record and of the records around it, until ca_read::readRow catches it and drops that one list
 * row. Outside a list the exception reaches the caller. The with... methods return changed copies
 * and leave the original as it was.
 */
#include "model/current_affairs/current_affairs_models.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <algorithm>

QDate caToday(const QDateTime &nowUtc)
{
    // 19800 seconds: 19:00 UTC on 31 March becomes 00:30 on 1 April, so the date is already the
    // next day.
    constexpr qint64 indiaOffsetSeconds = 5 * 3600 + 30 * 60;
    // Calendar fields of the shifted instant read in UTC: the machine's own
    // zone must not move the day.
    return nowUtc.toUTC().addSecs(indiaOffsetSeconds).date();
}

// The padding keeps the fields at fixed places, which caMonthParam relies on: 7 March 2025 gives
// "2025-03-07", whose first seven characters are "2025-03". An invalid date gives "0000-00-00".
QString caDateParam(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString caMonthParam(QDate date) { return caDateParam(date).left(7); }

namespace {

QString text(const QJsonObject &o, const QString &key) { return json::text(o, key); }

// Blank text and values of another type both count as none and do not fail the record. Text that
// passes is returned untrimmed.
std::optional<QString> optionalText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return v.toString();
}

// For keys a record cannot do without: absent, null, blank and unreadable values all throw.
// Accepts a plain date or a date with a time.
QDate strictDate(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should be a date").arg(key));
    const QString raw = v.toString().trimmed();
    QDate date = QDate::fromString(raw, Qt::ISODate);
    if (!date.isValid()) {
        QDateTime moment = QDateTime::fromString(raw, Qt::ISODateWithMs);
        if (!moment.isValid()) moment = QDateTime::fromString(raw, Qt::ISODate);
        // The day as written, with no change of zone: "2025-03-07T23:30:00Z" stays 7 March
        // although it is already 8 March in India. An invalid moment gives an invalid date, which
        // the next check rejects.
        date = moment.date();
    }
    if (!date.isValid()) throw json::JsonTypeError(QStringLiteral("'%1' is not a date: %2").arg(key, raw));
    return date;
}

// "2025-03" as 1 March 2025; anything else none.
std::optional<QDate> monthOf(const QString &raw)
{
    // The added day completes an ISO date, so QDate checks the month: "2025-13" gives none.
    const QDate date = QDate::fromString(raw.trimmed() + QStringLiteral("-01"), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// None for anything but an object. An object that is there must still read: what T::fromJson
// throws passes on and fails the parent, as when a video row's "pdf" has a number for "languages".
template <typename T>
std::optional<T> object(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isObject()) return std::nullopt;
    return T::fromJson(v.toObject());
}

// As object(), but a missing or wrongly typed value throws, so the record around it cannot exist
// without this part.
template <typename T>
T requiredObject(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should be an object").arg(key));
    return T::fromJson(v.toObject());
}

// An object, or an empty one for absent and null; any other kind fails.
QJsonObject objectOrAbsent(const QJsonObject &o, const QString &key) { return json::optObject(o, key).value_or(QJsonObject()); }

// T is named outright because rows() cannot deduce it from a lambda.
template <typename T>
QList<T> rowsOf(const QJsonObject &o, const QString &key)
{
    return ca_read::rows<T>(o, key, [](const QJsonObject &row) { return T::fromJson(row); });
}

} // namespace

// Absent and unreadable numbers become 0; use optInteger where the caller must tell "not given"
// from zero.
qint64 ca_read::integer(const QJsonObject &o, const QString &key) { return json::lenientInt(o.value(key)).value_or(0); }

std::optional<qint64> ca_read::optInteger(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // Kinds other than number and text are none before lenientInt sees them.
    if (!v.isDouble() && !v.isString()) return std::nullopt;
    return json::lenientInt(v);
}

// Only a JSON true counts; 1 and "true" read as false.
bool ca_read::flag(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isBool() && v.toBool();
}

QJsonValue ca_read::listValue(const QJsonObject &o, const QString &key) { return o.value(key); }

// Tells whether the row was read. In rows() the record is built in full before it is appended, so
// a row that throws leaves nothing behind in the list.
bool ca_read::readRow(const QJsonValue &value, const std::function<void(const QJsonObject &)> &read)
{
    if (!value.isObject()) return false;
    try {
        read(value.toObject());
        return true;
    } catch (const std::exception &) {
        // One unreadable row never costs the rest of the list.
        return false;
    }
}

CaExam CaExam::fromJson(const QJsonObject &o)
{
    // Filled by position, here and in the other braced returns: the values must follow the order
    // of the struct's fields, and two swapped texts would still compile.
    return {text(o, QStringLiteral("id")), text(o, QStringLiteral("name")), optionalText(o, QStringLiteral("logo"))};
}

CaAudio CaAudio::fromJson(const QJsonObject &o)
{
    return {text(o, QStringLiteral("url")), ca_read::optInteger(o, QStringLiteral("durationSec"))};
}

std::optional<CaAudio> CaAudio::orNull(const QJsonValue &value)
{
    if (!value.isObject()) return std::nullopt;
    // The address is checked before fromJson runs, so a clip without a usable one is none and does
    // not fail the story or day that holds it.
    const QJsonValue url = value.toObject().value(QStringLiteral("url"));
    if (!url.isString() || url.toString().trimmed().isEmpty()) return std::nullopt;
    return fromJson(value.toObject());
}

CaVideo CaVideo::fromJson(const QJsonObject &o)
{
    CaVideo v;
    v.url = text(o, QStringLiteral("url"));
    v.classId = optionalText(o, QStringLiteral("classId"));
    v.courseId = optionalText(o, QStringLiteral("courseId"));
    v.thumbnailUrl = optionalText(o, QStringLiteral("thumbnailUrl"));
    v.durationSec = ca_read::optInteger(o, QStringLiteral("durationSec"));
    v.views = ca_read::integer(o, QStringLiteral("views"));
    v.teacherName = optionalText(o, QStringLiteral("teacherName"));
    return v;
}

CaVideo CaVideo::withViews(qint64 count) const
{
    CaVideo copy = *this;
    copy.views = count;
    return copy;
}

CaPdf CaPdf::fromJson(const QJsonObject &o)
{
    CaPdf p;
    p.id = text(o, QStringLiteral("id"));
    p.url = text(o, QStringLiteral("url"));
    p.pages = ca_read::integer(o, QStringLiteral("pages"));
    // Entries that are not text are skipped, and an absent list leaves the languages empty, but
    // any other kind of value fails the PDF.
    const QJsonValue languages = o.value(QStringLiteral("languages"));
    if (languages.isArray()) {
        for (const QJsonValue &l : languages.toArray())
            if (l.isString()) p.languages.append(l.toString());
    } else if (!json::isAbsent(languages)) {
        throw json::JsonTypeError(QStringLiteral("'languages' should be a list"));
    }
    return p;
}

CaQuizResult CaQuizResult::fromJson(const QJsonObject &o)
{
    (void)text(o, QStringLiteral("submittedAt"));
    return {ca_read::integer(o, QStringLiteral("score")), ca_read::integer(o, QStringLiteral("total"))};
}

CaQuiz CaQuiz::fromJson(const QJsonObject &o)
{
    CaQuiz q;
    q.seriesId = text(o, QStringLiteral("seriesId"));
    q.questionCount = ca_read::integer(o, QStringLiteral("questionCount"));
    q.isAttempted = ca_read::flag(o, QStringLiteral("isAttempted"));
    q.result = object<CaQuizResult>(o, QStringLiteral("result"));
    return q;
}

std::optional<QString> CaStory::pick(const std::optional<QString> &en, const std::optional<QString> &hi, bool hindi)
{
    // Blank texts were already read as none by optionalText, so a blank translation falls back to
    // the other language too. None only when both are missing.
    if (hindi) return hi ? hi : en;
    return en ? en : hi;
}

CaStory CaStory::fromJson(const QJsonObject &o)
{
    CaStory s;
    s.id = text(o, QStringLiteral("id"));
    s.category = text(o, QStringLiteral("category"));
    s.imageUrl = optionalText(o, QStringLiteral("imageUrl"));
    s.imageCredit = optionalText(o, QStringLiteral("imageCredit"));
    s.titleEn = optionalText(o, QStringLiteral("titleEn"));
    s.titleHi = optionalText(o, QStringLiteral("titleHi"));
    s.summaryEn = optionalText(o, QStringLiteral("summaryEn"));
    s.summaryHi = optionalText(o, QStringLiteral("summaryHi"));
    s.bodyEn = optionalText(o, QStringLiteral("bodyEn"));
    s.bodyHi = optionalText(o, QStringLiteral("bodyHi"));
    s.factEn = optionalText(o, QStringLiteral("factEn"));
    s.factHi = optionalText(o, QStringLiteral("factHi"));
    s.audio = CaAudio::orNull(o.value(QStringLiteral("audio")));
    s.audioHi = CaAudio::orNull(o.value(QStringLiteral("audioHi")));
    // An unreadable exam is dropped here and the story stays.
    s.exams = rowsOf<CaExam>(o, QStringLiteral("exams"));
    s.saved = ca_read::flag(o, QStringLiteral("saved"));
    return s;
}

CaDay CaDay::fromJson(const QJsonObject &o)
{
    CaDay d;
    // Without a readable date the whole day fails, while a bad PDF or story further down costs
    // only its own row.
    d.date = strictDate(o, QStringLiteral("date"));
    d.video = object<CaVideo>(o, QStringLiteral("video"));
    d.pdfs = rowsOf<CaPdf>(o, QStringLiteral("pdfs"));
    // Any object goes to CaAudio::fromJson here, while "audioHi" must first have a non-blank
    // address.
    d.audio = object<CaAudio>(o, QStringLiteral("audio"));
    d.audioHi = CaAudio::orNull(o.value(QStringLiteral("audioHi")));
    d.quiz = object<CaQuiz>(o, QStringLiteral("quiz"));
    d.stories = rowsOf<CaStory>(o, QStringLiteral("stories"));
    return d;
}

// Languages are matched by their exact English names, case included. With no match the first PDF
// is returned whatever its language, so a result does not prove the language.
std::optional<CaPdf> CaDay::pdfFor(bool hindi) const
{
    // first() below needs a list that is not empty.
    if (pdfs.isEmpty()) return std::nullopt;
    const QString wanted = hindi ? QStringLiteral("Hindi") : QStringLiteral("English");
    for (const CaPdf &pdf : pdfs)
        if (pdf.languages.contains(wanted)) return pdf;
    return pdfs.first();
}

// PDFs in [Hindi] and [English, Hindi] give Hindi, English.
QStringList CaDay::pdfLanguages() const
{
    QStringList out;
    for (const CaPdf &pdf : pdfs)
        for (const QString &l : pdf.languages)
            if (!out.contains(l)) out.append(l);
    return out;
}

CaDay CaDay::withStories(QList<CaStory> list) const
{
    CaDay copy = *this;
    copy.stories = std::move(list);
    return copy;
}

CaDay CaDay::withVideo(CaVideo v) const
{
    CaDay copy = *this;
    copy.video = std::move(v);
    return copy;
}

// A section that is absent or null is read as an empty object, so its counts become 0 and its
// flags false; a section of another kind fails the library.
CaLibrary CaLibrary::fromJson(const QJsonObject &o, int deviceYear)
{
    const bool hasMonthly = !json::isAbsent(o.value(QStringLiteral("monthly")));
    const QJsonObject monthly = objectOrAbsent(o, QStringLiteral("monthly"));
    const QJsonObject topics = objectOrAbsent(o, QStringLiteral("topics"));
    const QJsonObject videos = objectOrAbsent(o, QStringLiteral("videos"));
    const QJsonObject quizzes = objectOrAbsent(o, QStringLiteral("quizzes"));
    const QJsonObject bookmarks = objectOrAbsent(o, QStringLiteral("bookmarks"));
    CaLibrary l;
    l.videoCount = ca_read::integer(videos, QStringLiteral("count"));
    l.quizCount = ca_read::integer(quizzes, QStringLiteral("count"));
    if (hasMonthly) {
        const QJsonValue latest = monthly.value(QStringLiteral("latestMonth"));
        // A value that is not a month leaves latestMonth empty and does not fail the library.
        if (!json::isAbsent(latest)) l.latestMonth = monthOf(json::textForm(latest));
    }
    l.monthlyIsNew = ca_read::flag(monthly, QStringLiteral("isNew"));
    l.bookmarkCount = ca_read::integer(bookmarks, QStringLiteral("count"));
    l.topicYear = ca_read::optInteger(topics, QStringLiteral("year")).value_or(deviceYear);
    l.topicTotal = ca_read::integer(topics, QStringLiteral("total"));
    // These rows do not go through readRow: elements that are not objects are skipped, but an
    // exception from reading a row's keys fails the whole library.
    const QJsonValue items = topics.value(QStringLiteral("items"));
    if (items.isArray())
        for (const QJsonValue &item : items.toArray())
            if (item.isObject())
                l.topics.append({text(item.toObject(), QStringLiteral("category")),
                                 ca_read::integer(item.toObject(), QStringLiteral("count"))});
    return l;
}

CaLibrary CaLibrary::withBookmarkCount(qint64 count) const
{
    CaLibrary copy = *this;
    copy.bookmarkCount = count;
    return copy;
}

CaBookmark CaBookmark::fromJson(const QJsonObject &o)
{
    return {strictDate(o, QStringLiteral("date")), requiredObject<CaStory>(o, QStringLiteral("story"))};
}

CaCurrentWeek CaCurrentWeek::fromJson(const QJsonObject &o)
{
    return {ca_read::integer(o, QStringLiteral("week")), strictDate(o, QStringLiteral("from")),
            strictDate(o, QStringLiteral("to")), ca_read::integer(o, QStringLiteral("daysSoFar"))};
}

QString caPackKindName(CaPackKind kind)
{
    switch (kind) {
    case CaPackKind::weekly: return QStringLiteral("weekly");
    case CaPackKind::monthly: return QStringLiteral("monthly");
    case CaPackKind::compilation: return QStringLiteral("compilation");
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new kind is not handled above.
    return {};
}

CaPack CaPack::fromJson(const QJsonObject &o)
{
    (void)text(o, QStringLiteral("id"));
    CaPack p;
    p.week = ca_read::optInteger(o, QStringLiteral("week"));
    const QJsonValue month = o.value(QStringLiteral("month"));
    // Absent, blank and unreadable months all leave the pack without one; the range and the PDF
    // below are required.
    if (month.isString() && !month.toString().trimmed().isEmpty()) p.month = monthOf(month.toString());
    p.from = strictDate(o, QStringLiteral("from"));
    p.to = strictDate(o, QStringLiteral("to"));
    p.pdf = requiredObject<CaPdf>(o, QStringLiteral("pdf"));
    p.coverUrl = optionalText(o, QStringLiteral("coverUrl"));
    p.mcqCount = ca_read::optInteger(o, QStringLiteral("mcqCount"));
    p.isNew = ca_read::flag(o, QStringLiteral("isNew"));
    return p;
}

// Counts calendar months with both ends included and ignores the days: November 2024 to February
// 2025 is 12 + 2 - 11 + 1 = 4, and a range within one month is 1.
int CaPack::monthCount() const { return (to.year() - from.year()) * 12 + to.month() - from.month() + 1; }

CaQuizStats CaQuizStats::fromJson(const QJsonObject &o)
{
    return {ca_read::integer(o, QStringLiteral("count")), ca_read::integer(o, QStringLiteral("attempted")),
            ca_read::optInteger(o, QStringLiteral("averagePct")), ca_read::optInteger(o, QStringLiteral("questionsPerQuiz"))};
}

// Kept between 0 and count: 10 quizzes with 12 attempted give 0, not -2. The inner max keeps the
// upper bound from falling below 0, since std::clamp needs its bounds in order.
qint64 CaQuizStats::left() const { return std::clamp<qint64>(count - attempted, 0, std::max<qint64>(count, 0)); }

CaQuizRow CaQuizRow::fromJson(const QJsonObject &o)
{
    return {strictDate(o, QStringLiteral("date")), requiredObject<CaQuiz>(o, QStringLiteral("quiz"))};
}

// The video is required; the PDF and quiz may be missing, but one that is there and does not read
// fails the row.
CaVideoRow CaVideoRow::fromJson(const QJsonObject &o)
{
    return {strictDate(o, QStringLiteral("date")), requiredObject<CaVideo>(o, QStringLiteral("video")),
            object<CaPdf>(o, QStringLiteral("pdf")), object<CaQuiz>(o, QStringLiteral("quiz"))};
}

CaArchiveDay CaArchiveDay::fromJson(const QJsonObject &o) { return {strictDate(o, QStringLiteral("date"))}; }
