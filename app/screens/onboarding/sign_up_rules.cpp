/*
 * Holds the rules of the sign-up form as functions without state of their own: checks that return
 * an error text, or an empty string for valid input, clean-up and formatting of numbers, matching
 * of detected place names and the sentence about peers. SignUpFlow calls them again whenever it
 * needs an answer, so they must stay free of side effects. The two match functions return an index
 * into the list they were given, or -1.
 */
#include "screens/onboarding/sign_up_rules.h"

#include "screens/onboarding/india_map_geometry.h"
#include "screens/onboarding/sign_in_rules.h"

#include <QRegularExpression>

namespace sign_up_rules {

namespace {

int asciiLetters(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) ++count;
    return count;
}

} // namespace

QString nameError(const QString &name)
{
    static const QRegularExpression namePattern(QStringLiteral("^[A-Za-z .'-]+$"));
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Enter your full name");
    if (!namePattern.match(trimmed).hasMatch()) return QStringLiteral("Use letters, spaces and . ' - only");
    // The pattern above also accepts punctuation alone, so the letters are counted: "J." has one
    // and is refused, "Jo" passes.
    if (asciiLetters(trimmed) < 2) return QStringLiteral("Enter at least 2 letters");
    return {};
}

QString mobileError(const QString &mobile)
{
    if (mobile.isEmpty()) return QStringLiteral("Enter your mobile number");
    if (!sign_in_rules::normalisedMobile(mobile.trimmed())) return QStringLiteral("Enter a 10-digit number starting with 6–9");
    return {};
}

QString emailError(const QString &email, const std::optional<QString> &takenEmail)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Enter your email address");
    if (!sign_in_rules::isValidEmail(trimmed)) return QStringLiteral("Enter a valid email address");
    // takenEmail must already be in lower case. The comparison ignores case, so retyping the
    // refused address in capitals does not get past it.
    if (takenEmail && *takenEmail == trimmed.toLower())
        return QStringLiteral("This email is already registered. Use another email");
    return {};
}

QString passwordError(const QString &password)
{
    if (password.isEmpty()) return QStringLiteral("Create a password");
    // Blanks are refused before the length is looked at, so a valid password has none at its ends
    // and trimming it at registration changes nothing. Lengths of 6 and 64 are both accepted.
    for (const QChar c : password)
        if (c.isSpace()) return QStringLiteral("Password can't contain spaces");
    if (password.size() < 6) return QStringLiteral("Use at least 6 characters");
    if (password.size() > 64) return QStringLiteral("Use 64 characters or fewer");
    return {};
}

// The code is optional: length 0 after trimming is valid, 1 to 3 is an error, 4 and up passes.
QString referralError(const QString &referral)
{
    const qsizetype length = referral.trimmed().size();
    if (length >= 1 && length <= 3) return QStringLiteral("Referral codes have at least 4 characters");
    return {};
}

QString filteredMobileInput(const QString &text)
{
    // The whole text is tried first, so a number the sign-in rules can normalise comes back in
    // that form. Text that is already normal falls through and is returned unchanged at the end.
    if (const std::optional<QString> digits = sign_in_rules::normalisedMobile(text.trimmed());
        digits && *digits != text)
        return *digits;
    // A pasted number with blanks or dashes inside: the digits alone may make one.
    QString kept;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) kept += c;
    // Dropping characters may have uncovered a full number, so the digits are tried once more. If
    // they make none, they are returned as they are, which keeps a half-typed number.
    if (kept != text)
        if (const std::optional<QString> digits = sign_in_rules::normalisedMobile(kept)) return *digits;
    return kept;
}

QString formattedMobile(qint64 mobile)
{
    const QString digits = QString::number(mobile);
    // 9123456780 becomes "+91 91234 56780". A number of another length is returned as plain
    // digits.
    if (digits.size() == 10) return QStringLiteral("+91 ") + digits.left(5) + QLatin1Char(' ') + digits.mid(5);
    return digits;
}

QStringList emailSuggestions(const QString &emailInput)
{
    // Once an @ is typed the user is writing the domain, so the suggestions stop.
    if (emailInput.contains(QLatin1Char('@'))) return {};
    const QString local = emailInput.section(QLatin1Char('@'), 0, 0);
    if (local.isEmpty()) return {};
    QStringList suggestions;
    for (const char *domain : {"@gmail.com", "@yahoo.com", "@outlook.com", "@hotmail.com"})
        suggestions << local + QLatin1String(domain);
    return suggestions;
}

// Reduces a name to the letters a to z so that spellings can be compared: "Jammu & Kashmir" gives
// "jammuandkashmir" and "Pune District" gives "pune". The words are removed while blanks still
// separate them, since the pattern needs word boundaries.
QString normalizePlace(const QString &name)
{
    static const QRegularExpression words(QStringLiteral("\\b(district|division)\\b"));
    QString text = name.toLower();
    text.replace(QLatin1Char('&'), QStringLiteral("and"));
    text.remove(words);
    QString letters;
    for (const QChar c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) letters += c;
    return letters;
}

int matchState(const QList<StateCityData> &states, const std::optional<QString> &detected)
{
    if (!detected) return -1;
    const QString wanted = normalizePlace(*detected);
    for (int i = 0; i < states.size(); ++i)
        if (states.at(i).id != -1 && normalizePlace(states.at(i).name) == wanted) return i;
    // No name matched, so both names are looked up on the map: two spellings that lead to the same
    // point count as the same state. Placeholders are skipped here too.
    const std::optional<LatLng> known = india_map::coordinatesOfState(*detected);
    if (!known) return -1;
    for (int i = 0; i < states.size(); ++i)
        if (states.at(i).id != -1 && india_map::coordinatesOfState(states.at(i).name) == known) return i;
    return -1;
}

// The index counts in state.cityList, which has no placeholder in front, unlike the flow's own
// city list. Exact matches are tried for all candidates before prefixes, so a loose match on an
// early candidate cannot beat an exact one on a later candidate.
int matchCity(const StateCityData &state, const QStringList &candidates)
{
    QStringList normalised;
    for (const QString &candidate : candidates) normalised << normalizePlace(candidate);
    QStringList cities;
    for (const CityData &city : state.cityList) cities << normalizePlace(city.name);
    for (const QString &candidate : normalised) {
        if (candidate.isEmpty()) continue;
        const int at = cities.indexOf(candidate);
        if (at >= 0) return at;
    }
    for (const QString &candidate : normalised) {
        // Prefixes work in both directions: "bengaluruurban" matches the city "bengaluru". Names
        // under four letters are left out because they would begin too many others.
        if (candidate.size() < 4) continue;
        for (int i = 0; i < cities.size(); ++i) {
            const QString &city = cities.at(i);
            if (city.size() >= 4 && (city.startsWith(candidate) || candidate.startsWith(city))) return i;
        }
    }
    return -1;
}

QString peersLine(const LocalPeersResponse &peers, const QString &stateName)
{
    if (peers.peers.isEmpty()) return {};
    QStringList names;
    for (int i = 0; i < peers.peers.size() && i < 2; ++i) names << peers.peers.at(i).name;
    // count covers all peers, the named ones included. With a count of 5 and two names, 3 others
    // remain; a count below the number of names gives a negative value, which the tests below
    // treat as none.
    const qint64 others = peers.count - names.size();
    QString line;
    for (int i = 0; i < names.size(); ++i) {
        // With nobody left over, "and" joins the two names; otherwise a comma does, because "and"
        // comes before the number of others.
        if (i > 0) line += others < 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
        // The line is rich text, so names are escaped; a name with markup characters would
        // otherwise change how it is displayed.
        line += QStringLiteral("<b>") + names.at(i).toHtmlEscaped() + QStringLiteral("</b>");
    }
    if (others > 0)
        line += QStringLiteral(" and ") + QString::number(others) + (others == 1 ? QStringLiteral(" other") : QStringLiteral(" others"));
    // Decides between "is" and "are": one named peer and no others gives 1 and "is".
    const qint64 people = std::max<qint64>(others, 0) + names.size();
    line += QStringLiteral(" from ") + stateName.toHtmlEscaped() + QLatin1Char(' ') +
            (people == 1 ? QStringLiteral("is") : QStringLiteral("are")) + QStringLiteral(" preparing too");
    return line;
}

} // namespace sign_up_rules
