/*
 * Runs the form for a student's success story: it prefills name, picture and place from the saved
 * user, keeps the state and city pickers in step, and sends the trimmed fields with an optional
 * photo. StoryLocations holds the picker rules without service calls; CreateTestimonialForm adds
 * the waiting, the signals and the toasts. Places load from the constructor, and the saved state
 * and city are matched once that list arrives. submit checks the form, sets m_submitting and hands
 * a finished map to send.
 */
#include "screens/testimonials/create_testimonial_form.h"

#include "core/async/owned_task.h"
#include "persistence/user_data_helper.h"
#include "repository/story_request_exception.h"
#include "utils/logging/logging_manager.h"
#include "utils/photos/app_helper.h"
#include "utils/toast/toast_utils.h"
#include "view_model/home_view_model.h"
#include "view_model/onboarding_view_model.h"

#include <QUrl>

// Id -1 marks a placeholder: complete refuses it, chooseState offers no further cities for it and
// findSaved treats it as no id.
StateCityData StoryLocations::placeholderState()
{
    StateCityData state;
    state.id = -1;
    state.name = QStringLiteral("Select State");
    state.cityList = {placeholderCity()};
    return state;
}

CityData StoryLocations::placeholderCity()
{
    CityData city;
    city.id = -1;
    city.name = QStringLiteral("Select City");
    return city;
}

// Both lists start with their placeholder, so index 0 stands for no choice.
StoryLocations StoryLocations::initial()
{
    StoryLocations places;
    places.state = placeholderState();
    places.city = placeholderCity();
    places.states = {places.state};
    places.cities = {places.city};
    return places;
}

namespace {

// The first entry with the saved id, else the first with the saved name.
template <class Entry>
qsizetype findSaved(const QList<Entry> &entries, std::optional<qint64> id, const QString &name)
{
    // The whole list is searched by id before a name counts, so a renamed entry is still found. An
    // id that matches nothing falls back to the name: with id 5 missing and " goa " saved, "Goa"
    // is found.
    if (id && *id != -1) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i).id == *id) return i;
    }
    const QString wanted = name.trimmed();
    if (!wanted.isEmpty()) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i).name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

} // namespace

StoryLocations StoryLocations::arrived(const QList<StateCityData> &serviceStates, const Saved &saved)
{
    StoryLocations places = initial();
    if (serviceStates.isEmpty()) return places;
    places.states.append(serviceStates);
    const qsizetype state = findSaved(serviceStates, saved.stateId, saved.stateName);
    if (state < 0) return places;
    // states has the placeholder in front, so the service's entry 0 is index 1 here. This call
    // also fills places.state, whose cities are searched next; without a known state the saved
    // city is not looked up.
    places.chooseState(int(state + 1));
    const qsizetype city = findSaved(places.state.cityList, saved.cityId, saved.cityName);
    if (city >= 0) places.chooseCity(int(city + 1));
    return places;
}

void StoryLocations::chooseState(int index)
{
    if (index < 0 || index >= states.size()) return;
    state = states.at(index);
    cities = {placeholderCity()};
    // The placeholder state carries a placeholder city of its own; adding its list would show that
    // entry twice.
    if (state.id != -1) cities.append(state.cityList);
    city = placeholderCity();
}

void StoryLocations::chooseCity(int index)
{
    if (index < 0 || index >= cities.size()) return;
    city = cities.at(index);
}

// Rank and photo are optional. A field of white space only counts as empty.
bool story_form::complete(const StoryFields &fields, const StoryLocations &places)
{
    return !fields.name.trimmed().isEmpty() && !fields.exam.trimmed().isEmpty() && !fields.post.trimmed().isEmpty()
        && places.state.id != -1 && places.city.id != -1 && !fields.year.trimmed().isEmpty()
        && !fields.experience.trimmed().isEmpty();
}

OrderedJsonObject story_form::requestMap(const QString &userId, const StoryFields &fields, const StateCityData &state,
                                         const CityData &city)
{
    const QString post = fields.post.trimmed();
    OrderedJsonObject map;
    map.insert(QStringLiteral("userId"), userId);
    map.insert(QStringLiteral("review"), fields.experience.trimmed());
    map.insert(QStringLiteral("exam"), fields.exam.trimmed());
    map.insert(QStringLiteral("year"), fields.year.trimmed());
    map.insert(QStringLiteral("name"), fields.name.trimmed());
    map.insert(QStringLiteral("post"), post);
    // The post goes out under three names and the place ids under two each, with one value; change
    // them together.
    map.insert(QStringLiteral("postSelectedFor"), post);
    map.insert(QStringLiteral("post_selected_for"), post);
    map.insert(QStringLiteral("state"), state.name);
    map.insert(QStringLiteral("city"), city.name);
    map.insert(QStringLiteral("stateId"), state.id);
    map.insert(QStringLiteral("cityId"), city.id);
    map.insert(QStringLiteral("state_id"), state.id);
    map.insert(QStringLiteral("city_id"), city.id);
    // Without a rank the key is left out, not sent empty.
    if (const QString rank = fields.rank.trimmed(); !rank.isEmpty()) map.insert(QStringLiteral("rank"), rank);
    return map;
}

CreateTestimonialForm::CreateTestimonialForm(QObject *parent) : QObject(parent)
{
    const UserDataHelper &users = UserDataHelper::getInstance();
    StoryLocations::Saved saved;
    m_fields.name = users.getUserName().trimmed();
    if (const std::optional<UserDetailsData> &user = users.user()) {
        if (m_fields.name.isEmpty()) m_fields.name = user->name.trimmed();
        m_profilePicture = user->profilePic.isEmpty() ? user->profile : user->profilePic;
        saved = {user->stateId, user->state.trimmed(), user->cityId, user->city.trimmed()};
    }
    // The coroutine takes saved by value, since the constructor can return while the list is still
    // loading.
    loadPlaces(std::move(saved));
}

QCoro::Task<> CreateTestimonialForm::loadPlaces(StoryLocations::Saved saved)
{
    const auto answer = co_await settle(this, OnboardingViewModel::getInstance().getStateCityList());
    if (answer.ownerGone) co_return;
    // A failed list leaves the placeholders: the form cannot be sent, and
    // says nothing about it.
    if (answer.failure) LoggingManager::logError(QStringLiteral("story states failed"), answer.failure);
    else m_places = StoryLocations::arrived(answer.value->dataList, saved);
    m_loadingPlaces = false;
    emit placesChanged();
}

void CreateTestimonialForm::setField(QString &field, const QString &text)
{
    // An equal text emits nothing, so a bound input that writes its value back does not go round
    // in a loop.
    if (field == text) return;
    field = text;
    emit fieldsChanged();
}

void CreateTestimonialForm::setPhoto(const QString &file)
{
    const std::optional<QString> photo = file.isEmpty() ? std::nullopt : std::optional<QString>(file);
    if (photo == m_photo) return;
    m_photo = photo;
    emit photoChanged();
}

QString CreateTestimonialForm::photoUrl() const
{
    return m_photo ? QUrl::fromLocalFile(*m_photo).toString() : QString();
}

namespace {
template <class Entry>
QVariantList optionsOf(const QList<Entry> &entries)
{
    QVariantList options;
    options.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        options.append(QVariantMap{{QStringLiteral("index"), int(i)}, {QStringLiteral("name"), entries.at(i).name}});
    return options;
}
// Finds the chosen entry by id and name together; 0, the placeholder's place, when it is not in
// the list.
template <class Entry>
int indexOf(const QList<Entry> &entries, const Entry &chosen)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).id == chosen.id && entries.at(i).name == chosen.name) return int(i);
    return 0;
}
} // namespace

QVariantList CreateTestimonialForm::stateOptions() const { return optionsOf(m_places.states); }
QVariantList CreateTestimonialForm::cityOptions() const { return optionsOf(m_places.cities); }
int CreateTestimonialForm::stateIndex() const { return indexOf(m_places.states, m_places.state); }
int CreateTestimonialForm::cityIndex() const { return indexOf(m_places.cities, m_places.city); }

void CreateTestimonialForm::chooseState(int index)
{
    if (!stateEnabled() || m_submitting) return;
    m_places.chooseState(index);
    emit placesChanged();
}

void CreateTestimonialForm::chooseCity(int index)
{
    if (!cityEnabled() || m_submitting) return;
    m_places.chooseCity(index);
    emit placesChanged();
}

void CreateTestimonialForm::pickPhoto()
{
    if (m_picking || m_submitting) return;
    runPickPhoto();
}

QCoro::Task<> CreateTestimonialForm::runPickPhoto()
{
    // Set before the first wait. A QCoro task starts running when called, so pickPhoto's guard
    // already holds when this call returns to it.
    m_picking = true;
    const auto picked = co_await settle(this, AppHelper::getPhoto(false));
    if (picked.ownerGone) co_return;
    m_picking = false;
    // A cancelled pick keeps the photo there was.
    if (picked.succeeded() && *picked.value && !(*picked.value)->isEmpty()) setPhoto(**picked.value);
}

void CreateTestimonialForm::submit()
{
    if (m_submitting) return;
    if (!story_form::complete(m_fields, m_places)) {
        ToastUtils::showToast(QStringLiteral("Please fill all fields"));
        return;
    }
    // Set before send so that a second press ends at the guard above. The map is built from the
    // fields as they are now, so later edits do not alter the story under way.
    m_submitting = true;
    emit submittingChanged();
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    send(story_form::requestMap(user ? user->userId : QString(), m_fields, m_places.state, m_places.city), m_photo);
}

QCoro::Task<> CreateTestimonialForm::send(OrderedJsonObject story, std::optional<QString> photo)
{
    // Taken before the request and compared after it. Both reads go through the singleton, not the
    // form, so the comparison still works when the form is gone.
    const int session = UserDataHelper::getInstance().sessionGeneration();
    const auto sent = co_await settle(this, HomeViewModel::getInstance().submitStory(std::move(story), std::move(photo)));
    // Answered after the student signed out: nothing of it is for the next one.
    if (session != UserDataHelper::getInstance().sessionGeneration()) co_return;
    // The toast shows even when the dialog was closed meanwhile.
    if (sent.failure) {
        ToastUtils::showToast(StoryRequestException::from(sent.failure).text());
    } else {
        const QString message = *sent.value;
        ToastUtils::showToast(message.isEmpty() ? QStringLiteral("Testimonial submitted successfully!") : message);
    }
    // The toasts above use no member, as the form may be gone; the lines below do.
    if (sent.ownerGone) co_return;
    m_submitting = false;
    emit submittingChanged();
    // A failure emits only submittingChanged: the fields stay and submit works again.
    if (!sent.failure) emit submitted();
}

#include "moc_create_testimonial_form.cpp"
