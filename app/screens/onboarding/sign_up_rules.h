#pragma once

#include "response/onboarding/location_responses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The rules of the sign-up form and of matching a detected place against
// the service's list of states and districts. Pure functions.
namespace sign_up_rules {

// Each gives the message of the first rule the input breaks, or "" when it
// is valid.
QString nameError(const QString &name);
QString mobileError(const QString &mobile);
QString emailError(const QString &email, const std::optional<QString> &takenEmail);
QString passwordError(const QString &password);
QString referralError(const QString &referral);

// What the mobile input keeps of a new text: the ten digits of a pasted
// number with prefix, blanks or dashes, else the digits only.
QString filteredMobileInput(const QString &text);
// "+91 98765 43210" for ten digits, else the plain decimal number.
QString formattedMobile(qint64 mobile);
// The e-mail suggestions for what was typed before "@": none once "@" is typed.
QStringList emailSuggestions(const QString &emailInput);

// Place names in one comparable form: lower case, "&" as "and", the words
// "district" and "division" removed, then only the letters a to z.
QString normalizePlace(const QString &name);
// The index in `states` of the state that a detected name means, or -1.
// Placeholders (id -1) never match.
int matchState(const QList<StateCityData> &states, const std::optional<QString> &detected);
// The index in `state.cityList` of the district the candidates name, or -1:
// an exact pass over every candidate before a prefix pass (4 letters at least).
int matchCity(const StateCityData &state, const QStringList &candidates);

// "<b>P</b>, <b>Q</b> and 12 others from Bihar are preparing too", names
// escaped for rich text. Empty when there is no peer.
QString peersLine(const LocalPeersResponse &peers, const QString &stateName);

} // namespace sign_up_rules
