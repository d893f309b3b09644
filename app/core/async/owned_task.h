#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

// The guard of a coroutine owned by a QObject (a screen's state holder):
// awaits `task`, catches its failure, and says whether the owner is still
// there, so the code after it touches nothing of a destroyed owner.
//
//     const auto outcome = co_await settle(this, viewModel().otpLogin(code));
//     if (outcome.ownerGone) co_return;
//     if (outcome.failure) { ToastUtils::handleErrors(outcome.failure, this); co_return; }
//
// (A screen that calls C++ from QML and wants the result there returns a
// QCoro::QmlTask instead.)
template <class T>
struct Settled {
    std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> value{};
    std::exception_ptr failure;
    bool ownerGone = false;
    bool succeeded() const { return !failure && !ownerGone; }
};

template <class T>
QCoro::Task<Settled<T>> settle(QObject *owner, QCoro::Task<T> task)
{
    const QPointer<QObject> guard(owner);
    Settled<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) co_await std::move(task);
        else outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.ownerGone = !guard;
    co_return outcome;
}
