/*
 * Reads a test paper into sections and questions, builds the answer rows sent on pause and
 * submission, and reads saved pause records back. A paper response holds sections and each section
 * holds its questions through shared pointers, so flags set on a question during an attempt are
 * what the answer_rows functions later find. clone copies the questions as well, while
 * sharingQuestions copies just the section records; both mark their section list as fixed. Members
 * of the wrong kind throw json::JsonTypeError where the record would be useless or misleading
 * without them, and several others fall back to a default. The toString methods build their debug
 * text through one small Printer.
 */
#include "response/test_series/test_question_models.h"

#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace test_question_text {

// Text forms for debug lines: absent values print as "null", like the
// service's own logs.
QString of(const QString &value) { return value; }
// Without its own overload a bool would be ambiguous between the qint64 and double forms.
QString of(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString of(qint64 value) { return QString::number(value); }
QString of(double value)
{
    // Whole values print without fraction or exponent, so 4.0 gives "4". The bound lies just under
    // 2^53 (about 9.007e15), up to which a double holds each whole number exactly, and keeps the
    // cast within the range of qint64. Infinity equals its own trunc, hence the isfinite test
    // first.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(static_cast<qint64>(value));
    // 17 significant digits tell any two doubles apart, at the price of forms such as
    // 0.10000000000000001 for 0.1.
    return QString::number(value, 'g', 17);
}
// The overload for the held type has to be declared above this template: for bool, qint64 and
// double a later one would not be found.
template<typename T>
QString of(const std::optional<T> &value)
{
    return value ? of(*value) : QStringLiteral("null");
}
QString of(const QStringList &values) { return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']'); }
QString of(const QList<qint64> &values)
{
    QStringList texts;
    for (const qint64 value : values) texts << QString::number(value);
    return of(texts);
}
// For records held by value; T needs a toString() of its own.
template<typename T>
QString ofRecords(const QList<T> &values)
{
    QStringList texts;
    for (const T &value : values) texts << value.toString();
    return of(texts);
}
// For records held by pointer; a null pointer prints as "null" instead of being dereferenced.
template<typename T>
QString ofShared(const QList<std::shared_ptr<T>> &values)
{
    QStringList texts;
    for (const auto &value : values) texts << (value ? value->toString() : QStringLiteral("null"));
    return of(texts);
}

// "Label{a: 1, b: 2}".
class Printer {
public:
    explicit Printer(const QString &label) : m_text(label + QLatin1Char('{')) {}
    // The value goes through the of overloads, so its type must match one of them or convert to
    // just one. A plain int would be ambiguous between bool, qint64 and double.
    template<typename T>
    Printer &field(const char *name, const T &value)
    {
        // The separator is written before each field but the first, so done() can close the brace
        // without cutting off a trailing comma.
        if (!m_first) m_text += QStringLiteral(", ");
        m_first = false;
        m_text += QLatin1String(name) + QStringLiteral(": ") + of(value);
        return *this;
    }
    // Takes text that is already formatted, for nested records and lists that have no of overload.
    Printer &raw(const char *name, const QString &text)
    {
        if (!m_first) m_text += QStringLiteral(", ");
        m_first = false;
        m_text += QLatin1String(name) + QStringLiteral(": ") + text;
        return *this;
    }
    QString done() const { return m_text + QLatin1Char('}'); }

private:
    QString m_text;
    bool m_first = true;
};

} // namespace test_question_text

namespace test_question_reading {

QString requiredText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // Absent, null and numeric members throw alike, but an empty string passes: required here
    // means present as text, not filled in.
    if (!v.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should be text").arg(key));
    return v.toString();
}

// A list member whose elements must all be objects; absent or null is empty.
QJsonArray objectList(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return {};
    if (!v.isArray()) throw json::JsonTypeError(QStringLiteral("'%1' should be a list").arg(key));
    const QJsonArray array = v.toArray();
    // The whole list is checked before it is returned, so callers can use toObject() on each
    // element. Without the check, toObject() would turn a stray number into an empty object
    // without notice.
    for (const QJsonValue &element : array)
        if (!element.isObject()) throw json::JsonTypeError(QStringLiteral("'%1' should hold objects").arg(key));
    return array;
}

// The value's text form, or the fallback when absent or null.
QString textFormOr(const QJsonObject &o, const QString &key, const QString &fallback)
{
    const QJsonValue v = o.value(key);
    // The fallback covers absent and null alone; a member that is present keeps its own text form.
    return json::isAbsent(v) ? fallback : json::textForm(v);
}

} // namespace test_question_reading

namespace tqr = test_question_reading;
namespace tqt = test_question_text;

// --- Question ---------------------------------------------------------------

AllQuestionMongo AllQuestionMongo::fromJson(const QJsonObject &json)
{
    AllQuestionMongo q;
    // _id, sec_id and topic_id are read with requiredText. If one is missing, the exception passes
    // through the section and response readers, so the whole paper fails to load, not just this
    // question.
    q.id = tqr::requiredText(json, QStringLiteral("_id"));
    q.mainCategory = json::optText(json, QStringLiteral("mainCategory"));
    q.category = json::optText(json, QStringLiteral("category"));
    q.tags = json::optText(json, QStringLiteral("tags"));
    q.customerId = json::optInt(json, QStringLiteral("customer_id"));
    // Marks may come as a number or as text: 0.25 and "0.25" give the same value. Anything
    // unreadable gives none rather than an exception.
    q.marks = test_question_json::numFromJson(json.value(QStringLiteral("marks")));
    q.negativeMarks = test_question_json::numFromJson(json.value(QStringLiteral("negative_marks")));
    q.typingQuestion = json::optText(json, QStringLiteral("typing_question"));
    q.quesType = json::optText(json, QStringLiteral("quesType"));
    q.answerType = json::optText(json, QStringLiteral("answerType"));
    q.v = json::optInt(json, QStringLiteral("__v"));
    q.createdAt = json::optText(json, QStringLiteral("createdAt"));
    q.updatedAt = json::optText(json, QStringLiteral("updatedAt"));
    q.secId = tqr::requiredText(json, QStringLiteral("sec_id"));
    q.topicId = tqr::requiredText(json, QStringLiteral("topic_id"));
    q.comprehensiveEn = json::text(json, QStringLiteral("comprehensive_en"));
    q.comprehensiveHi = json::text(json, QStringLiteral("comprehensive_hi"));
    q.questionEn = json::text(json, QStringLiteral("question_en"));
    q.questionHi = json::text(json, QStringLiteral("question_hi"));
    q.answerEn = json::text(json, QStringLiteral("answer_en"));
    q.answerHi = json::text(json, QStringLiteral("answer_hi"));
    q.solutionEn = json::text(json, QStringLiteral("solution_en"));
    q.solutionHi = json::text(json, QStringLiteral("solution_hi"));
    // Named once: a paper reads them for each of its hundreds of questions.
    static const QString optionEnKeys[9] = {
        QStringLiteral("option_en_1"), QStringLiteral("option_en_2"), QStringLiteral("option_en_3"),
        QStringLiteral("option_en_4"), QStringLiteral("option_en_5"), QStringLiteral("option_en_6"),
        QStringLiteral("option_en_7"), QStringLiteral("option_en_8"), QStringLiteral("option_en_9")};
    static const QString optionHiKeys[9] = {
        QStringLiteral("option_hi_1"), QStringLiteral("option_hi_2"), QStringLiteral("option_hi_3"),
        QStringLiteral("option_hi_4"), QStringLiteral("option_hi_5"), QStringLiteral("option_hi_6"),
        QStringLiteral("option_hi_7"), QStringLiteral("option_hi_8"), QStringLiteral("option_hi_9")};
    // Slot i holds option i + 1, so option_en_1 lands in optionsEn[0]. Both arrays fill in step,
    // which lets one index name the same option in either language.
    for (int i = 0; i < 9; ++i) {
        q.optionsEn[i] = json::text(json, optionEnKeys[i]);
        q.optionsHi[i] = json::text(json, optionHiKeys[i]);
    }
    // The attempt members, such as isAnswered, isMarked, answeredIndex and questionTime, are not
    // read from the JSON and keep their defaults.
    return q;
}

std::shared_ptr<AllQuestionMongo> AllQuestionMongo::clone() const
{
    // A value copy duplicates every field, the re-attempt choices included.
    auto copy = std::make_shared<AllQuestionMongo>(*this);
    // Just these three flags are reset. isAnswered, isMarked, answeredIndex and questionTime carry
    // over, so the copy still shows the answers given in the attempt.
    copy->showReAttemptSolution = false;
    copy->isUserAnswered = false;
    copy->isPartialAnswered = false;
    return copy;
}

// A missing or empty type counts as single choice, like "optional". Any other text falls through
// to multiSelect, and the comparison is case-sensitive, so "Numerical" is multiSelect and not
// numerical.
AnswerKind AllQuestionMongo::answerKind() const
{
    if (!answerType || answerType->isEmpty() || *answerType == QLatin1String("optional"))
        return AnswerKind::singleChoice;
    if (*answerType == QLatin1String("numerical")) return AnswerKind::numerical;
    return AnswerKind::multiSelect;
}

// The number is the enumerator's own value, so renumbering AnswerKind changes what callers
// receive.
int isAnswerOptional(const AllQuestionMongo &question) { return static_cast<int>(question.answerKind()); }

// The answered and marked flags outrank isVisited, which is consulted when both are false. A
// question with isAnswered set but isVisited unset therefore still reports answered.
QuestionState AllQuestionMongo::state() const
{
    if (isAnswered && !isMarked) return QuestionState::answered;
    if (!isAnswered && isMarked) return QuestionState::marked;
    if (isAnswered && isMarked) return QuestionState::markedAndAnswered;
    return isVisited ? QuestionState::visited : QuestionState::notVisited;
}

// A numerical question takes its answer from the typed text; single choice and multi-select both
// take theirs from answeredIndex. Text left in the other member is ignored, so input code must
// write to the member that fits the kind.
QString AllQuestionMongo::answerText() const
{
    return answerKind() == AnswerKind::numerical ? keyboardText : answeredIndex;
}

// These names go out as question_selection in the answer rows, so they are part of the data format
// and not mere labels. They do not mirror the enumerators: notVisited is sent as
// "is_not_answered", while a question seen but left open is sent as "is_visited".
QString questionStateName(QuestionState state)
{
    switch (state) {
    case QuestionState::answered: return QStringLiteral("is_answered");
    case QuestionState::marked: return QStringLiteral("is_marked");
    case QuestionState::markedAndAnswered: return QStringLiteral("is_marked_and_answered");
    case QuestionState::visited: return QStringLiteral("is_visited");
    case QuestionState::notVisited: return QStringLiteral("is_not_answered");
    }
    // Reached just for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new state is not handled.
    return {};
}

QString AllQuestionMongo::toString() const
{
    // The printer is kept in a variable, not chained to the end, because the options are added in
    // loops between the fixed fields.
    tqt::Printer p(QStringLiteral("AllQuestionMongo"));
    p.field("id", id)
        .field("mainCategory", mainCategory)
        .field("category", category)
        .field("tags", tags)
        .field("customerId", customerId)
        .field("marks", marks)
        .field("negativeMarks", negativeMarks)
        .field("typingQuestion", typingQuestion)
        .field("quesType", quesType)
        .field("answerType", answerType)
        .field("v", v)
        .field("createdAt", createdAt)
        .field("updatedAt", updatedAt)
        .field("secId", secId)
        .field("topicId", topicId)
        .field("comprehensiveEn", comprehensiveEn)
        .field("comprehensiveHi", comprehensiveHi)
        .field("questionEn", questionEn)
        .field("questionHi", questionHi)
        .field("answerEn", answerEn)
        .field("answerHi", answerHi)
        .field("solutionEn", solutionEn)
        .field("solutionHi", solutionHi);
    static const char *const enNames[9] = {"option1En", "option2En", "option3En", "option4En", "option5En",
                                           "option6En", "option7En", "option8En", "option9En"};
    static const char *const hiNames[9] = {"option1Hi", "option2Hi", "option3Hi", "option4Hi", "option5Hi",
                                           "option6Hi", "option7Hi", "option8Hi", "option9Hi"};
    // The name tables run parallel to the option arrays: enNames[0], "option1En", prints
    // optionsEn[0]. The English options all come before the Hindi ones.
    for (int i = 0; i < 9; ++i) p.field(enNames[i], optionsEn[i]);
    for (int i = 0; i < 9; ++i) p.field(hiNames[i], optionsHi[i]);
    p.field("isAnswered", isAnswered)
        .field("isSaved", isSaved)
        .field("answeredIndex", answeredIndex)
        .field("isMarked", isMarked)
        .field("isVisited", isVisited)
        .field("questionTime", questionTime)
        .field("averagePercentage", averagePercentage)
        .field("averageTime", averageTime)
        .field("isUserAnswered", isUserAnswered)
        .field("isPartialAnswered", isPartialAnswered)
        .field("keyboardText", keyboardText)
        .field("questionIcon", questionIcon)
        .field("isSkip", isSkip)
        .field("isCorrect", isCorrect)
        .field("isInCorrect", isInCorrect)
        .field("isPartialCorrect", isPartialCorrect)
        .field("questionIndex", questionIndex)
        .field("reAttemptAnsweredIndex", reAttemptAnsweredIndex)
        .field("reAttemptMultiSelectedIndices", reAttemptMultiSelectedIndices)
        .field("showReAttemptSolution", showReAttemptSolution)
        .field("isAverageTimeLoading", isAverageTimeLoading);
    return p.done();
}

namespace test_question_json {

// Accepts a plain list of questions or an object that groups them. With {"a": [q1, q2], "b": q3}
// the result is q1, q2, q3. Keys sort as text, so a group "10" is read before a group "2". An
// absent or null value gives an empty list.
QList<QuestionPtr> allQuestionsFromJson(const QJsonValue &value)
{
    QList<QuestionPtr> questions;
    // All three branches add questions through this lambda, so each element gets the same kind
    // check and its own shared object. One bad element throws, and the questions read so far are
    // dropped with the local list.
    const auto addObject = [&questions](const QJsonValue &element) {
        if (!element.isObject())
            throw json::JsonTypeError(QStringLiteral("'all_questions' should hold question objects"));
        questions.append(std::make_shared<AllQuestionMongo>(AllQuestionMongo::fromJson(element.toObject())));
    };
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray()) addObject(element);
    } else if (value.isObject()) {
        // Qt keeps an object's members sorted by key: that is the order read.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // A member that is neither a list nor an object, such as a number or null beside the
            // groups, is skipped; a non-object inside a group's list throws.
            if (it.value().isArray()) {
                for (const QJsonValue &element : it.value().toArray()) addObject(element);
            } else if (it.value().isObject()) {
                addObject(it.value());
            }
        }
    } else if (!json::isAbsent(value)) {
        // Read as no questions, the section would vanish from the attempt unnoticed.
        throw json::JsonTypeError(QStringLiteral("'all_questions' should be a list"));
    }
    return questions;
}

std::optional<double> numFromJson(const QJsonValue &value)
{
    if (value.isDouble()) return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed)) return parsed;
    }
    return std::nullopt;
}

} // namespace test_question_json

// --- Section ----------------------------------------------------------------

GetTestSeriesSectionListMongo GetTestSeriesSectionListMongo::fromJson(const QJsonObject &json)
{
    GetTestSeriesSectionListMongo s;
    // Kept as text with "false" as the fallback, unlike the flags below, so code using it has to
    // compare strings.
    s.isGujrati = json::text(json, QStringLiteral("is_gujrati"), QStringLiteral("false"));
    s.isBengali = json::flag(json, QStringLiteral("is_bengali"));
    s.partialCorrect = json::flag(json, QStringLiteral("partial_correct"));
    s.isJeeMains = json::flag(json, QStringLiteral("is_jee_mains"));
    s.isBiLangual = json::flag(json, QStringLiteral("is_bi_langual"));
    // Answers are sent by section: a section without its id would send "".
    s.sectionId = json::requiredId(json, QStringLiteral("section_id"));
    s.sectionName = json::text(json, QStringLiteral("section_name"));
    s.skippable = json::flag(json, QStringLiteral("skippable"));
    s.seriesTime = json::integer(json, QStringLiteral("series_time"));
    s.sectionTime = json::integer(json, QStringLiteral("section_time"));
    s.seriesName = json::text(json, QStringLiteral("series_name"));
    // The raw value is passed on, not an array, because the questions may also come grouped in an
    // object.
    s.questionList = test_question_json::allQuestionsFromJson(json.value(QStringLiteral("all_questions")));
    return s;
}

std::shared_ptr<GetTestSeriesSectionListMongo> GetTestSeriesSectionListMongo::clone() const
{
    auto copy = std::make_shared<GetTestSeriesSectionListMongo>(*this);
    // The value copy above has taken over the pointers to the original questions. They must go
    // before the clones are appended, or the copy would hold each question twice, once shared and
    // once cloned.
    copy->questionList.clear();
    copy->questionList.reserve(questionList.size());
    // Each pointer is dereferenced here, so the list must hold no null questions.
    for (const QuestionPtr &question : questionList) copy->questionList.append(question->clone());
    return copy;
}

QString GetTestSeriesSectionListMongo::toString() const
{
    // The label is the service's historical name of the record.
    return tqt::Printer(QStringLiteral("GetTestSeriesQuestionListMongo"))
        .field("sectionId", sectionId)
        .field("sectionName", sectionName)
        .field("seriesTime", seriesTime)
        .field("seriesName", seriesName)
        .raw("questionList", tqt::ofShared(questionList))
        .field("isAttempted", isAttempted)
        .done();
}

void SectionList::append(SectionPtr section)
{
    // m_fixed guards which sections the list holds, not what a section contains. The check comes
    // before the move, so the list is unchanged when it throws.
    if (m_fixed) throw std::logic_error("the sections of a copied test cannot change");
    m_sections.append(std::move(section));
}

void SectionList::removeAt(qsizetype i)
{
    if (m_fixed) throw std::logic_error("the sections of a copied test cannot change");
    // i must be a valid index, as QList::removeAt requires.
    m_sections.removeAt(i);
}

// --- Response ---------------------------------------------------------------

GetTestSeriesQuestionListMongoResponse GetTestSeriesQuestionListMongoResponse::fromJson(const QJsonObject &json)
{
    GetTestSeriesQuestionListMongoResponse response;
    response.state = json::optInt(json, QStringLiteral("state"));
    response.msg = json::text(json, QStringLiteral("msg"));
    QList<SectionPtr> sections;
    // Absent or null data gives a paper without sections. An exception from one section ends the
    // whole read, so no partly filled response is returned.
    for (const QJsonValue &element : tqr::objectList(json, QStringLiteral("data")))
        sections.append(std::make_shared<GetTestSeriesSectionListMongo>(
            GetTestSeriesSectionListMongo::fromJson(element.toObject())));
    response.dataList = SectionList(std::move(sections));
    return response;
}

// A deep copy: sections and questions are both duplicated, so answering a question in the copy
// leaves this response as it was.
GetTestSeriesQuestionListMongoResponse GetTestSeriesQuestionListMongoResponse::clone() const
{
    LoggingManager::logDebug(QStringLiteral("Copying the question list of ") + QString::number(dataList.size())
                             + QStringLiteral(" sections"));
    GetTestSeriesQuestionListMongoResponse copy;
    copy.state = state;
    copy.msg = msg;
    QList<SectionPtr> sections;
    sections.reserve(dataList.size());
    for (const SectionPtr &section : dataList) sections.append(section->clone());
    // The true marks the list as fixed, which makes append and removeAt throw on the copy.
    // fromJson builds its list without it.
    copy.dataList = SectionList(std::move(sections), true);
    return copy;
}

// Copies one level less than clone: the section records are new but hold the same question
// pointers. An answer set through either response shows in both, while a section's own fields,
// such as isAttempted, can differ between them.
GetTestSeriesQuestionListMongoResponse GetTestSeriesQuestionListMongoResponse::sharingQuestions() const
{
    GetTestSeriesQuestionListMongoResponse copy;
    copy.state = state;
    copy.msg = msg;
    QList<SectionPtr> sections;
    sections.reserve(dataList.size());
    // Copying the section by value copies its list of pointers, not the questions behind them;
    // calling clone() here would break the sharing.
    for (const SectionPtr &section : dataList) sections.append(std::make_shared<GetTestSeriesSectionListMongo>(*section));
    copy.dataList = SectionList(std::move(sections), true);
    return copy;
}

QString GetTestSeriesQuestionListMongoResponse::toString() const
{
    return tqt::Printer(QStringLiteral("GetTestSeriesQuestionListMongoResponse"))
        .field("state", state)
        .field("msg", msg)
        .raw("dataList", tqt::ofShared(dataList.items()))
        .done();
}

// --- Section strip ----------------------------------------------------------

bool SectionData::isTenQuestionName(const QString &sectionName)
{
    // Blanks around the name are ignored, but the rest must match exactly, case included: "Physics
    // (Section B) " qualifies and "Physics (section B)" does not.
    const QString name = sectionName.trimmed();
    return name == QLatin1String("Physics (Section B)") || name == QLatin1String("Chemistry (Section B)")
        || name == QLatin1String("Mathematics (Section B)");
}

SectionData SectionData::fromSection(const GetTestSeriesSectionListMongo &section)
{
    // isSelected and questionCount are not derived from the section and keep their defaults until
    // the caller sets them.
    SectionData data;
    data.sectionId = section.sectionId;
    data.sectionName = section.sectionName;
    data.sectionTime = section.sectionTime;
    data.isTenQuestion = isTenQuestionName(section.sectionName);
    return data;
}

QString SectionData::toString() const
{
    return tqt::Printer(QStringLiteral("SectionData"))
        .field("sectionId", sectionId)
        .field("sectionName", sectionName)
        .field("sectionTime", sectionTime)
        .field("isSelected", isSelected)
        .field("isTenQuestion", isTenQuestion)
        .field("questionCount", questionCount)
        .done();
}

// --- Pause records ----------------------------------------------------------

AnswerData AnswerData::fromJson(const QJsonObject &json)
{
    AnswerData row;
    // The members differ in their fallback: identifying and descriptive texts become empty, while
    // sec_id, q_ans and topic_id become "0", the same q_ans that an unanswered pause row carries.
    row.qId = tqr::textFormOr(json, QStringLiteral("q_id"), QString());
    // Any value counts by its text: "45" and 45 are both 45 seconds.
    bool ok = false;
    const qint64 seconds = tqr::textFormOr(json, QStringLiteral("q_time"), QString()).toLongLong(&ok, 10);
    // No question of a test runs longer than a day; a bigger figure would
    // wrap the time sent once the question's clock goes on.
    constexpr qint64 kMaxQuestionSeconds = 24 * 60 * 60;
    // A time of "90000" is cut to 86400. Text that is no whole number, such as "12.5" or "", and a
    // figure beyond 64 bits leave ok false and count as 0.
    row.qTime = ok ? std::min(seconds, kMaxQuestionSeconds) : 0;
    row.secId = tqr::textFormOr(json, QStringLiteral("sec_id"), QStringLiteral("0"));
    row.qAns = tqr::textFormOr(json, QStringLiteral("q_ans"), QStringLiteral("0"));
    row.topicId = tqr::textFormOr(json, QStringLiteral("topic_id"), QStringLiteral("0"));
    row.uniqueId = tqr::textFormOr(json, QStringLiteral("unique_id"), QString());
    row.questionSelection = tqr::textFormOr(json, QStringLiteral("question_selection"), QString());
    row.answerType = tqr::textFormOr(json, QStringLiteral("answer_type"), QString());
    return row;
}

// Writes the same members in the same order as rowOf does for live questions, so a change to the
// row format has to be made in both places.
OrderedJsonObject AnswerData::toJson(bool withUniqueId) const
{
    OrderedJsonObject row;
    row.insert(QStringLiteral("q_id"), qId);
    row.insert(QStringLiteral("q_time"), qTime);
    row.insert(QStringLiteral("sec_id"), secId);
    row.insert(QStringLiteral("q_ans"), qAns);
    row.insert(QStringLiteral("topic_id"), topicId);
    // TestPauseResume::toJson asks for unique_id in the unanswered rows and leaves it out of the
    // answered ones, which matches the pause forms of rowOf.
    if (withUniqueId) row.insert(QStringLiteral("unique_id"), uniqueId);
    row.insert(QStringLiteral("question_selection"), questionSelection);
    // Reverses what fromJson did: a null answer_type was read as empty text and is written back as
    // null, not as "".
    row.insert(QStringLiteral("answer_type"), answerType.isEmpty() ? QJsonValue() : QJsonValue(answerType));
    return row;
}

QString AnswerData::toString() const
{
    return tqt::Printer(QStringLiteral("AnswerData"))
        .field("qId", qId)
        .field("qTime", qTime)
        .field("secId", secId)
        .field("qAns", qAns)
        .field("topicId", topicId)
        .field("uniqueId", uniqueId)
        .field("questionSelection", questionSelection)
        .field("answerType", answerType)
        .done();
}

TestPauseResume TestPauseResume::fromJson(const QJsonObject &json)
{
    TestPauseResume record;
    record.allSaveData = tqr::textFormOr(json, QStringLiteral("allsaveData"), QString());
    record.seriesId = tqr::textFormOr(json, QStringLiteral("seriesId"), QString());
    // Both totals are held as text whatever kind they arrive in, so 12 and "12" read the same;
    // toJson turns the question total back into a number.
    record.totalQuestions = tqr::textFormOr(json, QStringLiteral("totalQuestions"), QStringLiteral("0"));
    record.totalTime = tqr::textFormOr(json, QStringLiteral("totalTime"), QStringLiteral("0"));
    const QJsonValue sections = json.value(QStringLiteral("allSections"));
    if (!json::isAbsent(sections)) {
        if (!sections.isArray()) throw json::JsonTypeError(QStringLiteral("'allSections' should be a list"));
        for (const QJsonValue &name : sections.toArray()) {
            // Section names are checked strictly: a number in this list throws, while the members
            // read through textFormOr accept it by its text.
            if (!name.isString()) throw json::JsonTypeError(QStringLiteral("'allSections' should hold texts"));
            record.allSections << name.toString();
        }
    }
    for (const QJsonValue &row : tqr::objectList(json, QStringLiteral("allAnswerData")))
        record.allAnswerData << AnswerData::fromJson(row.toObject());
    for (const QJsonValue &row : tqr::objectList(json, QStringLiteral("allNotAnswerData")))
        record.allNotAnswerData << AnswerData::fromJson(row.toObject());
    return record;
}

// Produces the same five members, of the same kinds, as pauseTestData builds from a live attempt,
// so a saved record can be sent again. allSaveData and seriesId are held in the record but not
// written here.
OrderedJsonObject TestPauseResume::toJson() const
{
    OrderedJsonObject data;
    bool ok = false;
    const qint64 answered = totalQuestions.toLongLong(&ok, 10);
    // The count goes out as a number, while totalTime stays text. A total that is not a whole
    // number, such as "" or "3.5", is sent as 0.
    data.insert(QStringLiteral("totalQuestions"), ok ? answered : 0);
    data.insert(QStringLiteral("totalTime"), totalTime);
    data.insert(QStringLiteral("allSections"), QJsonArray::fromStringList(allSections));
    QList<OrderedJsonObject> answeredRows, otherRows;
    // The flag decides on unique_id: answered rows go without it, the others carry it.
    for (const AnswerData &row : allAnswerData) answeredRows << row.toJson(false);
    for (const AnswerData &row : allNotAnswerData) otherRows << row.toJson(true);
    data.insert(QStringLiteral("allAnswerData"), answeredRows);
    data.insert(QStringLiteral("allNotAnswerData"), otherRows);
    return data;
}

QString TestPauseResume::toString() const
{
    return tqt::Printer(QStringLiteral("TestPauseResume"))
        .field("allSaveData", allSaveData)
        .field("seriesId", seriesId)
        .field("totalQuestions", totalQuestions)
        .field("totalTime", totalTime)
        .field("allSections", allSections)
        .raw("allAnswerData", tqt::ofRecords(allAnswerData))
        .raw("allNotAnswerData", tqt::ofRecords(allNotAnswerData))
        .done();
}

ResumeData ResumeData::fromJson(const QJsonObject &json)
{
    ResumeData data;
    data.packageId = json::optText(json, QStringLiteral("package_id"));
    data.userId = json::text(json, QStringLiteral("user_id"));
    data.seriesId = json::optText(json, QStringLiteral("series_id"));
    data.createdAt = json::optText(json, QStringLiteral("createdAt"));
    data.status = json::optWholeInt(json, QStringLiteral("status"));
    data.updatedAt = json::optText(json, QStringLiteral("updatedAt"));
    data.id = json::optText(json, QStringLiteral("id"));
    // Without a test_data object testData stays empty, which differs from a pause record that
    // exists but holds no rows.
    if (const std::optional<QJsonObject> testData = json::optObject(json, QStringLiteral("test_data")))
        data.testData = TestPauseResume::fromJson(*testData);
    return data;
}

QString ResumeData::toString() const
{
    return tqt::Printer(QStringLiteral("ResumeData"))
        .field("packageId", packageId)
        .field("userId", userId)
        .field("seriesId", seriesId)
        .field("createdAt", createdAt)
        .field("status", status)
        .field("updatedAt", updatedAt)
        .field("id", id)
        .raw("testData", testData ? testData->toString() : QStringLiteral("null"))
        .done();
}

ResumeTestResponse ResumeTestResponse::fromJson(const QJsonObject &json)
{
    ResumeTestResponse response;
    // A reply that yields no state is read as 0 rather than rejected, unlike
    // SavedQuestionResponse, which throws when state is not a number.
    response.state = json::optWholeInt(json, QStringLiteral("state")).value_or(0);
    // The message is checked for its kind and not kept.
    const QJsonValue message = json::firstPresent(json, {QStringLiteral("msg"), QStringLiteral("message")});
    // Either key may carry the text; the error names 'msg' in both cases.
    if (!message.isUndefined() && !message.isString())
        throw json::JsonTypeError(QStringLiteral("'msg' should be text"));
    if (const std::optional<QJsonObject> data = json::optObject(json, QStringLiteral("data")))
        response.data = ResumeData::fromJson(*data);
    return response;
}

SavedQuestionResponse SavedQuestionResponse::fromJson(const QJsonObject &json)
{
    const QJsonValue state = json.value(QStringLiteral("state"));
    if (!state.isDouble()) throw json::JsonTypeError(QStringLiteral("'state' should be a number"));
    // The message is mandatory in this reply: an absent one is undefined, not a string, and
    // therefore throws.
    if (!json.value(QStringLiteral("message")).isString())
        throw json::JsonTypeError(QStringLiteral("'message' should be text"));
    SavedQuestionResponse response;
    response.state = json::integer(json, QStringLiteral("state"));
    return response;
}

// --- Rows -------------------------------------------------------------------

namespace answer_rows_detail {

// The forms differ in two members. An answered row has q_ans with the answer and no unique_id; an
// unanswered pause row has q_ans "0" and an empty unique_id; an unanswered submission row has
// neither.
enum class RowForm { answered, pauseUnanswered, submissionUnanswered };

// Builds the row for one question from its present state. The form is the caller's choice and is
// not checked against isAnswered, which bookmarked relies on.
OrderedJsonObject rowOf(const AllQuestionMongo &q, const GetTestSeriesSectionListMongo &section, RowForm form)
{
    OrderedJsonObject row;
    row.insert(QStringLiteral("q_id"), q.id);
    row.insert(QStringLiteral("q_time"), q.questionTime);
    // The section that holds the question, not the question's own sec_id.
    row.insert(QStringLiteral("sec_id"), section.sectionId);
    if (form == RowForm::answered) row.insert(QStringLiteral("q_ans"), q.answerText());
    if (form == RowForm::pauseUnanswered) row.insert(QStringLiteral("q_ans"), QStringLiteral("0"));
    row.insert(QStringLiteral("topic_id"), q.topicId);
    if (form == RowForm::pauseUnanswered) row.insert(QStringLiteral("unique_id"), QString());
    // Derived from the flags at the moment of the call, so a question both answered and marked
    // goes out as "is_marked_and_answered".
    row.insert(QStringLiteral("question_selection"), questionStateName(q.state()));
    // A missing type becomes null, while one that is present but empty is sent as "".
    row.insert(QStringLiteral("answer_type"), q.answerType ? QJsonValue(*q.answerType) : QJsonValue());
    return row;
}

// Walks the sections in order and each section's questions in order, so rows come out in paper
// order. keep receives each question of an attempted section and decides whether it gets a row.
template<typename Keep>
QList<OrderedJsonObject> rows(const SectionList &sections, RowForm form, Keep keep)
{
    QList<OrderedJsonObject> result;
    for (const SectionPtr &section : sections) {
        // A section not marked as attempted is left out entirely, even if questions in it carry
        // answers or bookmarks.
        if (!section->isAttempted) continue;
        for (const QuestionPtr &question : section->questionList)
            if (keep(*question)) result.append(rowOf(*question, *section, form));
    }
    return result;
}

} // namespace answer_rows_detail

namespace answer_rows {

using answer_rows_detail::RowForm;

QList<OrderedJsonObject> answered(const SectionList &sections)
{
    return answer_rows_detail::rows(sections, RowForm::answered, [](const AllQuestionMongo &q) { return q.isAnswered; });
}

// Takes exactly the questions that answered leaves out, so together the two lists cover each
// question of the attempted sections once.
QList<OrderedJsonObject> unansweredForPause(const SectionList &sections)
{
    return answer_rows_detail::rows(sections, RowForm::pauseUnanswered,
                                    [](const AllQuestionMongo &q) { return !q.isAnswered; });
}

// Selects the same questions as unansweredForPause, but its rows carry neither q_ans nor
// unique_id.
QList<OrderedJsonObject> unansweredForSubmission(const SectionList &sections)
{
    return answer_rows_detail::rows(sections, RowForm::submissionUnanswered,
                                    [](const AllQuestionMongo &q) { return !q.isAnswered; });
}

// Filters on isSaved whether or not the question was answered, yet uses the answered form. An
// unanswered bookmark therefore carries whatever answerText() holds at that time.
QList<OrderedJsonObject> bookmarked(const SectionList &sections)
{
    return answer_rows_detail::rows(sections, RowForm::answered, [](const AllQuestionMongo &q) { return q.isSaved; });
}

// Applies the same two tests as answered, so the count equals the number of rows that function
// returns. Changing the filter in one place alone would make totalQuestions disagree with
// allAnswerData.
qint64 answeredCount(const SectionList &sections)
{
    qint64 count = 0;
    for (const SectionPtr &section : sections) {
        if (!section->isAttempted) continue;
        for (const QuestionPtr &question : section->questionList)
            if (question->isAnswered) ++count;
    }
    return count;
}

// Picks the form from the question itself, giving the same row as the pause lists would.
// isAttempted is not consulted here, so the caller decides whether the section counts.
OrderedJsonObject pauseRow(const AllQuestionMongo &question, const GetTestSeriesSectionListMongo &section)
{
    return answer_rows_detail::rowOf(question, section, question.isAnswered ? RowForm::answered : RowForm::pauseUnanswered);
}

} // namespace answer_rows

// Takes a snapshot of the attempt in the layout that TestPauseResume::fromJson reads.
// totalQuestions is the number of answered questions, not the size of the paper, and totalTime is
// the time left: with 90 seconds remaining it is the text "90".
OrderedJsonObject pauseTestData(const SectionList &sections, qint64 remainingSeconds, const QStringList &sectionNames)
{
    OrderedJsonObject data;
    data.insert(QStringLiteral("totalQuestions"), answer_rows::answeredCount(sections));
    data.insert(QStringLiteral("totalTime"), QString::number(remainingSeconds));
    data.insert(QStringLiteral("allSections"), QJsonArray::fromStringList(sectionNames));
    data.insert(QStringLiteral("allAnswerData"), answer_rows::answered(sections));
    data.insert(QStringLiteral("allNotAnswerData"), answer_rows::unansweredForPause(sections));
    return data;
}

// --- Layouts ----------------------------------------------------------------

QString testPatternName(TestPattern pattern)
{
    switch (pattern) {
    case TestPattern::old: return QStringLiteral("old");
    case TestPattern::newPattern: return QStringLiteral("newPattern");
    case TestPattern::both: return QStringLiteral("both");
    }
    // Reached just for a value that is no enumerator; with no default above, a compiler can point
    // out a pattern added without a name.
    return {};
}

// Prefixes the bare name with the type, so TestPattern::both gives "TestPattern.both".
QString testPatternToString(TestPattern pattern) { return QStringLiteral("TestPattern.") + testPatternName(pattern); }
