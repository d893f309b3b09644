#include "screens/onboarding/sign_in_rules.h"

#include "utils/format/formatting.h"

#include <QQmlEngine>
#include <QRegularExpression>

namespace sign_in_rules {

EntryType detectEntryType(const QString &trimmed)
{
    static const QRegularExpression phone(QStringLiteral("^\\+?\\d+$"));
    if (trimmed.isEmpty()) return EntryType::none;
    return phone.match(trimmed).hasMatch() ? EntryType::phone : EntryType::email;
}

bool isValidEmail(const QString &trimmed)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return pattern.match(trimmed).hasMatch();
}

std::optional<QString> normalisedMobile(const QString &trimmed)
{
    return FormattingUtils::normaliseIndianMobile(trimmed);
}

bool isValidEntry(const QString &trimmed)
{
    switch (detectEntryType(trimmed)) {
    case EntryType::phone: return normalisedMobile(trimmed).has_value();
    case EntryType::email: return isValidEmail(trimmed);
    case EntryType::none: break;
    }
    return false;
}

QString groupedMobile(const QString &digits)
{
    if (digits.size() != 10) return digits;
    return digits.left(5) + QLatin1Char(' ') + digits.mid(5);
}

QString internationalMobile(const QString &digits)
{
    if (digits.size() != 10) return digits;
    return QStringLiteral("+91 ") + groupedMobile(digits);
}

QString countdownText(int seconds)
{
    const int clamped = qMax(0, seconds);
    return QStringLiteral("%1:%2").arg(clamped / 60, 2, 10, QLatin1Char('0')).arg(clamped % 60, 2, 10, QLatin1Char('0'));
}

} // namespace sign_in_rules

SignInRules *SignInRules::create(QQmlEngine *, QJSEngine *)
{
    return new SignInRules;
}

QString SignInRules::withoutWhitespace(const QString &text)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    QString result = text;
    return result.remove(space);
}

int SignInRules::entryType(const QString &text)
{
    switch (sign_in_rules::detectEntryType(text.trimmed())) {
    case sign_in_rules::EntryType::phone: return Phone;
    case sign_in_rules::EntryType::email: return Email;
    case sign_in_rules::EntryType::none: break;
    }
    return None;
}

bool SignInRules::isValidEntry(const QString &text) { return sign_in_rules::isValidEntry(text.trimmed()); }
QString SignInRules::groupedMobile(const QString &digits) { return sign_in_rules::groupedMobile(digits); }
QString SignInRules::internationalMobile(const QString &digits) { return sign_in_rules::internationalMobile(digits); }
QString SignInRules::countdownText(int seconds) { return sign_in_rules::countdownText(seconds); }

QList<int> sign_in_rules::searchPickerMatches(const QStringList &labels, const QString &query)
{
    const QString filter = query.trimmed().toLower();
    QList<int> out;
    for (int i = 0; i < labels.size(); ++i)
        if (filter.isEmpty() || labels.at(i).toLower().contains(filter)) out.append(i);
    return out;
}

QString sign_in_rules::searchPickerNoMatches(const QString &query)
{
    return QStringLiteral("No matches for \"%1\"").arg(query.trimmed());
}

QVariantList SignInRules::searchPickerMatches(const QStringList &labels, const QString &query)
{
    QVariantList matches;
    for (const int index : sign_in_rules::searchPickerMatches(labels, query)) matches << index;
    return matches;
}

QString SignInRules::searchPickerNoMatches(const QString &query)
{
    return sign_in_rules::searchPickerNoMatches(query);
}

#include "moc_sign_in_rules.cpp"
