/*
 * Walks a new user through three steps held in m_step: typed details (1), state and city (2), then
 * the sent code and the registration (3). QML calls the public methods; they check their guards,
 * change members and emit changed(), the one signal behind the bound properties, so a member
 * change stays unseen until it is emitted. Service calls run as coroutines through settle(), and a
 * result with ownerGone set means the SignUpFlow was destroyed while waiting, so members must not
 * be touched after it. Answers can also arrive late, so several coroutines compare the step, city,
 * address or detection number again before they apply a result. The credential, the draft and the
 * session calls live in the shared view model, which links one SignUpFlow to the next.
 */
#include "screens/onboarding/sign_up_flow.h"

#include "core/async/owned_task.h"
#include "network/network_clock.h"
#include "screens/onboarding/india_map_geometry.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "screens/onboarding/sign_in_rules.h"
#include "screens/onboarding/sign_up_rules.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/onboarding_view_model.h"

#include <algorithm>

namespace sign_up_flow_detail {

OnboardingViewModel &signUpViewModel() { return OnboardingViewModel::getInstance(); }

// The id is left at its default here. hasState() and hasCity() read id -1 as "nothing chosen", so
// the structs must default to -1 for these two entries to work as placeholders.
StateCityData placeholderState()
{
    StateCityData state;
    state.name = QStringLiteral("Select State");
    CityData city;
    city.name = QStringLiteral("Select City");
    state.cityList = {city};
    return state;
}

CityData placeholderCity()
{
    CityData city;
    city.name = QStringLiteral("Select City");
    return city;
}

QVariantMap itemOf(qint64 id, const QString &name) { return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}}; }

QString detectToast(LocationDetectFailure failure)
{
    switch (failure) {
    case LocationDetectFailure::serviceDisabled: return QStringLiteral("Turn on location services to detect your location");
    case LocationDetectFailure::permissionDenied: return QStringLiteral("Location permission denied. Pick your state and city instead");
    case LocationDetectFailure::permissionDeniedForever:
        return QStringLiteral("Location is blocked for Zolvani. Enable it from Settings or pick manually");
    case LocationDetectFailure::notFound: return QStringLiteral("Couldn't detect your location. Pick your state and city instead");
    }
    // Reached for a value outside the four cases above; the empty text also keeps the function
    // from ending without a return.
    return {};
}

QCoro::Task<> pause(int ms)
{
    auto sleeping = sign_in_navigation::clock()->sleep(std::chrono::milliseconds(ms));
    co_await sleeping;
}

// Wraps the value in a task that settle() can take. The parameter is a copy, so the coroutine
// frame holds it and the wait does not lean on a member of a destroyed SignUpFlow.
QCoro::Task<> waitFor(AwaitableValue<> value) { co_await value; }

} // namespace sign_up_flow_detail

using namespace sign_up_flow_detail;

// m_fromEmail is read once here and stays fixed: it decides which of the two credentials is asked
// for in step 1 and which one comes from the view model.
SignUpFlow::SignUpFlow(QObject *parent)
    : QObject(parent), m_fromEmail(signUpViewModel().isEmail()), m_selectedState(placeholderState()),
      m_selectedCity(placeholderCity())
{
    // Both lists hold their placeholder before anything has loaded, so index 0 is the placeholder
    // from the start; cities() depends on that.
    m_states = {m_selectedState};
    m_cities = {m_selectedCity};
    // Some getters read the view model directly, so its changes are passed on as changed() to make
    // QML read them again.
    connect(&signUpViewModel(), &OnboardingViewModel::loginMapHiddenChanged, this, &SignUpFlow::changed);
    connect(&signUpViewModel(), &OnboardingViewModel::entryChanged, this, &SignUpFlow::changed);
}

SignUpFlow::~SignUpFlow()
{
    // A flow that was never started has empty fields, and saving those would overwrite a draft
    // kept from an earlier screen.
    if (m_started) saveDraft();
}

void SignUpFlow::update() { emit changed(); }

QString SignUpFlow::credential() const
{
    return m_fromEmail ? signUpViewModel().email().value_or(QString()) : formattedMobile();
}

// With an e-mail credential the number is the one typed in step 1; as long as it does not
// normalise to a full number it is returned exactly as typed. Otherwise the view model's number is
// used.
QString SignUpFlow::formattedMobile() const
{
    if (m_fromEmail) {
        const std::optional<QString> digits = sign_in_rules::normalisedMobile(m_mobile.trimmed());
        return digits ? sign_up_rules::formattedMobile(digits->toLongLong()) : m_mobile;
    }
    return sign_up_rules::formattedMobile(signUpViewModel().mobile());
}

// Expands to the whole body of a setter, so its return leaves the setter. An equal value emits
// nothing, which stops a QML field and its property from triggering each other in a loop.
#define ZV_SIGN_UP_SETTER(field, value) \
    if (field == value) return;         \
    field = value;                      \
    update();

void SignUpFlow::setName(const QString &v) { ZV_SIGN_UP_SETTER(m_name, v) }
void SignUpFlow::setEmail(const QString &v) { ZV_SIGN_UP_SETTER(m_email, v) }
void SignUpFlow::setPassword(const QString &v) { ZV_SIGN_UP_SETTER(m_password, v) }
void SignUpFlow::setReferral(const QString &v) { ZV_SIGN_UP_SETTER(m_referral, v) }
void SignUpFlow::setShowReferral(bool v) { ZV_SIGN_UP_SETTER(m_showReferral, v) }
#undef ZV_SIGN_UP_SETTER

void SignUpFlow::setMobile(const QString &v)
{
    // Filtering comes before the cut to ten characters, so blanks, dashes or a prefix do not use
    // up places that belong to the number.
    const QString kept = sign_up_rules::filteredMobileInput(v).left(10);
    if (kept == m_mobile) {
        // With "98765" stored and "98765a" typed, the kept text equals the stored one, so nothing
        // changes here, yet the field still shows the extra letter until it reads the property
        // again.
        if (kept != v) emit changed(); // the field puts the kept text back
        return;
    }
    m_mobile = kept;
    update();
}

QVariantMap SignUpFlow::shownErrors() const
{
    const QString errors[][2] = {{QStringLiteral("name"), sign_up_rules::nameError(m_name)},
                                 {QStringLiteral("mobile"), sign_up_rules::mobileError(m_mobile)},
                                 {QStringLiteral("email"), sign_up_rules::emailError(m_email, m_takenEmail)},
                                 {QStringLiteral("password"), sign_up_rules::passwordError(m_password)},
                                 {QStringLiteral("referral"), sign_up_rules::referralError(m_referral)}};
    // Of the two credentials only the one this screen asks for is shown.
    const QString notAsked = m_fromEmail ? QStringLiteral("email") : QStringLiteral("mobile");
    QVariantMap shown;
    // An error shows when three things hold: the screen asks for that input, the input was
    // touched, and its rule returned a text.
    for (const auto &error : errors)
        if (error[0] != notAsked && m_touched.contains(error[0]) && !error[1].isEmpty()) shown.insert(error[0], error[1]);
    return shown;
}

// Does not look at m_touched, so the details can count as invalid while no error is on show yet.
// It checks the credential that is typed here: the mobile number for an e-mail sign-up, the
// address otherwise.
bool SignUpFlow::detailsValid() const
{
    const bool credentialValid = m_fromEmail ? sign_up_rules::mobileError(m_mobile).isEmpty()
                                             : sign_up_rules::emailError(m_email, m_takenEmail).isEmpty();
    return credentialValid && sign_up_rules::nameError(m_name).isEmpty() && sign_up_rules::passwordError(m_password).isEmpty() &&
           sign_up_rules::referralError(m_referral).isEmpty();
}

QStringList SignUpFlow::emailSuggestions() const
{
    return m_fromEmail ? QStringList() : sign_up_rules::emailSuggestions(m_email);
}

// Runs once; later calls return at the guard. The order matters: the view model's address is set
// first, restoreDraft() then fills the typed fields without touching that address, and
// loadStates() comes last because it reads the saved place from the same draft.
void SignUpFlow::start()
{
    if (m_started) return;
    m_started = true;
    signUpViewModel().resetLoginMap();
    if (m_fromEmail && signUpViewModel().email() && !signUpViewModel().email()->isEmpty())
        m_email = *signUpViewModel().email();
    restoreDraft();
    update();
    loadStates();
}

// Brings back the typed fields only. The saved state and city are ids that need the loaded lists,
// so loadStates() applies them.
void SignUpFlow::restoreDraft()
{
    const std::optional<SignUpDraft> &draft = signUpViewModel().signUpDraft();
    if (!draft) return;
    m_name = draft->fullName;
    m_password = draft->passwordText;
    m_referral = draft->referralCode;
    // The referral input is opened again if it held a code, so that a restored code is not hidden.
    m_showReferral = !m_referral.isEmpty();
    if (m_fromEmail) m_mobile = draft->mobileText;
    else m_email = draft->emailAddress;
}

void SignUpFlow::saveDraft() const
{
    // Once the account exists, its details, password included, are not written to the draft.
    if (m_registered) return;
    SignUpDraft draft;
    draft.fullName = m_name;
    draft.emailAddress = m_fromEmail ? signUpViewModel().email().value_or(QString()) : m_email;
    draft.mobileText = m_fromEmail ? m_mobile : QString::number(signUpViewModel().mobile());
    draft.passwordText = m_password;
    draft.referralCode = m_referral;
    // Without a choice these are the placeholder's ids; loadStates() skips a stateId of -1.
    draft.stateId = m_selectedState.id;
    draft.cityId = m_selectedCity.id;
    signUpViewModel().setSignUpDraft(draft);
}

void SignUpFlow::touch(const QString &input)
{
    if (m_touched.contains(input)) return;
    m_touched.insert(input);
    update();
}

void SignUpFlow::submitDetails()
{
    if (detailsValid()) {
        continueDetails();
        return;
    }
    // Marks all five inputs, including the credential that is not asked for; shownErrors() leaves
    // that one out.
    for (const char *input : {"name", "mobile", "email", "password", "referral"}) m_touched.insert(QString::fromLatin1(input));
    update();
}

void SignUpFlow::continueDetails()
{
    // QML can call this directly, so validity is tested again. m_checkingEmail stops a second
    // press from starting another check, and the step test ignores a press that comes after the
    // screen moved on.
    if (!detailsValid() || m_checkingEmail || m_step != 1) return;
    emit dropFocus();
    // A typed address must be looked up before step 2. With an e-mail credential there is no typed
    // address, so the step follows at once.
    if (!m_fromEmail) {
        checkEmailAndContinue(m_email.trimmed());
        return;
    }
    enterLocationStep();
}

// The address is taken by value because the coroutine goes on after the caller's temporary is
// gone; a reference would dangle after the first co_await.
QCoro::Task<> SignUpFlow::checkEmailAndContinue(QString email)
{
    m_checkingEmail = true;
    update();
    const auto checked = co_await settle(this, signUpViewModel().isEmailRegistered(email));
    if (checked.ownerGone) co_return;
    m_checkingEmail = false;
    if (checked.failure) {
        update();
        ToastUtils::handleErrors(checked.failure, this);
        co_return;
    }
    if (*checked.value) {
        // Stored in lower case because emailError() compares in lower case. Marking the input as
        // touched makes the error appear at once, and the step stays at 1. Typing another address
        // clears the error without a new request.
        m_takenEmail = email.toLower();
        m_touched.insert(QStringLiteral("email"));
        update();
        co_return;
    }
    // The address was edited during the check, so the answer belongs to the old text. The user
    // stays on step 1 and has to continue again with the new one.
    if (m_email.trimmed() != email) {
        update();
        co_return;
    }
    enterLocationStep();
}

void SignUpFlow::enterLocationStep()
{
    m_step = 2;
    update();
    if (!hasState() && !m_locationOffered && detectionOffered()) {
        // Set before the delay starts, so going back to step 1 and forward again does not bring
        // the offer up a second time.
        m_locationOffered = true;
        offerLater();
    }
}

QCoro::Task<> SignUpFlow::offerLater()
{
    // The user may have left step 2 during the delay, so the step is tested again before the offer
    // appears.
    if ((co_await settle(this, pause(offerDelayMs))).succeeded() && m_step == 2) emit offerLocation();
}

void SignUpFlow::useSuggestion(const QString &address)
{
    setEmail(address);
    emit focusPassword();
}

void SignUpFlow::goBack()
{
    // Leaving a step while a code is being sent or checked, or while the account is being created,
    // would let the answer change a step the user no longer sees.
    if (m_busy || m_verifying) return;
    if (m_step == 1) {
        sign_in_navigation::pop();
        return;
    }
    emit dropFocus();
    --m_step;
    update();
}

void SignUpFlow::changeCredential()
{
    if (m_busy || m_verifying) return;
    emit dropFocus();
    // In step 3 of an e-mail sign-up the number was typed in step 1, so that is where it can be
    // changed. In the other cases the credential was given before this screen, so the route is
    // popped.
    if (m_step == 3 && m_fromEmail) {
        m_step = 1;
        update();
        return;
    }
    sign_in_navigation::pop();
}

// ---- location

QCoro::Task<> SignUpFlow::statesLoaded() const
{
    co_await m_stateCityLoaded;
}

QCoro::Task<> SignUpFlow::loadStates()
{
    const auto loaded = co_await settle(this, signUpViewModel().getStatesWithDistricts());
    if (loaded.ownerGone) co_return;
    if (loaded.failure) {
        LoggingManager::logDebug(QStringLiteral("Error = "), loaded.failure);
    } else {
        QList<StateCityData> sorted = loaded.value->dataList;
        std::sort(sorted.begin(), sorted.end(), [](const StateCityData &a, const StateCityData &b) { return a.name < b.name; });
        // The placeholder is put in front after sorting; sorted along with the names it could land
        // anywhere, and first() would then select a real state.
        m_states = {placeholderState()};
        m_states += sorted;
        m_cities = {placeholderCity()};
        m_selectedState = m_states.first();
        m_selectedCity = m_cities.first();
        // A stateId of -1 is skipped because it would match the placeholder.
        if (const std::optional<SignUpDraft> &draft = signUpViewModel().signUpDraft(); draft && draft->stateId != -1) {
            const auto state = std::find_if(m_states.cbegin(), m_states.cend(), [&](const StateCityData &s) { return s.id == draft->stateId; });
            if (state != m_states.cend()) {
                // Must come before the city is set: selectState() puts the city back to the
                // placeholder and clears its point.
                selectState(*state);
                for (const CityData &city : state->cityList) {
                    if (city.id == -1 || city.id != draft->cityId) continue;
                    m_selectedCity = city;
                    if (city.latitude && city.longitude) m_cityPoint = LatLng{*city.latitude, *city.longitude};
                    break;
                }
            }
        }
        update();
        if (hasCity()) loadCityDetails();
    }
    // Set after a failure too, otherwise a detect() waiting for the lists would never go on. It
    // then finds no matching state and says so in a toast.
    m_stateCityLoaded.set();
}

// Makes the state current and drops what belonged to the old one: city, point and peers. It does
// not emit, so callers finish their own changes and then call update() once.
void SignUpFlow::selectState(const StateCityData &state)
{
    m_selectedState = state;
    m_cities = {placeholderCity()};
    m_cities += state.cityList;
    m_selectedCity = m_cities.first();
    m_cityPoint.reset();
    m_localPeers.reset();
}

QVariantList SignUpFlow::states() const
{
    QVariantList items;
    for (const StateCityData &state : m_states)
        if (state.id != -1) items << itemOf(state.id, state.name);
    return items;
}

QVariantList SignUpFlow::cities() const
{
    QVariantList items;
    // Starts at 1 to leave out the placeholder.
    for (int i = 1; i < m_cities.size(); ++i) items << itemOf(m_cities.at(i).id, m_cities.at(i).name);
    return items;
}

QVariantMap SignUpFlow::selectedState() const { return itemOf(m_selectedState.id, m_selectedState.name); }
QVariantMap SignUpFlow::selectedCity() const { return itemOf(m_selectedCity.id, m_selectedCity.name); }

void SignUpFlow::pickState(qint64 stateId)
{
    // Picking the current state again must not reach selectState(), which would clear the chosen
    // city.
    if (stateId == m_selectedState.id || stateId == -1) return;
    const auto state = std::find_if(m_states.cbegin(), m_states.cend(), [&](const StateCityData &s) { return s.id == stateId; });
    if (state == m_states.cend()) return;
    selectState(*state);
    m_detectedAutomatically = false;
    update();
    cityPickerLater(stateId);
}

QCoro::Task<> SignUpFlow::cityPickerLater(qint64 stateId)
{
    if (!(co_await settle(this, pause(cityPickerDelayMs))).succeeded()) co_return;
    // If state A and then state B are picked within the delay, A's wait ends with B selected and
    // does nothing; B's own wait opens the picker. A city chosen in the meantime also cancels it.
    if (m_step == 2 && m_selectedState.id == stateId && !hasCity()) emit openCityPicker();
}

void SignUpFlow::pickCity(qint64 cityId)
{
    if (cityId == m_selectedCity.id || cityId == -1) return;
    const auto city = std::find_if(m_cities.cbegin(), m_cities.cend(), [&](const CityData &c) { return c.id == cityId; });
    if (city == m_cities.cend()) return;
    m_selectedCity = *city;
    // Cleared first, so a city without coordinates does not keep the previous city's point. The
    // map then stays on the state until loadCityDetails() finds one.
    m_cityPoint.reset();
    if (city->latitude && city->longitude) m_cityPoint = LatLng{*city->latitude, *city->longitude};
    m_localPeers.reset();
    m_detectedAutomatically = false;
    update();
    loadCityDetails();
}

// Fetches the peers of the selected city and fills in a missing map point: first from the peers'
// answer, then by looking up the place name. A point that is already set is kept.
QCoro::Task<> SignUpFlow::loadCityDetails()
{
    // Copies, because the selection can change during the waits below; the later comparisons with
    // city tell whether an answer still fits.
    const CityData city = m_selectedCity;
    const StateCityData state = m_selectedState;
    const auto peers = co_await settle(this, signUpViewModel().getLocalPeers(city.id, state.id));
    if (peers.ownerGone) co_return;
    if (peers.failure) {
        LoggingManager::logDebug(QStringLiteral("Local peers fetch failed: "), peers.failure);
    } else {
        if (!*peers.value || m_selectedCity != city) co_return;
        m_localPeers = **peers.value;
        if (!m_cityPoint && m_localPeers->latitude && m_localPeers->longitude)
            m_cityPoint = LatLng{*m_localPeers->latitude, *m_localPeers->longitude};
        update();
    }
    // Also reached when the peers could not be fetched. The name lookup is left out if a point is
    // known, another city is selected or the map is hidden. For Pune it asks for "Pune,
    // Maharashtra, India".
    if (m_cityPoint || m_selectedCity != city || signUpViewModel().loginMapHidden()) co_return;
    const auto found = co_await settle(this, DeviceLocationHelper::getInstance().coordinatesOf(
                                                 city.name + QStringLiteral(", ") + state.name + QStringLiteral(", India")));
    if (found.ownerGone) co_return;
    if (found.failure) std::rethrow_exception(found.failure);
    if (*found.value && m_selectedCity == city) {
        m_cityPoint = *found.value;
        update();
    }
}

bool SignUpFlow::detectionOffered() const { return DeviceLocationHelper::getInstance().canDetect(); }

void SignUpFlow::detectLocation()
{
    if (m_detecting || !detectionOffered()) return;
    detect();
}

void SignUpFlow::stopDetecting()
{
    if (!m_detecting) return;
    // Makes the running detect() out of date: it started as number 1, finds 2 when it wakes and
    // returns without touching the selection. The next detection gets number 3.
    ++m_detection;
    m_detecting = false;
    update();
}

QCoro::Task<> SignUpFlow::detect()
{
    m_detecting = true;
    const int detection = ++m_detection;
    update();
    const auto detected = co_await settle(this, DeviceLocationHelper::getInstance().detect());
    if (detected.ownerGone) co_return;
    // The reason is worked out before the wait for the lists but shown after it, so a detection
    // stopped in between shows no toast.
    std::optional<LocationDetectFailure> failure;
    if (detected.failure) {
        try {
            std::rethrow_exception(detected.failure);
        } catch (const LocationDetectException &e) {
            failure = e.failure();
        }
    }
    // Holds a place only when the detection succeeded, so it is read below only after failure was
    // found empty.
    const std::optional<DetectedLocation> &found = detected.value;
    // The states and cities are needed to match the place found.
    if ((co_await settle(this, waitFor(m_stateCityLoaded))).ownerGone || detection != m_detection) co_return;
    if (failure) {
        ToastUtils::showToast(detectToast(*failure));
    } else if (const int stateAt = sign_up_rules::matchState(m_states, found->stateName); stateAt < 0) {
        ToastUtils::showToast(QStringLiteral("Couldn't match your location. Pick your state and city instead"));
    } else {
        const StateCityData state = m_states.at(stateAt);
        const int cityAt = sign_up_rules::matchCity(state, found->cityCandidates);
        // Selecting the state resets city and point, so both are set after it. If no city matches,
        // the state stays selected and the user picks the city.
        selectState(state);
        m_detectedAutomatically = true;
        if (cityAt >= 0) {
            m_selectedCity = state.cityList.at(cityAt);
            // The device's own position becomes the point. As it is set before loadCityDetails()
            // runs, that call fetches the peers and leaves the point alone.
            m_cityPoint = LatLng{found->latitude, found->longitude};
        }
        update();
        if (cityAt >= 0) loadCityDetails();
    }
    m_detecting = false;
    update();
}

// Prefers the coordinates that came with the state and falls back to a lookup by name, which can
// also come back empty; the map then has no focus.
std::optional<LatLng> SignUpFlow::statePoint() const
{
    if (!hasState()) return std::nullopt;
    if (m_selectedState.latitude && m_selectedState.longitude) return LatLng{*m_selectedState.latitude, *m_selectedState.longitude};
    return india_map::coordinatesOfState(m_selectedState.name);
}

std::optional<LatLng> SignUpFlow::mapFocus() const
{
    // District mode requires a city point, so the first branch always has a value.
    return mapDistrictMode() ? m_cityPoint : statePoint();
}

QString SignUpFlow::mapLabel() const
{
    return mapDistrictMode() || statePoint() ? m_selectedState.name : QString();
}

QVariantList SignUpFlow::mapPeers() const
{
    QVariantList peers;
    if (!mapDistrictMode() || !m_localPeers) return peers;
    for (int i = 0; i < m_localPeers->peers.size() && i < 3; ++i) {
        const LocalPeer &peer = m_localPeers->peers.at(i);
        peers << QVariantMap{{QStringLiteral("name"), peer.name}, {QStringLiteral("avatar"), peer.avatarUrl.value_or(QString())}};
    }
    return peers;
}

QString SignUpFlow::peersLine() const
{
    // Peers are loaded per city, so without a city there is nothing to say.
    if (!hasCity() || !m_localPeers) return {};
    return sign_up_rules::peersLine(*m_localPeers, m_selectedState.name);
}

QStringList SignUpFlow::peerAvatars() const
{
    QStringList avatars;
    if (!m_localPeers) return avatars;
    for (int i = 0; i < m_localPeers->peers.size() && i < 3; ++i) avatars << m_localPeers->peers.at(i).avatarUrl.value_or(QString());
    return avatars;
}

QString SignUpFlow::caption() const
{
    // Grows with the choice: the hint, then "Maharashtra", then "Pune, Maharashtra".
    if (!hasState()) return QStringLiteral("Pick your state to see who's preparing near you");
    if (!hasCity()) return m_selectedState.name;
    return m_selectedCity.name + QStringLiteral(", ") + m_selectedState.name;
}

// ---- code and registration

void SignUpFlow::continueLocation()
{
    if (m_busy) return;
    if (!hasState()) {
        ToastUtils::showToast(QStringLiteral("Select state"));
        return;
    }
    if (!hasCity()) {
        ToastUtils::showToast(QStringLiteral("Select district"));
        return;
    }
    // Filled only for an e-mail sign-up, where the number was typed here; otherwise it stays empty
    // and the number is the one the view model already holds.
    std::optional<qint64> mobile;
    if (m_fromEmail)
        if (const std::optional<QString> digits = sign_in_rules::normalisedMobile(m_mobile.trimmed())) mobile = digits->toLongLong();
    const QString email = m_fromEmail ? signUpViewModel().email().value_or(QString()) : m_email.trimmed();
    // Comes before the code is sent. The password is not part of this call; finishRegistration()
    // passes it once the code was accepted.
    signUpViewModel().registerStandardUser(m_name.trimmed(), email, mobile, m_selectedState.id, m_selectedCity.id,
                                           m_referral.trimmed());
    sendOtp();
}

QCoro::Task<> SignUpFlow::sendOtp()
{
    // While this is set, continueLocation(), goBack(), changeCredential() and verifyOtp() return
    // at once, so one press sends one code.
    m_busy = true;
    update();
    const auto sent = co_await settle(this, signUpViewModel().sendVerificationCodeIfNeeded());
    if (sent.ownerGone) co_return;
    m_busy = false;
    if (sent.failure) {
        update();
        ToastUtils::handleErrors(sent.failure, this);
        co_return;
    }
    // Step 3 can be entered again after going back, so a code left in the field is removed before
    // the step shows.
    emit clearOtp();
    m_step = 3;
    update();
}

void SignUpFlow::resendOtp() { resend(); }

QCoro::Task<> SignUpFlow::resend()
{
    const auto sent = co_await settle(this, signUpViewModel().sendVerificationCode());
    if (sent.failure) {
        // The toast is given this as its owner, so a failure is reported only while the flow still
        // exists.
        if (!sent.ownerGone) ToastUtils::handleErrors(sent.failure, this);
        co_return;
    }
    if (sent.value && !sent.value->isEmpty()) ToastUtils::showToast(*sent.value);
}

void SignUpFlow::verifyOtp(const QString &code)
{
    // m_verified stays set while the account is being created, so an accepted code cannot be sent
    // again and start a second registration.
    if (m_verifying || m_busy || m_verified || m_step != 3) return;
    verify(code);
}

QCoro::Task<> SignUpFlow::verify(QString code)
{
    m_verifying = true;
    update();
    const auto checked = co_await settle(this, signUpViewModel().otpVerifyOtp(code));
    if (checked.ownerGone) co_return;
    m_verifying = false;
    if (checked.failure) {
        update();
        emit clearOtp();
        ToastUtils::handleErrors(checked.failure, this);
        co_return;
    }
    m_verified = true;
    update();
    finishRegistration();
}

QCoro::Task<> SignUpFlow::finishRegistration()
{
    m_busy = true;
    update();
    // "Creating your account" stays at least this long, however fast the service.
    auto shortest = pause(creatingAtLeastMs);
    // The view model stores the new session even when the screen has gone.
    auto registering = signUpViewModel().registerUser(m_password.trimmed());
    // Both tasks are already running, as a QCoro task starts when it is called, so the waits
    // overlap: a service that takes 300 ms gives 900 ms in all, one that takes 2000 ms adds
    // nothing.
    const auto registered = co_await settle(this, std::move(registering));
    if (registered.ownerGone) co_return;
    if (registered.failure) {
        m_busy = false;
        // Taken back so that verifyOtp() accepts a code again; a failure is shown at once, without
        // the minimum wait.
        m_verified = false;
        update();
        emit clearOtp();
        ToastUtils::handleErrors(registered.failure, this);
        co_return;
    }
    // Set before the second wait: if the screen closes during it, the destructor already knows the
    // account exists and saves no draft.
    m_registered = *registered.value;
    if (m_registered && (co_await settle(this, std::move(shortest))).ownerGone) co_return;
    m_busy = false;
    update();
    if (m_registered) sign_in_navigation::replaceAllWith(QStringLiteral("ExamPickerRoute"));
}

#include "moc_sign_up_flow.cpp"
