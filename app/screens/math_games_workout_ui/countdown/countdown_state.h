#pragma once

#include "core/router/tab_on_screen.h"
#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_workout_records.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// 3, 2, 1 and GO! one second apart before a round; 800 ms after GO! the
// countdown gives its place to the game (or to the memory game when the
// round starts with "Arithmetic Memory"). It hands over only while its own
// page is the top of the stack: a page or sheet opened over it meanwhile is
// never replaced, the round waits until it has closed; a countdown whose page
// has left the stack hands over nothing.
class CountdownState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant request READ requestValue WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(QVariant questions READ questionsValue WRITE setQuestions NOTIFY requestChanged)
    // The topic with "_" shown as a blank, and the number of questions.
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString questionCount READ questionCount NOTIFY requestChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString label READ label NOTIFY countChanged)
    // Raised at each new label; the screen replays its pop-in on it.
    Q_PROPERTY(int beat READ beat NOTIFY countChanged)

public:
    static constexpr qint64 tickMs = 1000;
    static constexpr qint64 goHoldMs = 800;

    explicit CountdownState(QObject *parent = nullptr);
    ~CountdownState() override;

    // Tests run the countdown on a manual clock.
    static void setClock(Clock *clock);

    QVariant requestValue() const { return QVariant::fromValue(m_request); }
    void setRequest(const QVariant &request);
    QVariant questionsValue() const { return QVariant::fromValue(m_questions); }
    void setQuestions(const QVariant &questions);
    QString title() const;
    QString questionCount() const { return m_request.noOfQuestions; }
    int count() const { return m_count; }
    QString label() const { return m_label; }
    int beat() const { return m_beat; }

    // The page the countdown hands over to: its screen name.
    QString nextScreen() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void requestChanged();
    void countChanged();

protected:
    void onPageClosed() override;

private:
    bool ownPageOnTop() const;
    void scheduleTick();
    void tick();
    void handOver();

    Clock *m_clock;
    TestRequestModel m_request;
    QuestionAnswersModel m_questions;
    int m_count = 3;
    QString m_label = QStringLiteral("3");
    int m_beat = 0;
    std::optional<Clock::TimerId> m_timer;
    bool m_pageClosed = false;
    QMetaObject::Connection m_waitingForTop;
};
