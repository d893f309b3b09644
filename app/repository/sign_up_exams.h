#pragma once

#include "model/user/user_models.h"

#include <QCoro/QCoroTask>
#include <QList>

// Saves the exams a new account picked: their names in the user store at
// once, then the profile on the service ("users/update-user", the ids when
// every exam carries a service id, else the first exam's name), and the user
// record the service returns, under the signed-in id when the record has
// none, unless another session began meanwhile. Fails with the service's message.
namespace sign_up_exams {

QCoro::Task<> save(QList<CategoryItem> exams);

} // namespace sign_up_exams
