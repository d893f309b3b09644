#pragma once

#include "repository/notices_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>

enum class NoticesState { idle, loading, success, error };

// The notice board's list, shared by the board and its polls; one for the
// process. Likes and votes pass through to the repository.
class NoticesViewModel : public QObject {
    Q_OBJECT
public:
    static NoticesViewModel &getInstance();
    // Tests: a fresh instance over `repository` (the shared one when null).
    static void resetInstance(NoticesRepository *repository = nullptr);

    NoticesState state() const { return m_state; }
    const QList<Notice> &notices() const { return m_notices; }
    QString errorMessage() const { return m_errorMessage; }
    NoticesRepository &repository() { return *m_repository; }

    QCoro::Task<> fetchNotices(QString userId);

signals:
    void changed();

private:
    explicit NoticesViewModel(NoticesRepository &repository) : m_repository(&repository) {}

    NoticesRepository *m_repository;
    NoticesState m_state = NoticesState::idle;
    QList<Notice> m_notices;
    QString m_errorMessage;
    quint64 m_requestSerial = 0;
};
