#pragma once

#include <QObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;

// The rules of the sign-in entry and the texts the sign-in screens build
// from the entered account. Pure functions; `SignInRules` is their QML face.
namespace sign_in_rules {

enum class EntryType { none, phone, email };

// Kind of a trimmed text: digits with an optional leading "+" are a phone
// number, anything else non-empty an e-mail address.
EntryType detectEntryType(const QString &trimmed);
bool isValidEmail(const QString &trimmed);
// The ten digits of a valid Indian mobile number (prefix +91, 91 or 0
// allowed), or none.
std::optional<QString> normalisedMobile(const QString &trimmed);
bool isValidEntry(const QString &trimmed);

// "98765 43210" for ten digits, anything else unchanged.
QString groupedMobile(const QString &digits);
// "+91 98765 43210" for ten digits, anything else unchanged.
QString internationalMobile(const QString &digits);
// At least two digits each for minutes and seconds: 60 → "01:00".
QString countdownText(int seconds);

// The sign-in picker's list: the indexes of the labels that contain the
// query (trimmed, in any letter case), in the order given; all when the
// query is blank.
QList<int> searchPickerMatches(const QStringList &labels, const QString &query);
// The line shown when nothing matches: No matches for "query".
QString searchPickerNoMatches(const QString &query);

} // namespace sign_in_rules

class SignInRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum EntryType { None, Phone, Email };
    Q_ENUM(EntryType)

    static SignInRules *create(QQmlEngine *, QJSEngine *);

    // The text as the entry field keeps it: every whitespace removed.
    Q_INVOKABLE static QString withoutWhitespace(const QString &text);
    Q_INVOKABLE static int entryType(const QString &text);
    Q_INVOKABLE static bool isValidEntry(const QString &text);
    Q_INVOKABLE static QString groupedMobile(const QString &digits);
    Q_INVOKABLE static QString internationalMobile(const QString &digits);
    Q_INVOKABLE static QString countdownText(int seconds);
    // A list of ints in a variant list: compiled ahead of time, Qt 6.4 reads
    // a returned QList<int> as one int, and the picker showed no rows.
    Q_INVOKABLE static QVariantList searchPickerMatches(const QStringList &labels, const QString &query);
    Q_INVOKABLE static QString searchPickerNoMatches(const QString &query);
};
