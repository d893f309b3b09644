/*
 * Holds the edit-profile form as a layer of typed and picked values over the stored user, until
 * save() checks it and send() passes it on in one request. The constructor fills the form from the
 * store, then starts separate loads for states, exam groups, the user and zones, which announce
 * their results as they arrive in no fixed order. Picks of state, city, exams and zones are kept
 * apart from the stored data, so labels can fall back to it and hasChanges() can compare. m_saving
 * and m_left close the form to a second save.
 */
#include "screens/profile/edit_profile_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/onboarding_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/photos/app_helper.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"
#include "utils/widgets/my_widget.h"
#include "view_model/profile_view_model.h"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <algorithm>

namespace {

QString joinedName(const UserDetailsData &user)
{
    // Blank parts are skipped before joining, so a missing last name leaves no trailing space.
    // hasChanges() relies on this when it compares with the trimmed field.
    QStringList parts;
    for (const QString &part : {user.firstName, user.lastName})
        if (!part.trimmed().isEmpty()) parts << part.trimmed();
    return parts.join(u' ').trimmed();
}

// A stored date of birth: an ISO date, or the date part of a date-time as
// written (a zone conversion must not move the day).
std::optional<QDate> parseDob(const std::optional<QString> &text)
{
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    // "2001-05-09T20:30:00Z" gives 9 May; converted to a zone five and a half hours ahead it would
    // become 10 May.
    QDate date = QDate::fromString(trimmed.left(10), Qt::ISODate);
    // Longer text must also parse as a whole, or "2001-05-09abc" would pass on its first ten
    // characters.
    if (trimmed.size() > 10 && !QDateTime::fromString(trimmed, Qt::ISODateWithMs).isValid()) date = QDate();
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QVariantMap row(qint64 id, const QString &name) { return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}}; }

// Rows sorted by their names, compared in lower case.
template <class T>
QVariantList byName(const QList<T> &items)
{
    // Pointers avoid copying whole states with their city lists just to sort them. They point into
    // items, which outlives this call.
    QList<const T *> kept;
    for (const T &item : items)
        if (item.id != -1) kept << &item;
    // The stable sort keeps names that differ only in case in their incoming order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const T *a, const T *b) { return a->name.toLower() < b->name.toLower(); });
    QVariantList rows;
    for (const T *item : kept) rows << row(item->id, item->name);
    return rows;
}

QVariantList textRows(const QStringList &texts)
{
    QVariantList rows;
    // Category and gender are stored as plain text, so the text serves as the id too.
    for (const QString &text : texts) rows << QVariantMap{{QStringLiteral("id"), text}, {QStringLiteral("name"), text}};
    return rows;
}

QVariantMap picker(QVariantList items, QVariant selected, const QString &title, const QString &subtitle,
                   const QString &searchHint)
{
    // An invalid selected value means that nothing is chosen yet. Pickers with nothing to offer
    // return an empty map instead of calling this.
    return {{QStringLiteral("items"), items},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("searchHint"), searchHint}};
}

} // namespace

EditProfileState::EditProfileState(QObject *parent) : QObject(parent), m_clock(&Clock::system())
{
    UserDataHelper &store = UserDataHelper::getInstance();
    // Forced, so stored values win at the start. Later calls are unforced and fill only blank
    // fields, which keeps a slow refresh from overwriting what is being typed.
    loadUserData(true);
    // Having this as the context object ends the connection when the form is destroyed.
    connect(&store, &UserDataHelper::revisionChanged, this, [this] { loadUserData(false); });
    loadStates();
    loadMainCategories();
    waitForStore();
    refreshAtStart();
    loadMyZones();
}

void EditProfileState::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

const UserDetailsData *EditProfileState::storedUser() const
{
    // The store comes first, and the view model's copy serves while the store has no user. Use the
    // returned pointer at once rather than across a wait, as the user behind it can be replaced.
    if (const auto &user = UserDataHelper::getInstance().user()) return &*user;
    if (const auto &user = ProfileViewModel::getInstance().user()) return &*user;
    return nullptr;
}

void EditProfileState::loadUserData(bool force)
{
    const UserDetailsData *user = storedUser();
    if (!user) return;
    loadAdditionalDetails();
    // While a new photo is pending the stored one is not read again; dropPendingPhoto() catches up
    // by calling this method.
    if (!m_pendingPhoto) {
        const QString profile = user->profile.trimmed();
        m_photoUrl = !profile.isEmpty() ? profile : user->profilePic.trimmed();
    }
    const QString name = joinedName(*user);
    // An empty stored value never wipes a field, and an unforced load leaves a non-blank one
    // alone.
    if (!name.isEmpty() && (force || m_name.trimmed().isEmpty())) m_name = name;
    const QString email = user->email.trimmed();
    if (!email.isEmpty() && (force || m_email.trimmed().isEmpty())) m_email = email;
    // A mobile of 0 or less counts as none, so the field never shows "0".
    if (user->mobile > 0 && (force || m_mobile.trimmed().isEmpty())) m_mobile = QString::number(user->mobile);
    notify();
}

void EditProfileState::loadAdditionalDetails()
{
    // These four details are filled once only. After that the form owns them, and later store
    // revisions leave the student's picks alone.
    if (m_detailsLoaded) return;
    const QString father = savedText(&UserDetailsData::fatherName);
    const QString category = savedText(&UserDetailsData::category);
    const QString gender = savedText(&UserDetailsData::gender);
    const std::optional<QDate> dob = savedDob();
    // The flag stays unset while the store has none of the four, so a later load can still fill
    // them.
    if (father.isEmpty() && category.isEmpty() && gender.isEmpty() && !dob) return;
    m_detailsLoaded = true;
    m_fatherName = father;
    m_dob = dob;
    m_category = category;
    m_gender = gender;
}

QCoro::Task<> EditProfileState::waitForStore()
{
    const auto loaded = co_await settle(this, UserDataHelper::getInstance().loaded());
    // Failure needs no branch: without a user loadUserData() returns early, and otherwise it uses
    // what is there.
    if (!loaded.ownerGone) loadUserData(false);
}

QCoro::Task<> EditProfileState::refreshAtStart()
{
    // A failed read leaves the form on what the store holds.
    const auto refreshed = co_await settle(this, ProfileViewModel::getInstance().refreshUserData());
    if (!refreshed.ownerGone) loadUserData(false);
}

QCoro::Task<> EditProfileState::loadStates()
{
    const auto loaded = co_await settle(this, OnboardingRepository::getInstance().getStateCityList());
    if (loaded.ownerGone) co_return;
    if (loaded.failure) {
        LoggingManager::logError(QStringLiteral("edit profile getStateCityList error"), loaded.failure);
        co_return;
    }
    // An empty answer never replaces a list already held.
    if (loaded.value->dataList.isEmpty()) co_return;
    // savedState() and savedCity() return pointers into this list, so none may be kept across a
    // reload.
    m_states = loaded.value->dataList;
    notify();
}

QCoro::Task<> EditProfileState::loadMainCategories()
{
    const auto loaded = co_await settle(this, OnboardingRepository::getInstance().getExamMainCategories());
    if (loaded.ownerGone) co_return;
    if (loaded.failure) {
        LoggingManager::logError(QStringLiteral("edit profile getExamMainCategories error"), loaded.failure);
        co_return;
    }
    m_mainCategories.clear();
    // Keyed by id for the lookup in examGroups(); if an id comes twice, the later group stays.
    for (const MainCategoryItem &group : *loaded.value) m_mainCategories.insert(group.id, group);
    notify();
}

QCoro::Task<> EditProfileState::loadMyZones()
{
    const auto loaded = co_await settle(this, ProfileViewModel::getInstance().getMyPackageZones());
    if (loaded.ownerGone) co_return;
    if (loaded.failure) {
        LoggingManager::logError(QStringLiteral("_loadMyZones error"), loaded.failure);
        co_return;
    }
    m_zonePackages.clear();
    // A package without zones offers nothing to choose, so it gets no row.
    for (const MyPackageZone &package : *loaded.value)
        if (!package.zones.isEmpty()) m_zonePackages << package;
    // The row model does not listen to changed(), so it has to be rebuilt by hand here and in
    // pickZone().
    showZones();
    notify();
}

void EditProfileState::setName(const QString &name)
{
    if (m_name == name) return;
    m_name = name;
    // Typing leaves out changed(), so properties tied to that signal are not read again on each
    // key.
    emit textsChanged();
    emit formChanged();
}

void EditProfileState::setFatherName(const QString &name)
{
    if (m_fatherName == name) return;
    m_fatherName = name;
    emit textsChanged();
    emit formChanged();
}

void EditProfileState::notify()
{
    // All three signals go out, because a load or a pick can alter labels, text fields and the
    // unsaved state alike.
    emit changed();
    emit textsChanged();
    emit formChanged();
}

void EditProfileState::showZones()
{
    QList<EditProfileZoneRows::Row> rows;
    for (const QVariant &row : zoneRows()) {
        const QVariantMap fields = row.toMap();
        rows.append({fields.value(QStringLiteral("packageId")).toString(), fields.value(QStringLiteral("packageName")).toString(),
                     fields.value(QStringLiteral("zoneName")).toString()});
    }
    m_zoneRows.show(std::move(rows));
}

// The list is flat: Qt expects a row under a valid parent to report no children.
int EditProfileZoneRows::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant EditProfileZoneRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case PackageIdRole: return row.packageId;
    case PackageNameRole: return row.packageName;
    case ZoneNameRole: return row.zoneName;
    default: return {};
    }
}

QHash<int, QByteArray> EditProfileZoneRows::roleNames() const
{
    return {{PackageIdRole, "packageId"}, {PackageNameRole, "packageName"}, {ZoneNameRole, "zoneName"}};
}

void EditProfileZoneRows::show(QList<Row> rows)
{
    // Compares only ids and names of packages, in order. If they match, the rows can stay in place
    // and at most their zones differ.
    const bool samePackages = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [](const Row &a, const Row &b) { return a.packageId == b.packageId && a.packageName == b.packageName; });
    if (!samePackages) {
        // m_rows may only be swapped between these two calls, so views drop their old indexes
        // first.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Picking a zone for the second of three packages sends one dataChanged, for row 1. The
        // view keeps its other rows, which a reset would rebuild.
        if (rows.at(i).zoneName == m_rows.at(i).zoneName) continue;
        m_rows[i].zoneName = rows.at(i).zoneName;
        emit dataChanged(index(int(i)), index(int(i)), {ZoneNameRole});
    }
}

QString EditProfileState::emailLabel() const
{
    QString label = m_email;
    // A zero-width space before the "@" lets a long address wrap there. It exists only in the
    // label: m_email, which is sent, stays without it.
    if (const qsizetype at = label.indexOf(u'@'); at >= 0) label.insert(at, QChar(0x200B));
    return label;
}

QString EditProfileState::mobileLabelFor(const QString &mobile)
{
    const QString trimmed = mobile.trimmed();
    // "1234567890" becomes "+91 12345 67890". Any other length is shown trimmed but ungrouped,
    // since the prefix and the split fit ten digits only.
    if (trimmed.size() != 10) return trimmed;
    return QStringLiteral("+91 ") + trimmed.left(5) + u' ' + trimmed.right(5);
}

QString EditProfileState::pendingPhotoUrl() const
{
    return m_pendingPhoto ? QUrl::fromLocalFile(*m_pendingPhoto).toString() : QString();
}

QString EditProfileState::savedName() const
{
    const auto &user = UserDataHelper::getInstance().user();
    return user ? joinedName(*user) : QString();
}

QString EditProfileState::savedText(const std::optional<QString> UserDetailsData::*field) const
{
    const auto &user = UserDataHelper::getInstance().user();
    // No user, no value and blank text all give "", so hasChanges() does not see a difference
    // between an unset field and an empty one.
    return user && (*user.*field) ? (*user.*field)->trimmed() : QString();
}

std::optional<QDate> EditProfileState::savedDob() const
{
    const auto &user = UserDataHelper::getInstance().user();
    return user ? parseDob(user->dob) : std::nullopt;
}

const StateCityData *EditProfileState::savedState() const
{
    const auto &user = UserDataHelper::getInstance().user();
    if (!user) return nullptr;
    // Finds nothing until the states have loaded; stateLabel() then falls back to the stored text.
    for (const StateCityData &state : m_states)
        if (state.id == user->stateId) return &state;
    return nullptr;
}

const CityData *EditProfileState::savedCity() const
{
    const auto &user = UserDataHelper::getInstance().user();
    if (!user) return nullptr;
    // Takes the state by reference, because the returned pointer must point into m_states and not
    // into a copy.
    const auto find = [&](const StateCityData &state) -> const CityData * {
        for (const CityData &city : state.cityList)
            if (city.id == user->cityId) return &city;
        return nullptr;
    };
    // A known state limits the search to its own cities, even if the city is not among them. The
    // other states are searched only when the stored state is not found.
    if (const StateCityData *state = savedState()) return find(*state);
    for (const StateCityData &state : m_states)
        if (const CityData *city = find(state)) return city;
    return nullptr;
}

const StateCityData *EditProfileState::currentState() const
{
    return m_pickedState ? &*m_pickedState : savedState();
}

const CityData *EditProfileState::currentCity() const
{
    // A newly picked state without a city yields null, so the stored city is never shown under the
    // wrong state.
    if (!m_pickedState && !m_pickedCity) return savedCity();
    return m_pickedCity ? &*m_pickedCity : nullptr;
}

bool EditProfileState::hasChanges() const
{
    // A picked city or exam list counts as a change even when it equals the stored one. Texts are
    // compared trimmed, so a trailing space alone does not count.
    return m_pendingPhoto || m_pickedState || m_pickedCity || m_pickedExams || !changedZones().isEmpty()
        || m_name.trimmed() != savedName() || m_fatherName.trimmed() != savedText(&UserDetailsData::fatherName)
        || m_dob != savedDob() || m_category != savedText(&UserDetailsData::category)
        || m_gender != savedText(&UserDetailsData::gender);
}

QString EditProfileState::stateLabel() const
{
    if (const StateCityData *state = currentState()) return state->name;
    const auto &user = UserDataHelper::getInstance().user();
    // Covers the time before the list arrives, and a stored id that the list does not contain.
    return !m_pickedState && user ? user->state.trimmed() : QString();
}

QString EditProfileState::cityLabel() const
{
    if (const CityData *city = currentCity()) return city->name;
    const auto &user = UserDataHelper::getInstance().user();
    // Once a new state is picked, the stored city's text must go too, leaving the label empty
    // until a city is chosen.
    return !m_pickedState && !m_pickedCity && user ? user->city.trimmed() : QString();
}

QString EditProfileState::dobLabel() const
{
    return m_dob ? QLocale(QLocale::English).toString(*m_dob, QStringLiteral("d MMMM yyyy")) : QString();
}

QString EditProfileState::dobText() const { return m_dob ? m_dob->toString(Qt::ISODate) : QString(); }

QList<CategoryItem> EditProfileState::examsInEffect() const
{
    // An empty picked list is a choice in its own right and hides the stored exams; only an absent
    // one falls back to them.
    return m_pickedExams ? *m_pickedExams : UserDataHelper::getInstance().currentExams();
}

QVariantList EditProfileState::examGroups() const
{
    struct Group {
        QString key;
        QVariantMap category;
        int count = 0;
    };
    // Groups keep the order in which their first exam appears, and that order decides which ones
    // are shown.
    QList<Group> groups;
    for (const CategoryItem &exam : examsInEffect()) {
        // An exam without a main category is keyed by its own id, so such exams are not lumped
        // together.
        const QString key = exam.mainCategoryId.isEmpty() ? exam.id : exam.mainCategoryId;
        auto found = std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.key == key; });
        if (found == groups.end()) {
            // Stands in until the main categories load: a blank name with the image of the group's
            // first exam.
            QVariantMap category{{QStringLiteral("id"), key},
                                 {QStringLiteral("name"), QString()},
                                 {QStringLiteral("image"), exam.image.value_or(QString()).trimmed()}};
            if (const auto main = m_mainCategories.constFind(exam.mainCategoryId); main != m_mainCategories.cend())
                category = {{QStringLiteral("id"), main->id},
                            {QStringLiteral("name"), main->name},
                            {QStringLiteral("image"), main->image.value_or(QString())}};
            groups.append({key, category, 0});
            // append() can move the list's storage, so the iterator is taken anew before it is
            // used.
            found = std::prev(groups.end());
        }
        ++found->count;
    }
    QVariantList shown;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, groups.size()); ++i)
        shown << QVariantMap{{QStringLiteral("category"), groups.at(i).category},
                             {QStringLiteral("count"), groups.at(i).count}};
    return shown;
}

int EditProfileState::examsBeyond() const
{
    // Counts exams, not groups: with groups of 4, 2, 1, 1 and 1 the first three cover 7 of 9,
    // which leaves 2.
    int counted = 0;
    for (const QVariant &group : examGroups()) counted += group.toMap().value(QStringLiteral("count")).toInt();
    return int(examsInEffect().size()) - counted;
}

QString EditProfileState::examsLabel() const
{
    // Both ways produce a store label, so picked exams read in the same style as stored ones.
    if (!m_pickedExams) return UserDataHelper::getInstance().examsLabel();
    QStringList names;
    for (const CategoryItem &exam : *m_pickedExams) names << exam.name;
    return UserDataHelper::examsLabelFor(names);
}

std::optional<QString> EditProfileState::zoneInEffect(const MyPackageZone &package) const
{
    // A choice made here wins over the package's own zone, which may itself be absent.
    if (const auto chosen = m_zoneChoices.constFind(package.packageId); chosen != m_zoneChoices.cend()) return *chosen;
    return package.zoneId;
}

QVariantList EditProfileState::zoneRows() const
{
    QVariantList rows;
    for (const MyPackageZone &package : m_zonePackages) {
        // Stays empty when no zone is set or when its id is not among the package's zones.
        QString zoneName;
        const std::optional<QString> id = zoneInEffect(package);
        for (const PackageZone &zone : package.zones)
            if (id && zone.zoneId == *id) {
                zoneName = zone.zoneName;
                break;
            }
        rows << QVariantMap{{QStringLiteral("packageId"), package.packageId},
                            {QStringLiteral("packageName"), package.packageName},
                            {QStringLiteral("zoneName"), zoneName}};
    }
    return rows;
}

QMap<QString, QString> EditProfileState::changedZones() const
{
    QMap<QString, QString> changed;
    for (const MyPackageZone &package : m_zonePackages) {
        const auto chosen = m_zoneChoices.constFind(package.packageId);
        // Choosing B over a stored A gives one entry, and choosing A again removes it. Without a
        // stored zone, any choice counts as a change.
        if (chosen != m_zoneChoices.cend() && (!package.zoneId || *chosen != *package.zoneId))
            changed.insert(package.packageId, *chosen);
    }
    return changed;
}

QVariantMap EditProfileState::statePicker() const
{
    if (m_states.isEmpty()) {
        // Asking for the picker is what shows the toast, so this must be called on a tap and not
        // from a binding.
        ToastUtils::showToast(QStringLiteral("States are still loading"));
        return {};
    }
    const StateCityData *current = currentState();
    return picker(byName(m_states), current ? QVariant(row(current->id, current->name)) : QVariant(),
                  QStringLiteral("Select state"), QStringLiteral("Used to show exams and batches near you."),
                  QStringLiteral("Search state"));
}

QVariantMap EditProfileState::cityPicker() const
{
    const StateCityData *state = currentState();
    // The cities come from the state in effect, so there is no list to offer without one.
    if (!state) {
        ToastUtils::showToast(QStringLiteral("Select a state first"));
        return {};
    }
    const CityData *current = currentCity();
    return picker(byName(state->cityList), current ? QVariant(row(current->id, current->name)) : QVariant(),
                  QStringLiteral("Select city"), QStringLiteral("Cities in ") + state->name + u'.',
                  QStringLiteral("Search city"));
}

QVariantMap EditProfileState::categoryPicker() const
{
    const QStringList options{QStringLiteral("General"), QStringLiteral("OBC (NCL)"), QStringLiteral("OBC (CL)"),
                              QStringLiteral("SC"),      QStringLiteral("ST"),        QStringLiteral("EWS")};
    // The selected row is built from the stored text itself, so a value outside the six options is
    // still passed along.
    return picker(textRows(options), m_category.isEmpty() ? QVariant() : QVariant(textRows({m_category}).first()),
                  QStringLiteral("Select category"), QStringLiteral("Used for fee, age relaxation and cut-off marks."),
                  QStringLiteral("Search"));
}

QVariantMap EditProfileState::genderPicker() const
{
    const QStringList options{QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Other")};
    return picker(textRows(options), m_gender.isEmpty() ? QVariant() : QVariant(textRows({m_gender}).first()),
                  QStringLiteral("Select gender"), QStringLiteral("Some exams have separate vacancies and fee rules."),
                  QStringLiteral("Search"));
}

QVariantMap EditProfileState::zonePicker(const QString &packageId) const
{
    // send() has already collected the zones by now, so a later choice would not be part of that
    // save.
    if (m_saving) return {};
    for (const MyPackageZone &package : m_zonePackages) {
        if (package.packageId != packageId) continue;
        QVariantList items;
        QVariant selected;
        const std::optional<QString> id = zoneInEffect(package);
        for (const PackageZone &zone : package.zones) {
            const QVariantMap item{{QStringLiteral("id"), zone.zoneId}, {QStringLiteral("name"), zone.zoneName}};
            items << item;
            // The first match wins, as in zoneRows(), so the picker and the row agree if an id is
            // repeated.
            if (id && zone.zoneId == *id && !selected.isValid()) selected = item;
        }
        return picker(items, selected, QStringLiteral("Select zone"), QString(), QStringLiteral("Search zone"));
    }
    return {};
}

void EditProfileState::pickState(qint64 id)
{
    const StateCityData *current = currentState();
    // Picking the same state again must not reach the reset below, which would drop a city already
    // chosen.
    if (current && current->id == id) return;
    const auto chosen = std::find_if(m_states.cbegin(), m_states.cend(), [id](const StateCityData &s) { return s.id == id; });
    if (chosen == m_states.cend()) return;
    // The stored state again: the stored city comes back with it.
    const StateCityData *saved = savedState();
    // Dropping the pick, rather than storing an equal one, lets hasChanges() return to false and
    // currentCity() fall back to the stored city.
    if (saved && saved->id == id) m_pickedState.reset();
    else m_pickedState = *chosen;
    // A city belongs to one state, so it never survives a change of state. With a new state,
    // save() then insists on a city.
    m_pickedCity.reset();
    notify();
}

void EditProfileState::pickCity(qint64 id)
{
    const StateCityData *state = currentState();
    if (!state) return;
    // Only cities of the state in effect are accepted; an unknown id changes nothing.
    for (const CityData &city : state->cityList)
        if (city.id == id) {
            // Kept even when it is the stored one: the save sends both ids again.
            m_pickedCity = city;
            notify();
            return;
        }
}

void EditProfileState::pickDob(const QString &date)
{
    const QDate picked = QDate::fromString(date, Qt::ISODate);
    // Text that cannot be read keeps the date already there instead of clearing it.
    if (!picked.isValid()) return;
    m_dob = picked;
    notify();
}

void EditProfileState::pickCategory(const QString &category)
{
    // An empty value is ignored, so a category once set can be changed but not removed by a pick.
    if (category.isEmpty()) return;
    m_category = category;
    notify();
}

void EditProfileState::pickGender(const QString &gender)
{
    if (gender.isEmpty()) return;
    m_gender = gender;
    notify();
}

void EditProfileState::pickZone(const QString &packageId, const QString &zoneId)
{
    if (m_saving || packageId.isEmpty() || zoneId.isEmpty()) return;
    // Choices are stored by package id, apart from the packages, so reloading the zones does not
    // lose them.
    m_zoneChoices.insert(packageId, zoneId);
    showZones();
    notify();
}

void EditProfileState::setPickedExams(QList<CategoryItem> exams)
{
    m_pickedExams = std::move(exams);
    notify();
}

void EditProfileState::pickExams()
{
    if (m_saving) return;
    QStringList preselected;
    // An existing pick is used even when empty, so exams cleared earlier do not come back
    // preselected.
    if (m_pickedExams) {
        for (const CategoryItem &exam : *m_pickedExams) preselected << exam.id;
    } else if (const QList<CategoryItem> current = UserDataHelper::getInstance().currentExams(); !current.isEmpty()) {
        for (const CategoryItem &exam : current) preselected << exam.id;
    } else {
        // Without stored exam items the names are passed in place of ids.
        preselected = UserDataHelper::getInstance().currentExamNames();
    }
    runPickExams(preselected);
}

QCoro::Task<> EditProfileState::runPickExams(QStringList preselected)
{
    const auto picked = co_await settle(
        this, AppRouter::instance().pushForResult(ExamPickerRoute(ExamPickerRouteArgs{true, std::move(preselected)})));
    // Only a real list counts as a pick; any other result leaves the exams as they were.
    if (!picked.succeeded() || picked.value->typeId() != QMetaType::QVariantList) co_return;
    QList<CategoryItem> exams;
    for (const QVariant &entry : picked.value->toList()) {
        const QVariantMap exam = entry.toMap();
        CategoryItem item;
        item.id = exam.value(QStringLiteral("id")).toString();
        item.name = exam.value(QStringLiteral("name")).toString();
        item.mainCategoryId = exam.value(QStringLiteral("mainCategoryId")).toString();
        // Left unset when missing, so that "no image" stays distinct from an image with empty
        // text.
        if (const QString image = exam.value(QStringLiteral("image")).toString(); !image.isEmpty()) item.image = image;
        exams << item;
    }
    setPickedExams(std::move(exams));
}

void EditProfileState::choosePhoto()
{
    if (!m_saving) runChoosePhoto();
}

QCoro::Task<> EditProfileState::runChoosePhoto()
{
    const auto picked = co_await settle(this, AppHelper::getPhoto(false));
    // Success with no path inside leaves the current photo in place.
    if (!picked.succeeded() || !*picked.value) co_return;
    acceptPhoto(**picked.value);
}

bool EditProfileState::acceptPhoto(const QString &path)
{
    // A file of exactly maxPhotoBytes is accepted. The toast names the limit in words, so the two
    // must change together.
    if (QFileInfo(path).size() > maxPhotoBytes) {
        ToastUtils::showToast(QStringLiteral("Pick a photo up to 5 MB"));
        return false;
    }
    m_pendingPhoto = path;
    notify();
    return true;
}

void EditProfileState::dropPendingPhoto()
{
    if (!m_pendingPhoto) return;
    m_pendingPhoto.reset();
    // Brings back the stored photo's address, which earlier loads skipped while the new photo was
    // pending.
    loadUserData(false);
}

void EditProfileState::openDeleteAccount()
{
    appRouter().pushPlainPage(QStringLiteral("DeleteAccountScreen"), {});
}

void EditProfileState::discard()
{
    // Set before leave() goes out, so from this point save() refuses to run.
    m_left = true;
    notify();
    emit leave();
}

void EditProfileState::save()
{
    // Once saved the page is closing: a second tap would send the form again.
    if (m_saving || m_left) return;
    const QString name = m_name.trimmed();
    const QString email = m_email.trimmed();
    const QString mobile = m_mobile.trimmed();
    bool parsed = false;
    // Only the flag matters here: inner spaces, letters and numbers beyond 64 bits all fail.
    // send() converts the same text again.
    mobile.toLongLong(&parsed);
    QString problem;
    // Only the first problem found is reported. The city check comes last and applies only to a
    // state picked here.
    if (name.isEmpty()) problem = QStringLiteral("Name can't be empty");
    else if (email.isEmpty()) problem = QStringLiteral("Email can't be empty");
    else if (mobile.isEmpty()) problem = QStringLiteral("Phone can't be empty");
    else if (!parsed) problem = QStringLiteral("Invalid phone number");
    else if (m_pickedState && !m_pickedCity) problem = QStringLiteral("Please select a city");
    if (!problem.isEmpty()) {
        // Wrapped as an exception so that form problems are shown the same way as failures from
        // the service.
        ToastUtils::handleErrors(std::make_exception_ptr(TextFailure(problem)), this);
        return;
    }
    // Set before send() starts, so a second tap stops at the guard above.
    m_saving = true;
    notify();
    send();
}

QCoro::Task<> EditProfileState::send()
{
    const QString trimmedFather = m_fatherName.trimmed();
    // Three outcomes: typed text is sent, an emptied field sends "" if a name is stored, and an
    // empty field with nothing stored sends no value.
    std::optional<QString> father;
    if (!trimmedFather.isEmpty()) father = trimmedFather;
    else if (!savedText(&UserDetailsData::fatherName).isEmpty()) father = QString(); // clears the stored name
    const StateCityData *state = currentState();
    // Only a city picked here is sent. Ids are copied out before the wait, since the state pointer
    // may not stay valid across it.
    const std::optional<qint64> cityId = m_pickedCity ? std::optional<qint64>(m_pickedCity->id) : std::nullopt;
    // The state travels only with a city picked here.
    const std::optional<qint64> stateId = m_pickedCity && state ? std::optional<qint64>(state->id) : std::nullopt;
    const QMap<QString, QString> zones = changedZones();
    // An absent optional means there is no value to send for that field. Category, date of birth
    // and gender go along whenever they are set, changed or not. The arguments are built before
    // the first wait, so they match what save() has just checked.
    const auto sent = co_await settle(
        this, ProfileViewModel::getInstance().updateUserProfile(
                  m_name.trimmed(), m_email.trimmed(), m_mobile.trimmed().toLongLong(), m_pendingPhoto,
                  m_category.isEmpty() ? std::nullopt : std::optional<QString>(m_category),
                  zones.isEmpty() ? std::nullopt : std::optional<QMap<QString, QString>>(zones), cityId,
                  m_dob ? std::optional<QString>(m_dob->toString(QStringLiteral("yyyy-MM-dd"))) : std::nullopt,
                  m_pickedExams, father, m_gender.isEmpty() ? std::nullopt : std::optional<QString>(m_gender),
                  stateId));
    if (sent.ownerGone) co_return;
    // Cleared on success as well; from there m_left takes over as the guard.
    m_saving = false;
    if (sent.failure) {
        // Every typed and picked value stays in place, so the student can try again at once.
        notify();
        ToastUtils::handleErrors(sent.failure, this);
        co_return;
    }
    m_left = true;
    notify();
    MyWidget::showSuccessSnackBar(this, *sent.value);
    // leave() follows 600 ms after the success message, and m_left blocks another save in between.
    m_clock->callLater(600, this, [this] { emit leave(); });
}

#include "moc_edit_profile_state.cpp"
