/*
 * Holds the signed-in student's record, the dashboard and today's class counts, and sends profile
 * changes to the service. Reads of the record are shared through m_userRefresh; updates send a
 * form, check that the same student is still signed in, store the answer and then make earlier
 * reads worthless. Every await may outlive a sign-out, so the code notes a counter or the user id
 * before it and compares afterwards. m_generation rises with each clear, m_userWrites with each
 * stored update.
 */
#include "view_model/profile_view_model.h"

#include "persistence/user_data_helper.h"
#include "network/failures.h"
#include "repository/profile_repository.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QDate>
#include <QPointer>

ProfileViewModel &ProfileViewModel::getInstance()
{
    static ProfileViewModel *instance = [] {
        auto *created = new ProfileViewModel(ProfileRepository::getInstance());
        // Nobody awaits this first refresh, so its failure has to be caught here. The model is
        // passed as a parameter rather than captured: the coroutine keeps its parameters, while
        // captures would die with the temporary lambda.
        [](ProfileViewModel *model) -> QCoro::Task<> {
            try {
                co_await model->refreshUserData();
            } catch (...) {
                LoggingManager::logError(QStringLiteral("ProfileViewModel initial refresh failed"), std::current_exception());
            }
        }(created);
        return created;
    }();
    return *instance;
}

ProfileViewModel::ProfileViewModel(ProfileRepository &repository)
    : m_repository(repository)
    , m_userRefresh([this] { return readUserData(); })
    , m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("profile data"), [this] { clearUserData(); }))
{
}

// Calls that overlap share one read of the record, until storedUpdatedUser or clearUserData makes
// m_userRefresh forget it.
QCoro::Task<> ProfileViewModel::refreshUserData()
{
    co_await m_userRefresh.get();
}

QCoro::Task<bool> ProfileViewModel::readUserData()
{
    // The store only seeds m_user. Once a record is held here, it decides whose data is asked for.
    if (!m_user) m_user = UserDataHelper::getInstance().user();
    if (!m_user || m_user->userId.isEmpty()) co_return false;
    const quint64 generation = m_generation;
    const quint64 writes = m_userWrites;
    auto reading = m_repository.getUserData(m_user->userId);
    GetUserDetailsResponse response = co_await reading;
    // This check must stay ahead of the lines that use m_user, because clearUserData may have
    // emptied it during the await. A changed m_userWrites means an update was stored meanwhile,
    // and this answer may be older than that update.
    if (generation != m_generation || writes != m_userWrites || !response.data) co_return false;
    UserDetailsData user = *response.data;
    if (user.profile.isEmpty() && !user.profilePic.isEmpty()) user.profile = user.profilePic;
    // A reply without the id is still this user's record; one of another user never replaces it.
    if (user.userId.isEmpty()) user.userId = m_user->userId;
    if (user.userId != m_user->userId) throw TextFailure(QStringLiteral("Something went wrong"));
    m_user = user;
    // The save is started but not awaited: the read counts as done once m_user holds the record.
    auto saving = UserDataHelper::getInstance().saveUserData(user);
    Q_UNUSED(saving);
    co_return true;
}

// To be called after the updated record is in the store. The raised counter makes a read already
// under way discard its answer, which would otherwise put the old record back over the new one.
void ProfileViewModel::storedUpdatedUser()
{
    ++m_userWrites;
    // The next refresh reads the record as it is after the update, instead
    // of joining a read begun before it.
    m_userRefresh.forget();
}

void ProfileViewModel::clearUserData()
{
    m_user.reset();
    // A read of the earlier user still runs to its end, but lands nowhere
    // and is not joined: the next refresh reads the user stored by then.
    m_userRefresh.forget();
    // This raises m_generation, which is what makes the earlier read discard its answer.
    clear();
}

namespace {

// What an upload's failure says: the body's `message`, else its `msg`, else
// the general text; a text failure stays as it is.
[[noreturn]] void rethrowAsText(std::exception_ptr failure)
{
    // Only a TransportError is translated. Other exceptions match no handler here and leave
    // unchanged, so the function never returns normally.
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError &error) {
        QJsonObject body;
        if (const auto object = failures::jsonObjectBody(error)) body = *object;
        // An empty text is passed over: a body with an empty "message" and a filled "msg" yields
        // the "msg" text.
        for (const char *key : {"message", "msg"})
            if (const QString text = json::text(body, QLatin1String(key)); !text.isEmpty()) throw TextFailure(text);
        throw TextFailure(failures::somethingWentWrong());
    }
}

// Sends the profile form; a failure comes back as the text it shows.
QCoro::Task<GetUserDetailsResponse> sendForm(ProfileRepository &repository, UpdateProfileDataRequest request)
{
    std::optional<GetUserDetailsResponse> answer;
    std::exception_ptr failure;
    try {
        auto sending = repository.updateUserProfile(std::move(request));
        answer = co_await sending;
    } catch (...) {
        failure = std::current_exception();
    }
    // rethrowAsText does not return, so the answer is certain to be filled on the next line.
    if (failure) rethrowAsText(failure);
    co_return std::move(*answer);
}

// The answer's record of the student signed in; a record of another student
// never replaces the one signed in.
UserDetailsData recordOf(const GetUserDetailsResponse &answer, const QString &signedInId)
{
    UserDetailsData updated = *answer.data;
    // With "17" signed in, an answer without an id is stored as "17", and one with "18" fails.
    // Filling the id in matters because later updates compare the stored id with the signed-in
    // one.
    if (updated.userId.isEmpty()) updated.userId = signedInId;
    if (updated.userId != signedInId) throw TextFailure(failures::somethingWentWrong());
    return updated;
}

// All or nothing: if one of three exams lacks a server id, the result is none, so that callers
// fall back to names instead of sending an incomplete choice. An empty list also gives none, so
// callers that treat it differently must test for it themselves.
std::optional<QStringList> serverIdsOf(const QList<CategoryItem> &exams)
{
    if (exams.isEmpty()) return std::nullopt;
    QStringList ids;
    for (const CategoryItem &exam : exams) {
        if (!exam.hasServerId()) return std::nullopt;
        ids << exam.id;
    }
    return ids;
}

} // namespace

// Sends the stored identity together with whichever of the three values are given. Without a
// signed-in user it returns quietly and nothing is sent, so a normal return does not prove that an
// upload took place.
QCoro::Task<> ProfileViewModel::updateCachedUser(std::optional<QStringList> categoryIds,
                                                 std::optional<QString> examPreparingFor, std::optional<QString> language)
{
    UserDataHelper &store = UserDataHelper::getInstance();
    if (!store.user() || store.user()->userId.isEmpty()) co_return;
    // The form carries the identity as the service holds it, not a stale copy.
    try {
        // A failed refresh does not stop the update; the form then carries the identity already in
        // the store.
        co_await refreshUserData();
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("ProfileViewModel: the user read before the update failed"),
                                   std::current_exception());
    }
    // Asked again because the user may have signed out during the refresh.
    if (!store.user() || store.user()->userId.isEmpty()) co_return;
    // This reference only serves to fill the form before the upload suspends. After that the
    // copied id stands for the user.
    const UserDetailsData &user = *store.user();
    // Read now: the stored user may change hands while the upload runs.
    const QString signedInId = user.userId;
    UpdateProfileDataRequest request;
    request.userId = user.userId;
    request.firstName = user.firstName;
    request.lastName = user.lastName;
    request.email = user.email;
    request.mobile = user.mobile;
    request.categoryIds = std::move(categoryIds);
    request.examPreparingFor = std::move(examPreparingFor);
    request.language = std::move(language);
    const GetUserDetailsResponse answer = co_await sendForm(m_repository, std::move(request));
    // The session ended or another user signed in meanwhile: the answer is
    // the earlier user's record and is not stored over the current one.
    if (!store.user() || store.user()->userId != signedInId) co_return;
    const UserDetailsData updated = recordOf(answer, signedInId);
    auto storing = store.saveUserData(updated);
    co_await storing;
    // m_user and the counter change only after the save. A read that ends during the save is
    // overwritten here, and one that ends later finds m_userWrites raised and drops its answer.
    m_user = updated;
    storedUpdatedUser();
}

QCoro::Task<> ProfileViewModel::saveExams(QList<CategoryItem> exams)
{
    UserDataHelper &store = UserDataHelper::getInstance();
    QStringList names;
    for (const CategoryItem &exam : exams) names << exam.name;
    // The names are stored before the upload, so the choice survives if sending fails. An empty
    // choice clears them and sends nothing.
    store.saveSelectedExamNames(names);
    if (exams.isEmpty()) co_return;
    const std::optional<QStringList> ids = serverIdsOf(exams);
    // Either the ids or one name is sent, never both. If A has a server id and B has none, the
    // service gets just the name of A, and both names stay stored locally.
    auto sending = updateCachedUser(ids, ids ? std::nullopt : std::optional<QString>(exams.first().name), std::nullopt);
    co_await sending;
    // Once the ids have been sent the local names are no longer needed. They are kept if no user
    // is in the store, since the update may then have returned without sending.
    if (ids && store.user()) store.saveSelectedExamNames({});
}

QCoro::Task<QString> ProfileViewModel::updateUserProfile(QString name, QString email, qint64 mobile,
                                                         std::optional<QString> picture, std::optional<QString> category,
                                                         std::optional<QMap<QString, QString>> zones,
                                                         std::optional<qint64> cityId, std::optional<QString> dob,
                                                         std::optional<QList<CategoryItem>> exams,
                                                         std::optional<QString> fatherName, std::optional<QString> gender,
                                                         std::optional<qint64> stateId)
{
    // The id comes from m_user, so a record must have been read into this object before the form
    // can be sent.
    if (!m_user || m_user->userId.isEmpty()) throw TextFailure(failures::somethingWentWrong());
    const QString signedInId = m_user->userId;
    // Three cases follow from exams: unset leaves the stored names alone, an empty list clears
    // them and sends no exam, and a filled list goes out as ids or, failing that, as its first
    // name.
    const std::optional<QStringList> ids = exams ? serverIdsOf(*exams) : std::nullopt;
    UpdateProfileDataRequest request;
    request.userId = signedInId;
    // The name splits at the first space: "Asha Devi Rao" becomes "Asha" and "Devi Rao". A single
    // word leaves the last name empty.
    const qsizetype blank = name.indexOf(u' ');
    request.firstName = blank < 0 ? name : name.left(blank).trimmed();
    request.lastName = blank < 0 ? QString() : name.mid(blank).trimmed();
    request.email = std::move(email);
    request.mobile = mobile;
    request.profile = std::move(picture);
    request.dob = std::move(dob);
    if (!ids && exams && !exams->isEmpty()) request.examPreparingFor = exams->first().name;
    request.stateId = stateId;
    request.cityId = cityId;
    request.fatherName = std::move(fatherName);
    request.category = std::move(category);
    request.gender = std::move(gender);
    request.categoryIds = ids;
    request.packages = std::move(zones);
    const GetUserDetailsResponse answer = co_await sendForm(m_repository, std::move(request));
    UserDataHelper &store = UserDataHelper::getInstance();
    // Signed out, or another student signed in, while the form was on its way.
    if (!store.user() || store.user()->userId != signedInId) throw TextFailure(failures::somethingWentWrong());
    const UserDetailsData updated = recordOf(answer, signedInId);
    auto storing = store.saveUserData(updated);
    co_await storing;
    // m_user still holds the record from before the update. Forgetting earlier reads here ensures
    // that the refresh started below begins a new one and brings m_user up to date.
    storedUpdatedUser();
    if (exams) {
        QStringList names;
        // With ids on the service an empty list is saved, which removes names left from an earlier
        // choice.
        if (!ids)
            for (const CategoryItem &exam : *exams) names << exam.name;
        store.saveSelectedExamNames(names);
    }
    if (updated.userZones) store.mergeUserZones(*updated.userZones);
    // Runs on without being awaited, so the caller gets the service's message at once. A failure
    // is only logged, since the update itself has already been stored.
    [](ProfileViewModel *model) -> QCoro::Task<> {
        try {
            co_await model->refreshUserData();
        } catch (...) {
            LoggingManager::logError(QStringLiteral("refreshUserData after the profile update failed"),
                                     std::current_exception());
        }
    }(this);
    co_return answer.msg;
}

QCoro::Task<QList<MyPackageZone>> ProfileViewModel::getMyPackageZones()
{
    co_return co_await m_repository.getMyPackageZones();
}

QCoro::Task<QString> ProfileViewModel::updateUserProfilePassword(QString newPassword)
{
    // Takes the user from the store and not from m_user, so it also works before the first refresh
    // has filled m_user.
    const auto &user = UserDataHelper::getInstance().user();
    if (!user || user->userId.isEmpty()) throw TextFailure(QStringLiteral("Something went wrong"));
    co_return co_await m_repository.updateUserProfilePassword(user->userId, std::move(newPassword));
}

QCoro::Task<std::optional<QString>> ProfileViewModel::sendDeleteOtp(std::optional<QString> reason)
{
    co_return co_await m_repository.sendDeleteOtp(std::move(reason));
}

// Only the service is told. What is held in this object stays until clearUserData runs.
QCoro::Task<QString> ProfileViewModel::deleteAccountWithOtp(QString otp)
{
    co_return co_await m_repository.verifyDeleteOtp(std::move(otp));
}

QCoro::Task<QString> ProfileViewModel::deleteAccount(QString password, std::optional<QString> reason)
{
    const DeleteAccountResponse response =
        co_await m_repository.deleteAccount(DeleteAccountRequest{std::move(password), std::move(reason)});
    co_return response.msg;
}

// Drops the dashboard and the class counts but not m_user; clearUserData does both. Each signal is
// emitted only if there was something to drop.
void ProfileViewModel::clear()
{
    ++m_generation;
    m_dashboardFetchedAt.reset();
    if (m_dashboard) {
        m_dashboard.reset();
        emit dashboardChanged();
    }
    // Returns early when no counts are held, so a reset added to this method belongs above this
    // line.
    if (!m_todayClassCounts) return;
    m_todayClassCounts.reset();
    emit todayClassCountsChanged();
}

QCoro::Task<> ProfileViewModel::refreshDashboard(bool force)
{
    const QDateTime now = m_clock->now();
    // After a read at 10:00:00, a call at 10:00:59 returns at once and one at 10:01:00 reads
    // again. The time comes from m_clock, and force skips the test.
    if (!force && m_dashboardFetchedAt && m_dashboardFetchedAt->msecsTo(now) < 60 * 1000) co_return;
    // Stamped before the read: a second call within the minute waits for nothing.
    m_dashboardFetchedAt = now;
    const quint64 generation = m_generation;
    try {
        auto pending = m_repository.getProfileDashboard();
        ProfileDashboard dashboard = co_await pending;
        if (generation != m_generation) co_return;
        m_dashboard = std::move(dashboard);
        emit dashboardChanged();
    } catch (...) {
        // Taking the stamp back lets the next call try again without waiting out the minute. After
        // a clear the stamp may belong to a newer read, so it is left alone. A dashboard already
        // shown stays.
        if (generation == m_generation) m_dashboardFetchedAt.reset();
        LoggingManager::logError(QStringLiteral("ProfileViewModel.refreshDashboard failed"), std::current_exception());
    }
}

QCoro::Task<QList<TimetableData>> ProfileViewModel::getTodayClasses()
{
    const QString userId = MyDevice::userId().value_or(QString());
    if (userId.isEmpty()) co_return QList<TimetableData>();
    auto pending = m_repository.getTodayClasses(userId, QDate::currentDate());
    co_return co_await pending;
}

// Gives one entry for each requested day, in the order asked, or fails as a whole if any day
// failed. Without a user id the list is empty.
QCoro::Task<QList<std::pair<QDate, QList<TimetableData>>>> ProfileViewModel::getClassesOn(QList<QDate> days)
{
    QList<std::pair<QDate, QList<TimetableData>>> result;
    const QString userId = MyDevice::userId().value_or(QString());
    if (userId.isEmpty()) co_return result;
    struct Day {
        QList<TimetableData> classes;
        std::exception_ptr failure;
        int settledAs = -1;
    };
    // Numbers the requests in the order they finish. The requests share ownership of this counter
    // and of the results, so both outlive each of them.
    auto settled = std::make_shared<int>(0);
    auto perDay = std::make_shared<QList<Day>>(days.size());
    const auto ask = [](ProfileRepository &repository, QString id, QDate day, std::shared_ptr<QList<Day>> into,
                        qsizetype at, std::shared_ptr<int> order) -> QCoro::Task<> {
        // The failure is recorded instead of thrown, so awaiting one day cannot cut short the wait
        // for the others.
        try {
            auto reading = repository.getTodayClasses(id, day);
            (*into)[at].classes = co_await reading;
        } catch (...) {
            (*into)[at].failure = std::current_exception();
        }
        (*into)[at].settledAs = (*order)++;
    };
    // All days are asked at once; each request starts here, not when awaited.
    std::vector<QCoro::Task<>> running;
    for (qsizetype i = 0; i < days.size(); ++i) running.push_back(ask(m_repository, userId, days.at(i), perDay, i, settled));
    for (QCoro::Task<> &day : running) co_await std::move(day);
    // The failure that happened first is reported, not that of the earliest day. If the third day
    // fails first (0) and the first day last (2), the third day's failure is thrown.
    const Day *first = nullptr;
    for (const Day &day : *perDay)
        if (day.failure && (!first || day.settledAs < first->settledAs)) first = &day;
    if (first) std::rethrow_exception(first->failure);
    for (qsizetype i = 0; i < days.size(); ++i) result.append({days.at(i), perDay->at(i).classes});
    co_return result;
}

QCoro::Task<> ProfileViewModel::refreshTodayClasses()
{
    const QString userId = MyDevice::userId().value_or(QString());
    if (userId.isEmpty()) co_return;
    const quint64 generation = m_generation;
    // Of overlapping reads only the newest may land: if read 2 answers before read 1, the late
    // answer finds m_todayClassesRead at 2 and is dropped. The generation covers a clear in the
    // same way.
    const quint64 read = ++m_todayClassesRead;
    try {
        auto pending = m_repository.getTodayClasses(userId, QDate::currentDate());
        const QList<TimetableData> classes = co_await pending;
        if (generation != m_generation || read != m_todayClassesRead) co_return;
        // The counts are taken against the time the answer arrives, not the time it was asked for.
        const TodayClassCounts counts = TodayClassCounts::from(classes, QDateTime::currentDateTime());
        // Equal counts emit no signal. Unset counts equal nothing, so the first answer after a
        // clear is always announced.
        if (m_todayClassCounts == counts) co_return;
        m_todayClassCounts = counts;
        emit todayClassCountsChanged();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("ProfileViewModel.refreshTodayClasses failed"), std::current_exception());
    }
}

#include "moc_profile_view_model.cpp"
