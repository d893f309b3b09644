#pragma once

#include "response/test_series/test_question_models.h"
#include "utils/provider/test_resume_memo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Keeps the running attempt on the device (TestAttemptSnapshot) as the
// student changes it, writing only the questions that changed since the
// last keep. It remembers what each question looked like when last kept; a
// keep compares only the sections that can have changed since: the one on
// screen, the one left, and any whose entry changed.
class TestAttemptKeeper {
public:
    // What the attempt is besides its questions.
    struct Attempt {
        QString memoKey;
        QString attemptToken;
        qint64 remainingSeconds = 0;
        QStringList sectionNames;
        int sectionIndex = 0; // on screen
        TestResumeMemo position;
    };
    void keep(const SectionList &sections, const Attempt &attempt);
    // The next keep writes the whole attempt again.
    void forget() { m_copy = 0; }

private:
    // The members a question's kept row is made of.
    struct Face {
        qint64 time = 0;
        QString answeredIndex;
        QString keyboardText;
        bool answered = false;
        bool marked = false;
        bool visited = false;
        // Compared in place: a keep runs this for every question of a section.
        bool matches(const AllQuestionMongo &q) const
        {
            return time == q.questionTime && answered == q.isAnswered && marked == q.isMarked && visited == q.isVisited
                   && answeredIndex == q.answeredIndex && keyboardText == q.keyboardText;
        }
    };
    static Face faceOf(const AllQuestionMongo &question);

    quint64 m_copy = 0;
    QString m_memoKey;
    QString m_attemptToken;
    QStringList m_sectionNames;
    QList<QList<std::optional<Face>>> m_faces;
    QList<bool> m_attempted;
    int m_lastSection = -1;
    std::optional<TestResumeMemo> m_position;
    qint64 m_remainingSeconds = -1;
};
