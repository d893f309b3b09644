#pragma once

#include "network/http_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <utility>

// Updates the signed-in user's profile on the service ("users/update-user")
// with the user's id, names, e-mail and mobile and the given extra fields,
// then keeps the user record the service returns, under the signed-in id
// when the record has none; a record naming another user is a failure. Nothing is sent without a signed-in user. Gives
// false when nothing was sent or another session began meanwhile (the
// answer is not stored over it). Fails with the service's message.
namespace signed_in_user_update {

QCoro::Task<bool> send(QList<std::pair<QString, MultipartValue>> extra);

} // namespace signed_in_user_update
