#pragma once

#include "core/router/tab_on_screen.h"
#include "network/cancel_token.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A catalogue folder's courses. The list of the tab that opened the folder is
// read first, so that each course shows from its full, current record;
// a course without one shows from the folder's own entry. Whether the
// student has a course is taken from either, since the folder's entry is
// always fresh. A page closed over the folder reads both again, forcing the
// tab's list, and keeps the list on screen meanwhile (no spinner).
class CourseFolderDetailState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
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

    // `reload`: keep what is shown, and read the tab's list anew.
    Q_INVOKABLE void load(bool reload = false);

    void classBegin() override {}
    void componentComplete() override { placeIn(this); }

signals:
    void inputsChanged();
    void changed();

protected:
    void reloadAfterPageClosed() override { load(true); }

private:
    QString m_folderId;
    QVariant m_isLive, m_isRecorded, m_isFree, m_isNew;
    QVariantList m_courses;
    bool m_loading = false;
    bool m_loaded = false;
    QString m_error;
    CancelToken m_lifetime;
};
