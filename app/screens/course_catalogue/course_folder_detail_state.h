#pragma once

#include "network/cancel_token.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A catalogue folder's courses. Each course is shown from the full record the
// catalogue already holds for its id when there is one, else from the
// folder's own entry. A reload after a page above it closed keeps the list
// on screen (no spinner).
class CourseFolderDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folderId MEMBER m_folderId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant isLive MEMBER m_isLive NOTIFY inputsChanged)
    Q_PROPERTY(QVariant isRecorded MEMBER m_isRecorded NOTIFY inputsChanged)
    Q_PROPERTY(QVariant isFree MEMBER m_isFree NOTIFY inputsChanged)
    Q_PROPERTY(QVariant isNew MEMBER m_isNew NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList courses READ courses NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    explicit CourseFolderDetailState(QObject *parent = nullptr);
    ~CourseFolderDetailState() override;

    QVariantList courses() const { return m_courses; }
    bool loading() const { return m_loading; }
    bool loaded() const { return m_loaded; }
    QString error() const { return m_error; }

    // `silent`: keep what is shown while asking again.
    Q_INVOKABLE void load(bool silent = false);

signals:
    void inputsChanged();
    void changed();

private:
    QString m_folderId;
    QVariant m_isLive, m_isRecorded, m_isFree, m_isNew;
    QVariantList m_courses;
    bool m_loading = false;
    bool m_loaded = false;
    QString m_error;
    CancelToken m_lifetime;
};
