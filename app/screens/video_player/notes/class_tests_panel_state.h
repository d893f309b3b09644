#pragma once

#include "response/course_content/class_records.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The tests attached to the class being watched, each with its actions:
// start or resume a test not yet attempted; re-attempt (while attempts are
// left), open the solutions or the analysis of an attempted one. Starting
// goes through the zone gate of the course first.
class ClassTestsPanelState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString courseId MEMBER m_courseId NOTIFY changed)
    // The class's tests as records (maps with the service's keys).
    Q_PROPERTY(QVariantList tests READ testsView WRITE setTestsFromMaps NOTIFY changed)
    // Per test: name and chips [{kind, label, color}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    enum class Action { start, resume, reAttempt, solution, analysis };

    explicit ClassTestsPanelState(QObject *parent = nullptr);

    // The actions one test offers, in the order they are shown.
    static QList<Action> actionsFor(const ClassTest &test);
    static QString labelOf(Action action);

    void setTests(QList<ClassTest> tests);
    QList<ClassTest> tests() const { return m_tests; }
    void setTestsFromMaps(const QVariantList &tests);
    QVariantList testsView() const;
    QVariantList rows() const;

    // `kind` is one of the chip kinds of `rows`.
    Q_INVOKABLE void act(int index, const QString &kind);

signals:
    void changed();

private:
    void startThroughZoneGate(const ClassTest &test, bool isPause);

    QString m_courseId;
    QList<ClassTest> m_tests;
};
