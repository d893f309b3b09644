#pragma once

#include <QString>
#include <exception>
#include <optional>

class QObject;

// The smallest ways of telling the user something. Part of Utils.
class ToastUtils {
public:
    // The snack bar at the bottom of whatever screen shows; returns `text`.
    static QString showToast(const QString &text);

    // A failure caught by a screen: a text failure is shown unchanged, any
    // other failure as "Something went wrong", as the error toast. Nothing
    // is shown once `context` is no longer mounted, for a request cancelled
    // because its page closed, or for the empty text (which means the same).
    static void handleErrors(std::exception_ptr error, const QObject *context);
    // What handleErrors would show, or none.
    static std::optional<QString> errorMessageFor(std::exception_ptr error);
};
