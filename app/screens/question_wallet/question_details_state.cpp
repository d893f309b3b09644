/*
 * Works out each displayed text on demand from the held question and the language, so there is no
 * cache to renew: a change of either emits one signal and the view reads all texts again.
 * options() and correctIndex() both go through getOption(), which keeps the list and the marked
 * place in step.
 */
#include "screens/question_wallet/question_details_state.h"

#include "screens/question_wallet/question_details_html.h"
#include "screens/question_wallet/question_wallet_state.h"
#include "utils/format/formatting.h"

QuestionDetailsState::QuestionDetailsState(QObject *parent) : QObject(parent) {}

void QuestionDetailsState::setQuestion(const QVariant &value)
{
    // A value of another type is ignored and the question before it stays.
    if (!value.canConvert<SavedQuestionInfo>()) return;
    m_question = value.value<SavedQuestionInfo>();
    emit changed();
}

void QuestionDetailsState::setLanguage(const QString &code)
{
    // Any code other than "HI" means English.
    const QString language = code == QLatin1String("HI") ? code : QStringLiteral("EN");
    if (language == m_language) return;
    m_language = language;
    emit changed();
}

QString QuestionDetailsState::passage() const
{
    return question_details_html::comprehensiveHtml(english() ? m_question.comprehensiveEn : m_question.comprehensiveHi);
}

QString QuestionDetailsState::questionText() const
{
    return question_details_html::questionHtml(english() ? m_question.questionEn : m_question.questionHi);
}

QString QuestionDetailsState::getOption(int number) const
{
    // Options are numbered from 1 but stored from 0; this check keeps the index inside the five.
    if (number < 1 || number > 5) return {};
    const QString &raw = english() ? m_question.optionEn[number - 1] : m_question.optionHi[number - 1];
    // The editor leaves empty paragraphs in unused options: as on the card, they are no option.
    if (!QuestionWalletState::hasContent(raw)) return {};
    return question_details_html::optionHtml(raw);
}

QStringList QuestionDetailsState::options() const
{
    QStringList out;
    for (int i = 1; i <= 5; ++i)
        if (const QString option = getOption(i); !option.isEmpty()) out << option;
    return out;
}

int QuestionDetailsState::correctIndex() const
{
    // With text in options 1, 2 and 4 and answer 4, the place is 2, since the empty option 3 is
    // not counted. If the answer's own option is empty the result is -1.
    const int answer = m_question.answerNumber();
    int place = 0;
    for (int i = 1; i <= 5; ++i) {
        if (getOption(i).isEmpty()) continue;
        if (answer == i) return place;
        ++place;
    }
    return -1;
}

bool QuestionDetailsState::solutionShown() const
{
    const QString raw = english() ? m_question.solutionEn : m_question.solutionHi;
    // A solution that is only a picture has no text but is still shown.
    return !FormattingUtils::parseHtmlString(raw).trimmed().isEmpty() || raw.contains(QLatin1String("<img"));
}

QString QuestionDetailsState::solution() const
{
    return question_details_html::solutionHtml(english() ? m_question.solutionEn : m_question.solutionHi);
}

#include "moc_question_details_state.cpp"
