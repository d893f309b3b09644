/*
 * Holds the signed-in user, the chosen exams and the zones in memory, and mirrors them to the
 * preferences, with the auth token going to SecretStore instead. The constructor loads what was
 * stored; saves update memory first and storage second. Changes to the user are found by comparing
 * signature() before and after, and a difference raises m_revision and emits revisionChanged.
 * Logging out clears the preferences and the token before the copy in memory.
 */
#include "persistence/user_data_helper.h"

#include "persistence/preference_store.h"
#include "persistence/secret_store.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include "core/async/next_signal.h"
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// These names are part of the stored data: under a changed name, an earlier value would read as
// missing.
const QString kUserId = QStringLiteral("userId");
const QString kFirstName = QStringLiteral("firstName");
const QString kLastName = QStringLiteral("lastName");
const QString kEmail = QStringLiteral("email");
const QString kMobile = QStringLiteral("mobile");
const QString kProfilePicture = QStringLiteral("profilePicture");
const QString kState = QStringLiteral("state");
const QString kCity = QStringLiteral("city");
const QString kStateId = QStringLiteral("stateId");
const QString kCityId = QStringLiteral("cityId");
const QString kExamType = QStringLiteral("examType");
const QString kExtras = QStringLiteral("userProfileExtras");
const QString kSelectedExams = QStringLiteral("selectedExams");
const QString kUserZones = QStringLiteral("userZones");
// Used with SecretStore, not with the preferences.
const QString kAuthToken = QStringLiteral("authToken");

std::unique_ptr<UserDataHelper> &userDataHelperSlot()
{
    static std::unique_ptr<UserDataHelper> instance;
    return instance;
}

QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

template<typename T>
QJsonValue orNull(const std::optional<T> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// Treats blank text as no value: " a " gives "a", while "  " gives nothing.
std::optional<QString> trimmedNonEmpty(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

} // namespace

// The first call reads the stored user before it returns, so callers find the saved state at once.
UserDataHelper &UserDataHelper::getInstance()
{
    if (!userDataHelperSlot()) userDataHelperSlot().reset(new UserDataHelper());
    return *userDataHelperSlot();
}

void UserDataHelper::resetInstance() { userDataHelperSlot().reset(); }

UserDataHelper::UserDataHelper() { loadDataFromStorage(); }

QCoro::Task<> UserDataHelper::loaded()
{
    // The constructor has already loaded and emitted loadFinished, so the flag is checked first;
    // waiting for a signal that has passed would not end.
    if (!m_loaded) co_await nextSignal(this, &UserDataHelper::loadFinished);
}

// Builds the JSON text for the nine profile parts that have no preference key of their own.
// Without a user all nine are null. readStoredUser feeds the same text to
// UserDetailsData::fromJson, so the member names must suit that function.
QString UserDataHelper::extrasOf() const
{
    const UserDetailsData *u = m_user ? &*m_user : nullptr;
    QJsonValue categories(QJsonValue::Null);
    if (u && u->categories) {
        QJsonArray list;
        for (const CategoryItem &c : *u->categories) list.append(c.toJson());
        categories = list;
    }
    const QJsonValue null(QJsonValue::Null);
    // The stored form keeps this key order, which QJsonObject would sort away.
    const std::pair<const char *, QJsonValue> members[] = {
        {"categories", categories},
        {"language", u ? orNull(u->language) : null},
        {"joined_at", u ? orNull(u->joinedAt) : null},
        {"email_verified", u ? orNull(u->emailVerified) : null},
        {"otp_verify", u ? u->otpVerify : null},
        {"fatherName", u ? orNull(u->fatherName) : null},
        {"dob", u ? orNull(u->dob) : null},
        {"category", u ? orNull(u->category) : null},
        {"gender", u ? orNull(u->gender) : null},
    };
    QByteArray out = "{";
    for (const auto &[key, value] : members) {
        // Longer than the opening brace means that a member is already there and a comma is due.
        if (out.size() > 1) out += ',';
        out += '"' + QByteArray(key) + "\":";
        // QJsonDocument takes only an array or an object, so the value is wrapped in an array and
        // the brackets are cut off: "en" is written as ["en"] and leaves "en", with quotes and
        // escapes done.
        out += QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    }
    out += '}';
    return QString::fromUtf8(out);
}

// A text to compare, not to parse. It covers nine user fields and the extras; email, mobile, zones
// and selected exam names are not in it, so a change to those alone is not seen by
// notifyIfChanged.
QString UserDataHelper::signature() const
{
    QStringList parts;
    if (m_user) {
        const UserDetailsData &u = *m_user;
        parts << u.userId << u.firstName << u.lastName << u.profile << u.state << u.city
              << QString::number(u.stateId) << QString::number(u.cityId) << u.examType;
    } else {
        // Nine placeholders, as many as the fields above.
        for (int i = 0; i < 9; ++i) parts << QStringLiteral("null");
    }
    parts << extrasOf();
    return parts.join(QLatin1Char('|'));
}

// The caller must take the earlier signature before it touches m_user. The number is raised before
// the signal, so a listener already reads the new one.
void UserDataHelper::notifyIfChanged(const QString &before)
{
    if (signature() == before) return;
    ++m_revision;
    emit revisionChanged();
}

void UserDataHelper::loadDataFromStorage()
{
    const QString before = signature();
    try {
        readStoredUser();
    } catch (const std::exception &) {
        // A store of the wrong shape must not stop the program: start signed out.
        LoggingManager::logError(LogArea::persistence, QStringLiteral("UserDataHelper could not read the stored user"),
                                 std::current_exception());
        // One preference of the wrong kind, such as a text under the mobile key, throws
        // PreferenceTypeError and leads here. Zones and exam names already read stay.
        m_user.reset();
    }
    notifyIfChanged(before);
    // Later reloads can raise the revision but do not repeat loadFinished.
    if (!m_loaded) {
        m_loaded = true;
        emit loadFinished();
    }
}

void UserDataHelper::readStoredUser()
{
    const SharedPreferenceManager prefs;

    const QString zonesText = prefs.getString(kUserZones);
    // Emptied before parsing, so bad or missing text leaves no zones from an earlier load.
    m_zones = {};
    if (!zonesText.isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(zonesText.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) {
            LoggingManager::logError(LogArea::persistence, QStringLiteral("UserDataHelper._readUserZones bad data ") + zonesText,
                                     std::make_exception_ptr(std::runtime_error(error.errorString().toStdString())));
        } else {
            // Either JSON form is passed on; userZonesFromJson decides what it means.
            m_zones = userZonesFromJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
        }
    }

    const QString examsText = prefs.getString(kSelectedExams);
    m_selectedExamNames.clear();
    if (!examsText.isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(examsText.toUtf8());
        // Text that does not parse gives a null document, which is no array either, so this one
        // check covers both cases.
        if (!doc.isArray()) {
            LoggingManager::logWarning(LogArea::persistence, QStringLiteral("Unreadable selectedExams '") + examsText
                                       + QStringLiteral("': not a JSON list"));
        } else {
            for (const QJsonValue &v : doc.array()) m_selectedExamNames << json::textForm(v);
        }
    }

    const QString userId = prefs.getString(kUserId);
    // The user id decides whether anyone is signed in; without it the other profile keys are not
    // looked at.
    if (userId.isEmpty()) {
        m_user.reset();
    } else {
        const QString extrasText = prefs.getString(kExtras);
        QJsonObject extras;
        if (!extrasText.isEmpty()) {
            const QJsonDocument doc = QJsonDocument::fromJson(extrasText.toUtf8());
            if (doc.isObject()) extras = doc.object();
            else
                LoggingManager::logWarning(LogArea::persistence, QStringLiteral("Unreadable userProfileExtras '") + extrasText
                                           + QStringLiteral("': not a JSON object"));
        }
        // Stays at its defaults when fromJson throws, so damaged extras cost only the nine fields
        // copied from them and the user still loads.
        UserDetailsData fromExtras;
        try {
            fromExtras = UserDetailsData::fromJson(extras);
        } catch (const std::exception &e) {
            LoggingManager::logWarning(LogArea::persistence, QStringLiteral("Unreadable userProfileExtras '") + extrasText
                                       + QStringLiteral("': ") + QString::fromUtf8(e.what()));
        }
        // Filled aside and assigned at the end, so m_user does not hold a half-read profile if a
        // getter throws midway.
        UserDetailsData u;
        u.firstName = prefs.getString(kFirstName);
        u.lastName = prefs.getString(kLastName);
        u.email = prefs.getString(kEmail);
        u.mobile = prefs.getInt(kMobile);
        u.profile = prefs.getString(kProfilePicture);
        u.state = prefs.getString(kState);
        u.city = prefs.getString(kCity);
        u.stateId = prefs.getInt(kStateId);
        u.cityId = prefs.getInt(kCityId);
        u.examType = prefs.getString(kExamType);
        u.userId = userId;
        u.categories = fromExtras.categories;
        u.language = fromExtras.language;
        u.joinedAt = fromExtras.joinedAt;
        u.emailVerified = fromExtras.emailVerified;
        u.otpVerify = fromExtras.otpVerify;
        u.fatherName = fromExtras.fatherName;
        u.dob = fromExtras.dob;
        u.category = fromExtras.category;
        u.gender = fromExtras.gender;
        m_user = u;
    }
}

namespace user_data_log {

// Tells the log whether a field is filled without showing its content.
QString presence(const QString &text) { return text.trimmed().isEmpty() ? QStringLiteral("none") : QStringLiteral("set"); }

} // namespace user_data_log

QString UserDataHelper::describeForLog(const UserDetailsData &record)
{
    using user_data_log::presence;
    // The arg() call with several texts replaces the places in one pass, so a value that itself
    // contains "%2" is not expanded.
    return QStringLiteral("UserDetailsData{userId: %1, examType: %2, name: %3, email: %4, mobile: %5, "
                          "profile: %6, stateId: %7, cityId: %8}")
        .arg(record.userId, record.examType, presence(record.firstName + record.lastName + record.name),
             presence(record.email), record.mobile ? QStringLiteral("set") : QStringLiteral("none"),
             presence(record.profile + record.profilePic), QString::number(record.stateId),
             QString::number(record.cityId));
}

// The record is taken by value because its picture may be filled in below.
QCoro::Task<> UserDataHelper::saveUserData(UserDetailsData record)
{
    // Names, contact details and places are personal: the info line names
    // only the account and which parts of the profile came.
    LoggingManager::logInfo(LogArea::persistence, QStringLiteral("saveUserData userDetailsData data ") + describeForLog(record));
    const QString before = signature();

    // The picture comes from profile, else from profilePic, else from the user in memory, but only
    // if the id is the same, so one account does not inherit another's picture.
    std::optional<QString> newPicture = trimmedNonEmpty(record.profile);
    if (!newPicture) newPicture = trimmedNonEmpty(record.profilePic);
    std::optional<QString> previous;
    if (m_user && m_user->userId == record.userId) previous = m_user->profile;

    if (newPicture) record.profile = *newPicture;
    else if (previous && !previous->trimmed().isEmpty()) record.profile = *previous;

    // Set before the preferences are written: listeners get the new profile at once, and
    // extrasOf() below reads it from m_user.
    m_user = record;
    notifyIfChanged(before);

    const SharedPreferenceManager prefs;
    // Groups the calls below into one write, which happens when this object is destroyed at the
    // end of the function.
    const PreferenceStore::Batch oneWrite;
    // A null id removes the key, and the next load then starts signed out.
    prefs.setString(kUserId, record.userId.isNull() ? std::nullopt : std::optional(record.userId));
    // Trimmed only in the stored copy; the record in memory keeps its text as it came, which is
    // why getUserName trims again.
    prefs.setString(kFirstName, record.firstName.trimmed());
    prefs.setString(kLastName, record.lastName.trimmed());
    prefs.setString(kEmail, record.email.trimmed());
    prefs.setInt(kMobile, record.mobile);
    // A picture carried over from memory is not written again.
    if (newPicture) prefs.setString(kProfilePicture, *newPicture);
    // An empty state, city or exam type leaves the stored value as it is.
    if (!record.state.isEmpty()) prefs.setString(kState, record.state);
    if (!record.city.isEmpty()) prefs.setString(kCity, record.city);
    prefs.setInt(kStateId, record.stateId);
    prefs.setInt(kCityId, record.cityId);
    if (!record.examType.isEmpty()) prefs.setString(kExamType, record.examType.trimmed());
    prefs.setString(kExtras, extrasOf());
    // Nothing here waits; co_return makes the function a coroutine, so callers can co_await it
    // like the others.
    co_return;
}

// Throws SecretReadFailure when the keyring does not answer: that is no
// missing token, and must not sign anyone out.
QCoro::Task<QString> UserDataHelper::getAuthToken()
{
    const std::optional<QString> token = co_await SecretStore::instance().read(kAuthToken);
    // An absent token becomes an empty text, so emptiness is the test for "no token".
    co_return token.value_or(QString());
}

// No token means remove it. The token is taken by value, so it lives in the coroutine while
// write() holds a reference to it.
QCoro::Task<> UserDataHelper::saveAuthToken(std::optional<QString> token)
{
    if (token) co_await SecretStore::instance().write(kAuthToken, *token);
    else co_await SecretStore::instance().remove(kAuthToken);
}

// Looks at the user record alone; the token is not consulted.
bool UserDataHelper::isUserLoggedIn() const { return m_user && !m_user->userId.isEmpty(); }

// The joining space is always there: without a user the result is a single space, not an empty
// text.
QString UserDataHelper::getUserName() const
{
    const QString first = m_user ? m_user->firstName.trimmed() : QString();
    const QString last = m_user ? m_user->lastName.trimmed() : QString();
    return first + QLatin1Char(' ') + last;
}

// The category list counts only while it agrees with the exam type: type "Bank" accepts a list
// starting with "bank ", since case and outer spaces are ignored, but not one starting with
// "Rail". An empty type accepts any list.
QList<CategoryItem> UserDataHelper::currentExams() const
{
    if (!m_user || !m_user->categories || m_user->categories->isEmpty()) return {};
    const QString examType = m_user->examType.trimmed();
    if (examType.isEmpty()
        || m_user->categories->first().name.trimmed().toLower() == examType.toLower())
        return *m_user->categories;
    return {};
}

// Tries three sources in order: the user's categories, the saved names, then the exam type alone.
// With no categories, type "B" and saved names A and C, the saved list does not start with B, so
// the answer is just B.
QStringList UserDataHelper::currentExamNames() const
{
    const QList<CategoryItem> exams = currentExams();
    if (!exams.isEmpty()) {
        QStringList names;
        for (const CategoryItem &c : exams) names << c.name;
        return names;
    }
    const QString examType = m_user ? m_user->examType.trimmed() : QString();
    if (!m_selectedExamNames.isEmpty()
        && (examType.isEmpty() || m_selectedExamNames.first().toLower() == examType.toLower()))
        return m_selectedExamNames;
    return examType.isEmpty() ? QStringList() : QStringList{examType};
}

// Names the first and counts the rest: A, B and C give "A +2", while A alone stays "A".
QString UserDataHelper::examsLabelFor(const QStringList &names)
{
    if (names.isEmpty()) return {};
    if (names.size() == 1) return names.first();
    return names.first() + QStringLiteral(" +") + QString::number(names.size() - 1);
}

void UserDataHelper::saveSelectedExamNames(const QStringList &names)
{
    m_selectedExamNames = names;
    SharedPreferenceManager().setString(
        kSelectedExams,
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact)));
    // Raised without a comparison, since signature() does not cover these names; saving the same
    // list again notifies too.
    ++m_revision;
    emit revisionChanged();
}

// Nothing means that no choice was saved for the item, which differs from a saved choice with an
// empty zone id.
std::optional<QString> UserDataHelper::getZone(ZoneScope scope, const QString &itemId) const
{
    const ZoneChoices *choices = m_zones.find(scope);
    if (!choices || !choices->contains(itemId)) return std::nullopt;
    return choices->value(itemId);
}

// Writes all scopes as one JSON text, so m_zones must be up to date before the call. No zone
// change raises the revision.
void UserDataHelper::writeUserZones()
{
    SharedPreferenceManager().setString(kUserZones, compact(m_zones.toJson()));
}

void UserDataHelper::saveZone(const QString &itemId, ZoneScope scope, const QString &zoneId)
{
    m_zones.at(scope).insert(itemId, zoneId);
    writeUserZones();
}

void UserDataHelper::saveUserZones(const UserZones &zones)
{
    m_zones = zones;
    writeUserZones();
}

void UserDataHelper::mergeUserZones(const UserZones &zones)
{
    // Replaces each incoming scope as a whole: items 1 and 2 merged with 2 and 3 leave 2 and 3.
    // Scopes that do not come in stay.
    for (const auto &[scope, choices] : zones.scopes) m_zones.at(scope) = choices;
    writeUserZones();
}

QCoro::Task<> UserDataHelper::logOutUser()
{
    // Raised before the wait below, so code that runs meanwhile already sees the new number.
    ++m_sessionGeneration;
    // Device keys and keys with a kept prefix survive this.
    m_preferences.clear();
    // The token lives outside the preference file; it goes with the user.
    co_await SecretStore::instance().remove(kAuthToken);
    // Taken after the wait, so the comparison covers only the reset below; until then m_user still
    // holds the old user.
    const QString before = signature();
    m_user.reset();
    m_zones = {};
    m_selectedExamNames.clear();
    notifyIfChanged(before);
}

// The first call may build the helper and load the stored user. No user gives nothing rather than
// an empty id.
std::optional<QString> MyDevice::userId()
{
    const auto &user = UserDataHelper::getInstance().user();
    if (!user) return std::nullopt;
    return user->userId;
}

#include "moc_user_data_helper.cpp"
