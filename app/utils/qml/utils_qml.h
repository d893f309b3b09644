#pragma once

#include <QColor>
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The operations of Utils that screens call from QML (`Utils.showToast(...)`).
class UtilsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Utils)
    QML_SINGLETON
public:
    static UtilsQml *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE QString showToast(const QString &text);
    // `error` as a screen caught it: a text is shown unchanged, anything else
    // as "Something went wrong"; nothing once `context` is gone or for "".
    Q_INVOKABLE void handleErrors(const QJSValue &error, QObject *context);

    Q_INVOKABLE bool isTable(const QString &text) const;
    Q_INVOKABLE QString parseHtmlString(const QString &html) const;
    Q_INVOKABLE QString removeWebTextChar(const QString &text) const;
    Q_INVOKABLE bool isHindi(const QString &language) const;
    Q_INVOKABLE bool checkIsEmail(const QString &text) const;
    // The ten digits, or "" when the text is no Indian mobile number.
    Q_INVOKABLE QString normaliseIndianMobile(const QString &text) const;
    Q_INVOKABLE QString getNameChar(const QString &name) const;
    Q_INVOKABLE QString displayTimeAgoFromTimestampDT(const QDateTime &time) const;
    Q_INVOKABLE QString formatCompactDuration(double seconds) const;
    Q_INVOKABLE QString formatHoursMinutes(double seconds) const;
    // An invalid colour when the text is no colour.
    Q_INVOKABLE QColor hexStringToColor(const QString &text) const;
    Q_INVOKABLE QString groupIndian(double value) const;
    Q_INVOKABLE QString formatIst(const QDateTime &value, const QString &pattern) const;

    Q_INVOKABLE void shareCourse(const QString &courseId, const QString &courseTitle);
    Q_INVOKABLE void sharePracticeBatch(const QString &studyPlanId, const QString &studyPlanTitle);
    // Called with the place's `AppColors.dark`, so that a binding on it
    // follows a change of theme.
    Q_INVOKABLE QString appLogo(bool dark) const;
    // Opens the store page (the update dialog's button); failures are logged.
    Q_INVOKABLE void openStorePage();
};
