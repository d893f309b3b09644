#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class MathWorkoutViewModel;
struct TestRequestModel;

// A mixed round of the student's own: any of the six operations, in the
// order they were picked, a level, and a time and a question count. Both the
// time and the count always travel; "Play by" only picks which of the two
// the page lets the student change. Every choice stays for the next round.
class CustomizableState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One entry per offered operation: name (as the service spells it),
    // label (as shown), glyph and selected.
    Q_PROPERTY(QVariantList operations READ operations NOTIFY changed)
    Q_PROPERTY(QStringList selectedOperations READ selectedOperations NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString toggleAllLabel READ toggleAllLabel NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty NOTIFY changed)
    // "Time" or "Number of questions".
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString minutes READ minutes NOTIFY changed)
    Q_PROPERTY(QString questions READ questions NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(QStringList modes READ modes CONSTANT)
    Q_PROPERTY(QStringList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QStringList timeOptions READ timeOptions CONSTANT)
    Q_PROPERTY(QStringList questionOptions READ questionOptions CONSTANT)

public:
    explicit CustomizableState(QObject *parent = nullptr);
    ~CustomizableState() override;

    static const QStringList &offered();

    QVariantList operations() const;
    QStringList selectedOperations() const { return m_selected; }
    QString hint() const;
    QString toggleAllLabel() const;
    QString difficulty() const { return m_difficulty; }
    QString mode() const { return m_mode; }
    QString minutes() const { return m_minutes; }
    QString questions() const { return m_questions; }
    bool starting() const { return m_starting; }
    QStringList modes() const;
    QStringList difficultyOptions() const;
    QStringList timeOptions() const;
    QStringList questionOptions() const;
    MathWorkoutViewModel *viewModel() const { return m_viewModel; }
    TestRequestModel request() const;

    Q_INVOKABLE void toggleOperation(const QString &operation);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void setMode(const QString &mode);
    Q_INVOKABLE void setDifficulty(const QString &level);
    Q_INVOKABLE void setMinutes(const QString &minutes);
    Q_INVOKABLE void setQuestions(const QString &questions);
    Q_INVOKABLE void start();
    // The page is on top again (back from a round): Start can open another.
    Q_INVOKABLE void pageShown();
    Q_INVOKABLE void openHistory();

signals:
    void changed();

private:
    QCoro::Task<> runStart();
    void setField(QString &field, const QString &value, const QStringList &allowed);

    QPointer<MathWorkoutViewModel> m_viewModel;
    QStringList m_selected;
    QString m_difficulty = QStringLiteral("Easy");
    QString m_mode = QStringLiteral("Time");
    QString m_minutes = QStringLiteral("1");
    QString m_questions = QStringLiteral("10");
    bool m_starting = false;
    // Counts round starts; opening the history moves it on, so a start still
    // loading knows it was abandoned.
    int m_startAttempt = 0;
    // A round was opened over the page and the page has not been shown since:
    // an Enter still held while the round slides in opens no second one.
    bool m_roundOpened = false;
};
