#pragma once

#include "utils/toast/toast_controller.h"

#include <QStringList>

namespace support {

// The texts of the toasts shown so far, oldest first.
inline QStringList toasts()
{
    QStringList out;
    for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
    return out;
}

} // namespace support
