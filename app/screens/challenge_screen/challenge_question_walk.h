#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Moving through a paper's sections and questions, the quiz's and the
// solutions' alike: where the student is, the steps, swipes and jumps, and
// a revision the question area fades on. A section without questions cannot
// be shown, so every step passes over it rather than ending there.
class ChallengeQuestionWalk : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int sectionIndex READ sectionIndex NOTIFY changed)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY changed)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed)
    // Moves on with every change of section, question or language, so the
    // question area can fade.
    Q_PROPERTY(int contentRevision READ contentRevision NOTIFY changed)

public:
    using QObject::QObject;

    int sectionIndex() const { return m_section; }
    int questionIndex() const { return m_question; }
    bool canGoPrevious() const { return m_section > 0 || m_question > 0; }
    int contentRevision() const { return m_contentRevision; }

    // On the last question of the last section that has any: a step on ends
    // the paper.
    bool atPaperEnd() const;

    // The next question, the first of the next section with questions, or
    // the end of the paper.
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // A horizontal swipe ended with this velocity (px/s, negative leftwards);
    // a swipe never ends the paper.
    Q_INVOKABLE void swipe(double velocity);
    // Out of range is no move.
    Q_INVOKABLE void jumpToQuestion(int section, int question);
    Q_INVOKABLE void selectSection(int section) { jumpToQuestion(section, 0); }
    Q_INVOKABLE void choosePaletteCell(int question) { jumpToQuestion(m_section, question); }

signals:
    void changed();

protected:
    virtual int sectionCount() const = 0;
    virtual int questionsIn(int section) const = 0;
    // Whether the student may move at all now.
    virtual bool canMove() const { return true; }
    // Before a move, on the question being left.
    virtual void leaving() {}
    // After a move, on the question reached, before `changed`.
    virtual void arrived() {}
    // A step on from the end of the paper.
    virtual void pastTheEnd() = 0;

    // The first section from `from` on, going by `step` (1 or -1), that has
    // questions; -1 for none.
    int sectionWithQuestions(int from, int step) const;
    bool hasQuestion() const { return m_section < sectionCount() && m_question < questionsIn(m_section); }

    int m_section = 0;
    int m_question = 0;
    int m_contentRevision = 0;
};
