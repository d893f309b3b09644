#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The profile page's "Log out": what its confirmation says and the sign-out
// a confirmation runs. Cancelling asks nothing of this holder.
class ProfileLogout : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ProfileLogout(QObject *parent = nullptr) : QObject(parent) {}

    static inline const QString title = QStringLiteral("Log out of Zolvani?");
    static inline const QString downloadsStayMessage =
        QStringLiteral("Your downloads will stay on this device, but they will be deleted if a different account "
                       "logs in.");

    Q_INVOKABLE QString confirmTitle() const { return title; }
    // The warning about the downloads, asked when the sheet opens; empty
    // when there is nothing downloaded to warn about.
    Q_INVOKABLE QString confirmMessage() const;
    // Signs out with the default reason. The sign-out replaces the page
    // stack (this holder with it), so it runs on without an owner.
    Q_INVOKABLE void logOut();
};
