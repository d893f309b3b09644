/*
 * Holds the rules that turn an attempt's answers into what the solution screens show, without
 * touching a screen. mergeAnswers comes first: it numbers the questions and writes icons, verdict
 * flags and the student's answer into the shared records. The verdict texts, palette counts and
 * filters then read those fields, so before a merge they describe unanswered questions. The
 * remaining functions format times and percentages and compare answers as text or numbers, with
 * fixed results for absent or unreadable input.
 */
#include "view_model/test_solution_review.h"

#include "utils/images/my_images.h"
#include "utils/json/json_reader.h"

#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace test_solution_review {

QString iconForSelection(const QString &selection)
{
    if (selection == QLatin1String("is_answered")) return QString::fromLatin1(MyImages::iconAnswered);
    if (selection == QLatin1String("is_marked_and_answered")) return QString::fromLatin1(MyImages::iconMarkedAnswered);
    if (selection == QLatin1String("is_marked")) return QString::fromLatin1(MyImages::iconMarked);
    if (selection == QLatin1String("is_visited")) return QString::fromLatin1(MyImages::iconNotAnswered);
    // An empty or unknown selection, "0" included, falls through to the not-visited icon.
    return QString::fromLatin1(MyImages::iconNotVisited);
}

bool isRecordedSelection(const QString &selection)
{
    return !selection.isEmpty() && selection != QLatin1String("0");
}

QSet<QString> idSet(const QString &joined)
{
    QSet<QString> ids;
    // Splitting an empty text would yield one empty id, and a question without an id would then
    // count as a member.
    if (joined.isEmpty()) return ids;
    for (const QString &id : joined.split(QLatin1Char(','))) ids.insert(id);
    return ids;
}

// Verdict flags are set to true here and never cleared, so the records passed in must not carry
// those of another attempt. The screen meets this by loading each attempt into a clone of a list
// cached before any merge.
MergeResult mergeAnswers(const SectionList &questions, const GetTestUserSolutionListResponse &answers, Layout layout)
{
    MergeResult result;
    const QSet<QString> correct = idSet(answers.correctIdsText);
    const QSet<QString> incorrect = idSet(answers.incorrectIdsText);
    const QSet<QString> partial = idSet(answers.partialIdsText);
    const QString notVisited = QString::fromLatin1(MyImages::iconNotVisited);
    for (qsizetype s = 0; s < questions.size(); ++s) {
        const QList<QuestionPtr> &list = questions.at(s)->questionList;
        // The section's rows by question id, in the answer's order: looking
        // each question's rows up in the whole section would cost the
        // product of the two counts, seconds for a long paper.
        QHash<QString, QVarLengthArray<qsizetype, 1>> rowsOf;
        // Null when the answer has fewer sections than the paper. The questions of such a section
        // still get their number and the not-visited icon below.
        const QList<AllUserSolution> *rows = s < answers.dataList.size() ? &answers.dataList.at(s).userSolutions : nullptr;
        if (rows) {
            rowsOf.reserve(rows->size());
            for (qsizetype r = 0; r < rows->size(); ++r) rowsOf[rows->at(r).qId].append(r);
        }
        for (qsizetype j = 0; j < list.size(); ++j) {
            AllQuestionMongo &q = *list.at(j);
            // Numbers start at 1 in each section and follow the complete list. The filters sort by
            // this number, so it must be set before a list is filtered.
            q.questionIndex = j + 1;
            q.questionIcon = notVisited;
            if (q.answerType.value_or(QString()) == QLatin1String("multi_select")) result.hasMultiSelect = true;
            if (!rows) continue;
            const auto found = rowsOf.constFind(q.id);
            if (found == rowsOf.cend()) continue;
            // Several rows for one question are applied in turn, so the icon and the answer of a
            // later row replace those of an earlier one.
            for (const qsizetype r : *found) {
                const AllUserSolution &row = rows->at(r);
                q.keyboardText = row.answer;
                // The record keeps the row's text of "is_skip" as a flag.
                q.isSkip = row.isSkip == QLatin1String("1");
                // A skipped row's icon is provisional: the verdict and selection rules below may
                // still replace it.
                if (row.isSkip == QLatin1String("1")) q.questionIcon = notVisited;
                const bool recorded = isRecordedSelection(row.questionSelection);
                if (correct.contains(q.id)) {
                    q.questionIcon = recorded ? iconForSelection(row.questionSelection)
                                              : QString::fromLatin1(MyImages::iconAnswered);
                    q.isCorrect = true;
                    q.answeredIndex = row.answer;
                }
                // This is no else branch: an id listed in both sets gets both flags, takes its
                // icon here, and is still reported as "Correct" by solutionType, which tests that
                // flag first.
                if (incorrect.contains(q.id)) {
                    q.questionIcon = recorded ? iconForSelection(row.questionSelection)
                                              : QString::fromLatin1(MyImages::iconNotAnswered);
                    q.isInCorrect = true;
                    q.answeredIndex = row.answer;
                }
                const auto markPartial = [&] {
                    if (!partial.contains(q.id)) return;
                    q.isPartialCorrect = true;
                    q.questionIcon = QString::fromLatin1(MyImages::iconAnswered);
                    q.answeredIndex = row.answer;
                };
                const auto selectionOfUnanswered = [&] {
                    if (row.answer.isEmpty() && !row.questionSelection.isEmpty())
                        q.questionIcon = iconForSelection(row.questionSelection);
                };
                // The last rule to run decides the icon. For a partial question with an empty
                // answer and the selection "is_marked", the classic layout ends on the marked icon
                // and the exam layout on the answered one.
                if (layout == Layout::classic) {
                    markPartial();
                    selectionOfUnanswered();
                } else {
                    selectionOfUnanswered();
                    markPartial();
                }
            }
        }
    }
    return result;
}

std::optional<QString> avgTimeLabel(std::optional<double> avgTime)
{
    // Written as a negated comparison so that NaN is turned away too; infinity is caught by the
    // finite test.
    if (!avgTime || !(*avgTime > 0) || !std::isfinite(*avgTime)) return std::nullopt;
    const double whole = std::floor(*avgTime);
    // A time no 64-bit count of minutes holds is no time.
    const std::optional<qint64> minutes = json::truncatedInteger(whole);
    // Half the range leaves room for the carried minute added below.
    if (!minutes || *minutes > std::numeric_limits<qint64>::max() / 2) return std::nullopt;
    qint64 m = *minutes;
    // Rounding matters because 2.3 minus 2 is slightly under 0.3 in a double: cut off, it would
    // give 29 instead of 30. The two decimals can reach 99 or round to 100, so 1.75 is first 1
    // minute and 75 seconds and then "02:15".
    qint64 s = qint64(std::llround((*avgTime - whole) * 100.0));
    if (s >= 60) {
        m += s / 60;
        s %= 60;
    }
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

QString averagePercentageFor(std::optional<double> avg, const AllQuestionMongo &question)
{
    if (!avg || !std::isfinite(*avg)) return QStringLiteral("-");
    // An average of 0 would contradict the student's own correct answer, so no figure is given.
    if (!(*avg > 0) && question.isCorrect) return QStringLiteral("-");
    // The inner clamp keeps a huge value within what llround can return; the outer one bounds the
    // result, so 66.6 gives 67 and 140 gives 100.
    const qint64 rounded = std::clamp<qint64>(qint64(std::llround(std::clamp(*avg, -1e6, 1e6))), 0, 100);
    return QString::number(rounded);
}

QString userTime(const GetTestUserSolutionListResponse *answers, int sectionIndex, const AllQuestionMongo &question)
{
    const QString zero = QStringLiteral("00:00");
    if (!answers || sectionIndex < 0 || sectionIndex >= answers->dataList.size()) return zero;
    const QList<AllUserSolution> &rows = answers->dataList.at(sectionIndex).userSolutions;
    if (rows.isEmpty()) return zero;
    // A question without an id is looked up under "0".
    const QString id = question.id.isEmpty() ? QStringLiteral("0") : question.id;
    qint64 t = 0;
    for (const AllUserSolution &row : rows) {
        // The first matching row decides, and a time of zero or less reads as "00:00".
        if (row.qId == id) {
            t = row.time;
            break;
        }
    }
    if (t <= 0) return zero;
    const qint64 minutes = (t / 60) % 60;
    const qint64 seconds = t % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString solutionType(const AllQuestionMongo &q)
{
    // The order settles questions with several flags. solutionTypeColor tests them in the same
    // order and must keep doing so, or text and colour would disagree.
    if (q.isCorrect) return QStringLiteral("Correct");
    if (q.isInCorrect) return QStringLiteral("Incorrect");
    if (q.isPartialCorrect) return QStringLiteral("Partial");
    return QStringLiteral("Skipped");
}

QString solutionTypeColor(const AllQuestionMongo &q)
{
    if (q.isCorrect) return QStringLiteral("#4CAF50");
    if (q.isInCorrect) return QStringLiteral("#F44336");
    if (q.isPartialCorrect) return QStringLiteral("#FFEB3B");
    return QStringLiteral("#607D8B");
}

int answerType(const AllQuestionMongo &q)
{
    const QString type = q.answerType.value_or(QString());
    // A question without a type is treated as single choice.
    if (type.isEmpty() || type == QLatin1String("optional")) return 1;
    if (type == QLatin1String("numerical")) return 2;
    return 3;
}

QString answerText(const QString &html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    // Tags go before the trim and "&nbsp;" becomes a plain space, so "<p>&nbsp;1.5</p>" ends as
    // "1.5". A "<" with no ">" after it is left in the text.
    text.remove(tags);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text.trimmed();
}

QList<int> optionNumbers(const QString &answer)
{
    QList<int> numbers;
    for (const QString &part : answerText(answer).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool whole = false;
        const int n = part.trimmed().toInt(&whole);
        // Keeps the written order and drops repeats, text and numbers outside 1 to 9: "3,
        // 1,3,12,x" gives 3 and 1.
        if (whole && n >= 1 && n <= 9 && !numbers.contains(n)) numbers.append(n);
    }
    return numbers;
}

namespace {

// A plain decimal in one spelling ("-007.50" is "-7.5", "-0" is "0"), or
// empty when the text is no plain decimal. Compared as text, a value keeps
// every digit, where a double would take two large neighbours for one.
QString plainDecimal(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = decimal.match(text);
    // The pattern makes both digit groups optional, so it also matches "", "+" and "."; the length
    // test rejects those while "5." and ".5" stay numbers.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return {};
    QString whole = m.captured(2), fraction = m.captured(3);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    QString value = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    // Zero never takes a sign, so "-0.0" and "0" get the same spelling.
    if (m.captured(1) == QLatin1String("-") && value != QLatin1String("0")) value.prepend(QLatin1Char('-'));
    return value;
}

} // namespace

bool sameValue(const QString &typed, const QString &key)
{
    const QString a = answerText(typed), b = answerText(key);
    // An empty side equals nothing, so a question without a key is never reported as answered
    // correctly.
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString x = plainDecimal(a), y = plainDecimal(b);
    if (!x.isEmpty() && !y.isEmpty()) return x == y;
    // A key written with an exponent ("1e3") is still a number.
    bool aNumber = false, bNumber = false;
    const double u = a.toDouble(&aNumber), v = b.toDouble(&bNumber);
    // Reached when at least one side is no plain decimal: "1e3" and "1000" both become 1000 and
    // match. Anything else is compared as words, ignoring case.
    if (aNumber && bNumber) return u == v;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int questionType(const AllQuestionMongo &q)
{
    return q.comprehensiveEn.isEmpty() ? 2 : 1;
}

PaletteCounts paletteCounts(const GetTestSeriesSectionListMongo &section)
{
    PaletteCounts c;
    // An absent icon matches nothing, so its question ends in the not-visited count.
    const auto is = [](const std::optional<QString> &icon, const char *a, const char *b) {
        return icon && (*icon == QLatin1String(a) || *icon == QLatin1String(b));
    };
    for (const QuestionPtr &q : section.questionList) {
        // Each question adds to exactly one of the five icon counters, so these sum to the length
        // of the list. The verdict counters below are independent of them.
        if (is(q->questionIcon, MyImages::iconAnswered, MyImages::iconAnsweredEntrance)) ++c.answered;
        else if (is(q->questionIcon, MyImages::iconMarkedAnsweredEntrance, MyImages::iconMarkedAnswered)) ++c.markedAnswered;
        else if (is(q->questionIcon, MyImages::iconMarkedEntrance, MyImages::iconMarked)) ++c.marked;
        else if (is(q->questionIcon, MyImages::iconNotAnsweredEntrance, MyImages::iconNotAnswered)) ++c.notAnswered;
        else ++c.notVisited;
        if (q->isCorrect) ++c.correct;
        if (q->isInCorrect) ++c.incorrect;
        if (q->isPartialCorrect) ++c.partial;
    }
    return c;
}

QString totalAnswered(const GetTestUserSolutionListResponse *answers)
{
    if (!answers) return QStringLiteral("0");
    qint64 sum = 0;
    for (const DataSolution &s : answers->dataList) sum += s.attempted;
    // The service's own sums win when they are above zero; otherwise distinct question ids with a
    // real answer are counted, so a repeated row adds nothing.
    if (sum > 0) return QString::number(sum);
    QSet<QString> ids;
    for (const DataSolution &s : answers->dataList)
        for (const AllUserSolution &row : s.userSolutions)
            if (!row.answer.isEmpty() && row.answer != QLatin1String("0")) ids.insert(row.qId);
    return QString::number(ids.size());
}

QList<QuestionPtr> filtered(const QList<QuestionPtr> &complete, const std::array<bool, 3> &flags)
{
    // Joined matches come group by group, and this restores the paper's order: numbers 2 and 5
    // followed by 1 and 3 become 1, 2, 3, 5.
    const auto byIndex = [](QList<QuestionPtr> &list) {
        std::stable_sort(list.begin(), list.end(),
                         [](const QuestionPtr &a, const QuestionPtr &b) { return a->questionIndex < b->questionIndex; });
    };
    const auto matching = [&](auto rule) {
        QList<QuestionPtr> out;
        for (const QuestionPtr &q : complete)
            if (rule(*q)) out.append(q);
        return out;
    };
    const auto notAnswered = [](const AllQuestionMongo &q) { return q.answeredIndex == QLatin1String("0"); };
    const auto isCorrect = [](const AllQuestionMongo &q) { return q.isCorrect; };
    const auto isIncorrect = [](const AllQuestionMongo &q) { return q.isInCorrect; };
    QList<QuestionPtr> list;
    if (flags[0]) {
        list = matching(notAnswered);
        if (flags[1]) {
            list += matching(isCorrect);
            byIndex(list);
        }
        if (flags[2]) {
            list += matching(isIncorrect);
            byIndex(list);
        }
    } else if (flags[1]) {
        list = matching(isCorrect);
        if (flags[2]) {
            list += matching(isIncorrect);
            byIndex(list);
        }
    } else if (flags[2]) {
        list = matching(isIncorrect);
    } else {
        // With no flag set the complete list is returned. The result shares its records in every
        // case, so a change made through a filtered list shows in the complete one.
        list = complete;
    }
    return list;
}

QString partLetter(int position)
{
    // Position 0 is "A", 25 is "Z" and 26 gives "27".
    if (position >= 0 && position < 26) return QString(QChar(u'A' + position));
    return QString::number(position + 1);
}

QString sectionLabel(const QString &name, int position)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Part ") + partLetter(position) : trimmed;
}

} // namespace test_solution_review
