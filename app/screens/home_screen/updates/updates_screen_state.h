#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The updates page's two tabs: "exam" (the exam news) and "notice" (the
// notice board). A tab is built at its first opening and kept afterwards,
// so switching back shows it as it was, without a new load.
class UpdatesScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tab READ tab NOTIFY changed)
    Q_PROPERTY(bool noticeOpened READ noticeOpened NOTIFY changed)
public:
    using QObject::QObject;
    QString tab() const { return m_tab; }
    bool noticeOpened() const { return m_noticeOpened; }
    Q_INVOKABLE void select(const QString &tab);

signals:
    void changed();

private:
    QString m_tab = QStringLiteral("exam");
    bool m_noticeOpened = false;
};
