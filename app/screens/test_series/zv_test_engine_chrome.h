#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The state of the sheet in which a student reports a faulty question, from
// the test, solution and question-wallet screens. One report is in flight at
// a time: every control is inactive while it is sent.
class ZvReportQuestionSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString questionId MEMBER m_questionId NOTIFY changed)
    Q_PROPERTY(QString sectionId MEMBER m_sectionId NOTIFY changed)
    Q_PROPERTY(QString topicId MEMBER m_topicId NOTIFY changed)
    Q_PROPERTY(QString userId MEMBER m_userId NOTIFY changed)
    // Absent (undefined) or a text.
    Q_PROPERTY(QVariant testId MEMBER m_testId NOTIFY changed)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)
    Q_PROPERTY(QString selectedReason READ selectedReason NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)

public:
    explicit ZvReportQuestionSheetState(QObject *parent = nullptr);

    static QStringList reasons();
    QString selectedReason() const { return m_selectedReason; }
    bool sending() const { return m_sending; }

    Q_INVOKABLE void selectReason(const QString &reason);
    Q_INVOKABLE void send(const QString &comment);

signals:
    void changed();
    // The service took the report: close the sheet with true.
    void reported();

private:
    QCoro::Task<> sendReport(QString comment);

    QString m_questionId, m_sectionId, m_topicId, m_userId;
    QVariant m_testId;
    QString m_selectedReason;
    bool m_sending = false;
};
