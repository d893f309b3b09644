#include "utils/toast/toast_utils.h"

#include "network/failures.h"
#include "utils/toast/toast_controller.h"

QString ToastUtils::showToast(const QString &text) { return ToastController::instance().showToast(text); }

std::optional<QString> ToastUtils::errorMessageFor(std::exception_ptr error)
{
    if (!error) return std::nullopt;
    if (failures::isPageLeft(error)) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const TextFailure &failure) {
        if (failure.text().isEmpty()) return std::nullopt;
        return failure.text();
    } catch (...) {
        return failures::somethingWentWrong();
    }
}

void ToastUtils::handleErrors(std::exception_ptr error, const QObject *context)
{
    if (!ToastController::isMounted(context)) return;
    if (const std::optional<QString> message = errorMessageFor(error))
        ToastController::instance().show(ToastController::Kind::Error, context, *message);
}
