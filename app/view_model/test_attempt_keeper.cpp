/*
 * Keeps a stored copy of a running test attempt up to date by handing over only what differs from
 * the previous call. Each `keep` compares the questions with the faces remembered from last time,
 * gathers the differing ones as rows, and passes them to `TestAttemptSnapshot::keep`. The copy
 * number that returns decides the next call: zero makes it a whole copy again.
 */
#include "view_model/test_attempt_keeper.h"

#include "utils/provider/test_attempt_snapshot.h"

#include <QSet>

TestAttemptKeeper::Face TestAttemptKeeper::faceOf(const AllQuestionMongo &question)
{
    return Face{question.questionTime, question.answeredIndex, question.keyboardText,
                question.isAnswered,   question.isMarked,      question.isVisited};
}

void TestAttemptKeeper::keep(const SectionList &sections, const Attempt &attempt)
{
    QList<bool> attempted;
    attempted.reserve(sections.size());
    for (const SectionPtr &section : sections) attempted << section->isAttempted;
    // A different key, token, section names or section count means the remembered faces describe
    // something else, so nothing of them can be reused.
    const bool whole = m_copy == 0 || attempt.memoKey != m_memoKey || attempt.attemptToken != m_attemptToken
                       || attempt.sectionNames != m_sectionNames || sections.size() != m_faces.size();
    TestAttemptSnapshot::Change change;
    change.whole = whole;
    change.attemptToken = attempt.attemptToken;
    change.totalTime = QString::number(attempt.remainingSeconds);
    QSet<int> toCompare;
    if (whole) {
        m_faces.clear();
        for (int s = 0; s < sections.size(); ++s) {
            // Empty faces match nothing, so every question yields a row: sections of 3 and 2
            // questions give 5.
            m_faces.append(QList<std::optional<Face>>(sections.at(s)->questionList.size()));
            toCompare.insert(s);
        }
        change.sectionNames = attempt.sectionNames;
        change.attempted = attempted;
    } else {
        // Only the section on screen changes its questions; the one left
        // gets the time of its last question as the student leaves it.
        toCompare << attempt.sectionIndex << m_lastSection;
        for (int s = 0; s < attempted.size(); ++s)
            if (attempted.at(s) != m_attempted.value(s)) toCompare.insert(s);
        if (attempted != m_attempted) change.attempted = attempted;
    }
    for (const int s : std::as_const(toCompare)) {
        // The section indexes come from the caller and the previous call, so they are checked
        // before use.
        if (s < 0 || s >= sections.size()) continue;
        const GetTestSeriesSectionListMongo &section = *sections.at(s);
        QList<std::optional<Face>> &faces = m_faces[s];
        // A section's questions never change in number while it runs.
        if (faces.size() != section.questionList.size()) faces.resize(section.questionList.size());
        for (int q = 0; q < section.questionList.size(); ++q) {
            const AllQuestionMongo &question = *section.questionList.at(q);
            if (faces.at(q) && faces.at(q)->matches(question)) continue;
            faces[q] = faceOf(question);
            change.rows.append({s, q, question.isAnswered, answer_rows::pauseRow(question, section)});
        }
    }
    // The time counts as a change too: a tick from 90 to 89 seconds goes out without any rows.
    if (!whole && change.rows.isEmpty() && !change.attempted && m_position == attempt.position
        && m_remainingSeconds == attempt.remainingSeconds)
        return;
    if (!(m_position == attempt.position)) change.memo = attempt.position;
    if (whole) change.memo = attempt.position;
    m_copy = TestAttemptSnapshot::keep(attempt.memoKey, change, m_copy);
    // With `m_copy` at zero the repeated call is whole, so it cannot recurse a second time.
    if (m_copy == 0 && !whole) {
        // The copy was cleared since (or a change could not be written):
        // the attempt starts over whole.
        keep(sections, attempt);
        return;
    }
    // Remembered even when a whole copy returned zero, since that zero alone forces the next call
    // to be whole.
    m_memoKey = attempt.memoKey;
    m_attemptToken = attempt.attemptToken;
    m_sectionNames = attempt.sectionNames;
    m_attempted = attempted;
    m_lastSection = attempt.sectionIndex;
    m_position = attempt.position;
    m_remainingSeconds = attempt.remainingSeconds;
}
