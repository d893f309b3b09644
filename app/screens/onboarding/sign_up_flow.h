#pragma once

#include "core/async/awaitable_value.h"
#include "response/onboarding/location_responses.h"
#include "utils/location/device_location_helper.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of the sign-up screen: three steps in one route (details,
// location, code and registration). QML creates it inside the screen, so a
// result that arrives after the screen closed finds it gone; when it goes,
// the typed details are kept in the view model's draft (unless the account
// was created).
class SignUpFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool fromEmail READ fromEmail CONSTANT)
    // The credential already given: the e-mail address, or "+91 98765 43210".
    Q_PROPERTY(QString credential READ credential CONSTANT)
    Q_PROPERTY(QString formattedMobile READ formattedMobile NOTIFY changed)

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString referral READ referral WRITE setReferral NOTIFY changed)
    Q_PROPERTY(bool showReferral READ showReferral WRITE setShowReferral NOTIFY changed)
    // Per input ("name", "mobile", "email", "password", "referral"): the
    // error to show, only once the input was left.
    Q_PROPERTY(QVariantMap shownErrors READ shownErrors NOTIFY changed)
    Q_PROPERTY(bool detailsValid READ detailsValid NOTIFY changed)
    Q_PROPERTY(QStringList emailSuggestions READ emailSuggestions NOTIFY changed)
    Q_PROPERTY(bool checkingEmail READ checkingEmail NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool verifying READ verifying NOTIFY changed)
    Q_PROPERTY(bool verified READ verified NOTIFY changed)

    // Location step. Items are maps {id, name}.
    Q_PROPERTY(QVariantList states READ states NOTIFY changed)
    Q_PROPERTY(QVariantList cities READ cities NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedState READ selectedState NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedCity READ selectedCity NOTIFY changed)
    Q_PROPERTY(bool hasState READ hasState NOTIFY changed)
    Q_PROPERTY(bool hasCity READ hasCity NOTIFY changed)
    Q_PROPERTY(bool detecting READ detecting NOTIFY changed)
    // The device's place can be named here (a geocoder is set); without it
    // detection is neither offered nor shown.
    Q_PROPERTY(bool detectionOffered READ detectionOffered CONSTANT)
    Q_PROPERTY(bool detectedAutomatically READ detectedAutomatically NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    // The map's inputs.
    Q_PROPERTY(bool mapHasFocus READ mapHasFocus NOTIFY changed)
    Q_PROPERTY(double mapLatitude READ mapLatitude NOTIFY changed)
    Q_PROPERTY(double mapLongitude READ mapLongitude NOTIFY changed)
    Q_PROPERTY(bool mapDistrictMode READ mapDistrictMode NOTIFY changed)
    Q_PROPERTY(QString mapLabel READ mapLabel NOTIFY changed)
    // The first three peers in district mode: maps {name, avatar}.
    Q_PROPERTY(QVariantList mapPeers READ mapPeers NOTIFY changed)
    Q_PROPERTY(QString peersLine READ peersLine NOTIFY changed)
    Q_PROPERTY(QStringList peerAvatars READ peerAvatars NOTIFY changed)

public:
    static constexpr int offerDelayMs = 350;
    static constexpr int cityPickerDelayMs = 1100;
    static constexpr int creatingAtLeastMs = 900;

    explicit SignUpFlow(QObject *parent = nullptr);
    ~SignUpFlow() override;

    int step() const { return m_step; }
    bool fromEmail() const { return m_fromEmail; }
    QString credential() const;
    QString formattedMobile() const;
    QString name() const { return m_name; }
    void setName(const QString &v);
    QString email() const { return m_email; }
    void setEmail(const QString &v);
    QString mobile() const { return m_mobile; }
    void setMobile(const QString &v);
    QString password() const { return m_password; }
    void setPassword(const QString &v);
    QString referral() const { return m_referral; }
    void setReferral(const QString &v);
    bool showReferral() const { return m_showReferral; }
    void setShowReferral(bool v);
    QVariantMap shownErrors() const;
    bool detailsValid() const;
    QStringList emailSuggestions() const;
    bool checkingEmail() const { return m_checkingEmail; }
    bool busy() const { return m_busy; }
    bool verifying() const { return m_verifying; }
    bool verified() const { return m_verified; }

    QVariantList states() const;
    QVariantList cities() const;
    QVariantMap selectedState() const;
    QVariantMap selectedCity() const;
    bool hasState() const { return m_selectedState.id != -1; }
    bool hasCity() const { return m_selectedCity.id != -1; }
    bool detecting() const { return m_detecting; }
    bool detectionOffered() const;
    bool detectedAutomatically() const { return m_detectedAutomatically; }
    QString caption() const;
    bool mapHasFocus() const { return mapFocus().has_value(); }
    double mapLatitude() const { return mapFocus().value_or(LatLng{}).first; }
    double mapLongitude() const { return mapFocus().value_or(LatLng{}).second; }
    bool mapDistrictMode() const { return hasCity() && m_cityPoint.has_value(); }
    QString mapLabel() const;
    QVariantList mapPeers() const;
    QString peersLine() const;
    QStringList peerAvatars() const;

    // The screen was inserted: the draft comes back, the states load.
    Q_INVOKABLE void start();
    // An input lost its focus: its error may show.
    Q_INVOKABLE void touch(const QString &input);
    // The keyboard's "go": continue, or show every error.
    Q_INVOKABLE void submitDetails();
    Q_INVOKABLE void continueDetails();
    Q_INVOKABLE void useSuggestion(const QString &address);
    Q_INVOKABLE void goBack();
    // The credential line of steps 1 and 3.
    Q_INVOKABLE void changeCredential();

    Q_INVOKABLE void pickState(qint64 stateId);
    Q_INVOKABLE void pickCity(qint64 cityId);
    Q_INVOKABLE void detectLocation();
    // The student picks the place while the device still looks: the
    // detection's late answer is dropped.
    Q_INVOKABLE void stopDetecting();
    Q_INVOKABLE void continueLocation();

    Q_INVOKABLE void verifyOtp(const QString &code);
    Q_INVOKABLE void resendOtp();

    // Tests: waits until the state list has loaded (or failed).
    QCoro::Task<> statesLoaded() const;

signals:
    void changed();
    // Ask whether the device may find the place (then call detectLocation).
    void offerLocation();
    // A new state was picked and no district yet: open the district picker.
    void openCityPicker();
    // A refused code or a failed registration: empty the code field.
    void clearOtp();
    void focusPassword();
    // Steps 1 and 3: the keyboard goes.
    void dropFocus();

private:
    QCoro::Task<> checkEmailAndContinue(QString email);
    void enterLocationStep();
    QCoro::Task<> offerLater();
    QCoro::Task<> loadStates();
    void selectState(const StateCityData &state);
    QCoro::Task<> cityPickerLater(qint64 stateId);
    QCoro::Task<> loadCityDetails();
    QCoro::Task<> detect();
    QCoro::Task<> sendOtp();
    QCoro::Task<> verify(QString code);
    QCoro::Task<> finishRegistration();
    QCoro::Task<> resend();
    void restoreDraft();
    void saveDraft() const;
    std::optional<LatLng> statePoint() const;
    std::optional<LatLng> mapFocus() const;
    void update();

    int m_step = 1;
    bool m_fromEmail = false;
    QString m_name, m_email, m_mobile, m_password, m_referral;
    bool m_showReferral = false;
    QSet<QString> m_touched;
    std::optional<QString> m_takenEmail;
    bool m_checkingEmail = false;
    bool m_busy = false;
    bool m_verifying = false;
    bool m_verified = false;
    bool m_registered = false;
    bool m_locationOffered = false;

    QList<StateCityData> m_states; // the placeholder first
    QList<CityData> m_cities;       // the placeholder first
    StateCityData m_selectedState;
    CityData m_selectedCity;
    AwaitableValue<> m_stateCityLoaded;
    bool m_detecting = false;
    int m_detection = 0;
    bool m_detectedAutomatically = false;
    std::optional<LatLng> m_cityPoint;
    std::optional<LocalPeersResponse> m_localPeers;
    bool m_started = false;
};
