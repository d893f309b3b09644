/*
 * Runs the account, location and exam-category calls behind sign-in and sign-up, turning reply
 * envelopes into typed results or exceptions. Most operations await a call, parse the reply and
 * compare its state with kSuccess; they differ in what a refusal becomes: a false result, a text
 * to show, or an UntextedRefusal. The linked e-mail, exam category and state list reads go through
 * SharedRequest objects held by the single instance, which wrap the loader coroutines in the
 * unnamed namespace. Sign-out drops the first two through the registered callback.
 */
#include "repository/onboarding_repository.h"

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <stdexcept>

namespace {

namespace path {
// Paths that end in a slash are prefixes and need a value appended; the others are complete
// addresses.
const QString checkMobileExist = QStringLiteral("users/checkMobileExist/");
const QString checkEmailExist = QStringLiteral("users/checkEmailExist/");
const QString sendOtp = QStringLiteral("users/sendOtp/");
const QString verifyOtp = QStringLiteral("users/verifyOtp/");
const QString mobileLogin = QStringLiteral("users/mobile-login");
const QString login = QStringLiteral("users/login");
const QString registration = QStringLiteral("users/register");
const QString linkedEmail = QStringLiteral("users/linked-email/");
const QString forgotPassword = QStringLiteral("users/forgot-password");
const QString peersNear = QStringLiteral("users/peers-near");
const QString statesWithCities = QStringLiteral("/locations/states-with-cities");
const QString examCategories = QStringLiteral("main-categories/with-categories");
const QString deviceTrack = QStringLiteral("save-user-track");
} // namespace path

constexpr qint64 kSuccess = 200;

std::unique_ptr<OnboardingRepository> &slot()
{
    static std::unique_ptr<OnboardingRepository> instance;
    return instance;
}

// A refusal whose answer carried no message: callers show their own text.
class UntextedRefusal : public std::runtime_error {
public:
    // A type of its own lets callers tell "refused, no text" from a TextFailure. The text passed
    // here names the operation and is not meant for the screen.
    explicit UntextedRefusal(const QString &operation)
        : std::runtime_error(operation.toStdString() + " was refused without a message")
    {
    }
};

// The envelope's `state`: none when absent; any kind but an integer fails.
std::optional<qint64> stateOf(const QJsonObject &reply)
{
    return json::optWholeInt(reply, QStringLiteral("state"));
}

// A missing state gives an empty optional, which never equals 200, so it counts as failure; a
// state of the wrong kind throws instead of returning false.
bool succeeded(const QJsonObject &reply) { return stateOf(reply) == kSuccess; }

// The refusal of an envelope: its `msg`, or the fallback when it has none.
[[noreturn]] void refuseWith(const QJsonObject &reply, const QString &fallback)
{
    throw TextFailure(json::optText(reply, QStringLiteral("msg")).value_or(fallback));
}

// Used where a missing message must stay visible to the caller: with a message it throws
// TextFailure, without one UntextedRefusal. refuseWith, in contrast, fills the gap with a fallback
// text.
[[noreturn]] void refuse(const std::optional<QString> &msg, const QString &operation)
{
    if (msg) throw TextFailure(*msg);
    throw UntextedRefusal(operation);
}

bool existsFrom(const QJsonObject &reply)
{
    // A missing or non-numeric state throws here, because returning false would tell the caller
    // that the account does not exist.
    if (!reply.value(QStringLiteral("state")).isDouble()) throw json::JsonTypeError(QStringLiteral("'state' should be an integer"));
    if (stateOf(reply) != kSuccess) return false; // no such account: the caller goes on to sign-up
    // toObject gives an empty object when data is missing or of another kind, so such a reply ends
    // in the type error below rather than in "no".
    const QJsonValue exists = reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("exists"));
    if (!exists.isBool()) throw json::JsonTypeError(QStringLiteral("'exists' should be a flag"));
    return exists.toBool();
}

// The identifier is taken by value because the coroutine still runs after its caller's argument
// may be gone.
QCoro::Task<std::optional<QString>> loadLinkedEmail(QString identifier)
{
    auto pending = ApiManager::getInstance().makeGetCall(path::linkedEmail + ApiMethods::segment(identifier));
    const QJsonObject reply = co_await pending;
    if (!succeeded(reply)) refuseWith(reply, failures::somethingWentWrong());
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) co_return std::nullopt;
    const QJsonObject found = data.toObject();
    // Comparing with a JSON true means a missing field, 1 or "true" does not count. An account
    // must be stated to exist, whereas a missing "disabled" leaves it enabled.
    const bool exists = found.value(QStringLiteral("exists")) == QJsonValue(true);
    const bool disabled = found.value(QStringLiteral("disabled")) == QJsonValue(true);
    if (!exists || disabled) co_return std::nullopt;
    const QJsonValue masked = found.value(QStringLiteral("maskedEmail"));
    if (json::isAbsent(masked)) co_return std::nullopt;
    // An address of blanks trims to nothing and is reported as none, so a returned address has
    // visible text.
    const QString address = json::textForm(masked).trimmed();
    if (address.isEmpty()) co_return std::nullopt;
    co_return address;
}

QCoro::Task<QList<MainCategoryItem>> loadExamMainCategories()
{
    auto pending = ApiManager::getInstance().makeGetCall(path::examCategories,
                                                         {.scope = ApiReadScope::unscoped});
    const QJsonObject reply = co_await pending;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // State 200 without an array is refused too, so a malformed reply does not look like an empty
    // list. A real empty array passes and yields an empty result.
    if (!succeeded(reply) || !data.isArray()) refuseWith(reply, failures::somethingWentWrong());
    QList<MainCategoryItem> categories;
    // Elements that are not objects are skipped, so one bad entry does not fail the whole list.
    for (const QJsonValue &element : data.toArray())
        if (element.isObject()) categories << MainCategoryItem::fromJson(element.toObject());
    co_return categories;
}

QCoro::Task<GetStateCityListResponse> loadStateCityList()
{
    auto pending = ApiManager::getInstance().makeGetCall(path::statesWithCities,
                                                         {.scope = ApiReadScope::unscoped});
    const QJsonObject reply = co_await pending;
    GetStateCityListResponse response = GetStateCityListResponse::fromJson(reply);
    if (response.state != kSuccess) throw TextFailure(response.msg);
    co_return response;
}

} // namespace

OnboardingRepository &OnboardingRepository::getInstance()
{
    // The constructor is private, so std::make_unique could not call it; the new object is handed
    // to the slot directly.
    if (!slot()) slot().reset(new OnboardingRepository());
    return *slot();
}

// Nothing is built here; the next getInstance call creates the replacement. References taken
// earlier are dangling from this point.
void OnboardingRepository::resetInstance() { slot().reset(); }

// Each of the two requests gets a loader and a test of its result. The tests accept non-empty
// lists only, so an empty answer is not treated as a good one. m_signOut is declared last, so the
// callback is registered once the members it clears exist.
OnboardingRepository::OnboardingRepository()
    : m_examMainCategories(loadExamMainCategories,
                           [](const QList<MainCategoryItem> &list) { return !list.isEmpty(); })
    , m_stateCityList(loadStateCityList,
                      [](const GetStateCityListResponse &r) { return !r.dataList.isEmpty(); })
    , m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("onboarding repository"),
                                                     [this] { clearOnLogout(); }))
{
}

ApiManager &OnboardingRepository::api() { return ApiManager::getInstance(); }

QCoro::Task<bool> OnboardingRepository::checkIfUserExistsMobile(qint64 mobile)
{
    // A number prints as plain digits, so it needs no escaping, unlike the e-mail address in the
    // sibling check.
    auto pending = api().makeGetCall(path::checkMobileExist + QString::number(mobile));
    const QJsonObject reply = co_await pending;
    co_return existsFrom(reply);
}

QCoro::Task<bool> OnboardingRepository::checkIfUserExistsEmail(QString email)
{
    auto pending = api().makeGetCall(path::checkEmailExist + ApiMethods::segment(email));
    const QJsonObject reply = co_await pending;
    co_return existsFrom(reply);
}

QCoro::Task<GetSendOTPResponse> OnboardingRepository::sendOtp(qint64 mobile)
{
    auto pending = api().makeGetCall(path::sendOtp + QString::number(mobile),
                                     {.scope = ApiReadScope::unscoped});
    const QJsonObject reply = co_await pending;
    GetSendOTPResponse response = GetSendOTPResponse::fromJson(reply);
    if (response.state != kSuccess) throw TextFailure(response.msg);
    co_return response;
}

QCoro::Task<GetVerifyOtpResponse> OnboardingRepository::verifyOtp(QString code, qint64 mobile)
{
    // Code "1234" and mobile 55 give "users/verifyOtp/1234/55/0". The code is escaped because it
    // is free text and a "/" in it would shift the parts after it.
    const QString address = path::verifyOtp + ApiMethods::segment(code) + QLatin1Char('/')
        + QString::number(mobile) + QStringLiteral("/0");
    auto pending = api().makeGetCall(address, {.scope = ApiReadScope::unscoped});
    const QJsonObject reply = co_await pending;
    GetVerifyOtpResponse response = GetVerifyOtpResponse::fromJson(reply);
    // A refusal without a message becomes UntextedRefusal here and in both logins, so their
    // callers need to handle that type as well as TextFailure.
    if (response.state != kSuccess) refuse(response.msg, QStringLiteral("The code check"));
    co_return response;
}

QCoro::Task<GetOTPLoginResponse> OnboardingRepository::otpLogin(QString code, qint64 mobile)
{
    const QJsonObject body{{QStringLiteral("mobile"), mobile}, {QStringLiteral("otp"), code}};
    auto pending = api().makePostCall(path::mobileLogin, body);
    const QJsonObject reply = co_await pending;
    GetOTPLoginResponse response = GetOTPLoginResponse::fromJson(reply);
    if (response.state != kSuccess) refuse(response.msg, QStringLiteral("The code login"));
    co_return response;
}

QCoro::Task<GetLoginResponse> OnboardingRepository::passwordLogin(QJsonObject body)
{
    QJsonObject reply;
    std::exception_ptr other;
    // TextFailure passes through because it already carries text to show; anything else thrown by
    // the call is replaced by the general text below.
    try {
        auto pending = api().makePostCall(path::login, body);
        reply = co_await pending;
    } catch (const TextFailure &) {
        throw;
    } catch (...) {
        other = std::current_exception();
    }
    if (other) throw TextFailure(failures::somethingWentWrong());
    // Parsing stands outside the try, so an exception from fromJson reaches the caller unchanged
    // and is not turned into the general text.
    GetLoginResponse response = GetLoginResponse::fromJson(reply);
    if (response.state != kSuccess) refuse(response.msg, QStringLiteral("The password login"));
    co_return response;
}

QCoro::Task<GetRegisterResponse> OnboardingRepository::registerUser(QJsonObject body)
{
    auto pending = api().makePostCall(path::registration, body);
    const QJsonObject reply = co_await pending;
    GetRegisterResponse response = GetRegisterResponse::fromJson(reply);
    // Unlike the logins, registration replaces a missing message with the general text, so a
    // refusal here is always a TextFailure.
    if (response.state != kSuccess) throw TextFailure(response.msg.value_or(failures::somethingWentWrong()));
    co_return response;
}

std::shared_ptr<SharedRequest<std::optional<QString>>>
OnboardingRepository::linkedEmailRead(const QString &identifier)
{
    // value() returns a null pointer for an unknown identifier. Callers asking for the same
    // identifier get the same request object until sign-out clears the map.
    std::shared_ptr<SharedRequest<std::optional<QString>>> read = m_linkedEmails.value(identifier);
    if (read) return read;
    // The loader captures the identifier by value, since the request outlives this call and the
    // reference passed in.
    read = std::make_shared<SharedRequest<std::optional<QString>>>(
        [identifier] { return loadLinkedEmail(identifier); },
        [](const std::optional<QString> &) { return true; }); // "no address" is an answer too
    m_linkedEmails.insert(identifier, read);
    return read;
}

QCoro::Task<std::optional<QString>> OnboardingRepository::getLinkedEmail(QString identifier)
{
    // Held here, the read outlives a sign-out that empties the map meanwhile.
    const std::shared_ptr<SharedRequest<std::optional<QString>>> read = linkedEmailRead(identifier);
    auto pending = read->get();
    co_return co_await pending;
}

QCoro::Task<bool> OnboardingRepository::sendOtpOnEmail(qint64 mobile)
{
    auto pending = api().makePostCall(path::forgotPassword, QJsonObject{{QStringLiteral("mobile"), mobile}});
    const QJsonObject reply = co_await pending;
    // A refused envelope gives false rather than an exception, but failures thrown by the client
    // still reach the caller.
    co_return SendOtpOnEmailResponse::fromJson(reply).state == kSuccess;
}

QCoro::Task<bool> OnboardingRepository::forgotPasswordEmail(QString email)
{
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("mobile"), QString()},
                           {QStringLiteral("otp"), QString()},
                           {QStringLiteral("customer_id"), Settings::customerIdNumber()}};
    QJsonObject reply;
    // The status failure is copied out of the handler, so the choice of text is made after the try
    // block. Other exception types are not caught and pass through.
    std::optional<ApiStatusException> refused;
    try {
        auto pending = api().makePostCallPreservingStatus(path::forgotPassword, body);
        reply = co_await pending;
    } catch (const ApiStatusException &failure) {
        refused = failure;
    }
    if (refused) {
        // This must come before the status checks: when the page was left, the empty text tells
        // the caller to show nothing, whatever the status code.
        if (refused->pageLeft()) throw TextFailure(QString());
        // The service answers an unknown address with 404 and a message worth showing.
        if (refused->statusCode() == 404) throw TextFailure(refused->message());
        throw TextFailure(failures::somethingWentWrong());
    }
    // A reply can arrive without a status failure and still carry another state, so the envelope
    // is judged as well. The method therefore returns true or throws, never false.
    if (SendOtpOnEmailResponse::fromJson(reply).state != kSuccess)
        throw TextFailure(failures::somethingWentWrong());
    co_return true;
}

QCoro::Task<std::optional<LocalPeersResponse>> OnboardingRepository::getLocalPeers(qint64 cityId,
                                                                                  qint64 stateId)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("state_id"), QString::number(stateId));
    options.queryParams.insert(QStringLiteral("city_id"), QString::number(cityId));
    auto pending = api().makeGetCall(path::peersNear, options);
    const QJsonObject reply = co_await pending;
    if (succeeded(reply)) {
        // The switched-off case is tested before data, so a hidden reply gives none even if it
        // also carries an object.
        if (reply.value(QStringLiteral("hidden")) == QJsonValue(true)) co_return std::nullopt;
        const QJsonValue data = reply.value(QStringLiteral("data"));
        if (data.isObject()) co_return LocalPeersResponse::fromJson(data.toObject());
    }
    // Reached for a refused state and also for state 200 without an object in data. refuseWith
    // does not return, so no co_return is needed after it.
    refuseWith(reply, failures::somethingWentWrong());
}

QCoro::Task<GetStateCityListResponse> OnboardingRepository::getStateCityList()
{
    // The loader throws on a state other than 200, so callers must expect a TextFailure here as
    // well as a list.
    auto pending = m_stateCityList.get();
    co_return co_await pending;
}

QCoro::Task<QList<MainCategoryItem>> OnboardingRepository::getExamMainCategories()
{
    auto pending = m_examMainCategories.get();
    co_return co_await pending;
}

QCoro::Task<bool> OnboardingRepository::saveDeviceInfo(QJsonObject details)
{
    auto pending = api().makePostCall(path::deviceTrack, details);
    const QJsonObject reply = co_await pending;
    // False covers both a refused and a missing state; a state that is not an integer throws.
    co_return succeeded(reply);
}

QCoro::Task<> OnboardingRepository::updateAuthToken()
{
    // The coroutine finishes when the client has been rebuilt, so a caller that needs the new
    // token must await it before sending further calls.
    auto rebuilding = api().recreateClientWithAuthToken();
    co_await rebuilding;
}

void OnboardingRepository::clearOnLogout()
{
    // Clearing drops the map's share of each request; one that getLinkedEmail is awaiting lives on
    // through its own pointer. The next call for the same identifier creates a new request and
    // asks the service again.
    m_linkedEmails.clear();
    m_examMainCategories.forget();
}
