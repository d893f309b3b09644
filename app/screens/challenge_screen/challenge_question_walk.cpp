/*
 * Steps and swipes work out a target and hand it to jumpToQuestion, which checks permission and
 * range, calls leaving and arrived around the change and raises the revision. A derived class
 * supplies the counts and what happens past the end.
 */
#include "screens/challenge_screen/challenge_question_walk.h"

bool ChallengeQuestionWalk::atPaperEnd() const
{
    return hasQuestion() && m_question == questionsIn(m_section) - 1 && sectionWithQuestions(m_section + 1, 1) < 0;
}

int ChallengeQuestionWalk::sectionWithQuestions(int from, int step) const
{
    for (int s = from; s >= 0 && s < sectionCount(); s += step)
        if (questionsIn(s) > 0) return s;
    return -1;
}

void ChallengeQuestionWalk::jumpToQuestion(int section, int question)
{
    if (!canMove()) return;
    if (section < 0 || section >= sectionCount() || question < 0 || question >= questionsIn(section)) return;
    leaving();
    m_section = section;
    m_question = question;
    arrived();
    ++m_contentRevision;
    emit changed();
}

void ChallengeQuestionWalk::next()
{
    if (!canMove() || !hasQuestion()) return;
    // With counts 3, 0 and 2, a step from section 0, question 2 passes section 1 and lands on
    // section 2, question 0; from section 2, question 1 it calls pastTheEnd.
    if (atPaperEnd()) pastTheEnd();
    else if (m_question < questionsIn(m_section) - 1) jumpToQuestion(m_section, m_question + 1);
    else jumpToQuestion(sectionWithQuestions(m_section + 1, 1), 0);
}

void ChallengeQuestionWalk::previous()
{
    if (m_question > 0) jumpToQuestion(m_section, m_question - 1);
    else if (const int before = sectionWithQuestions(m_section - 1, -1); before >= 0)
        jumpToQuestion(before, questionsIn(before) - 1);
}

void ChallengeQuestionWalk::swipe(double velocity)
{
    // Speeds from -300 to 300 do nothing.
    if (velocity < -300) {
        if (!atPaperEnd()) next();
    } else if (velocity > 300) {
        previous();
    }
}

#include "moc_challenge_question_walk.cpp"
