#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

class NetworkClock;

// How the sign-in screens move between routes, and the clock of their short
// pauses (the confirmation before the welcome step, the welcome step's own
// wait, the e-mail resend cooldown).
namespace sign_in_navigation {

// Puts the route in place of the whole stack.
bool replaceAllWith(const QString &route, const QVariantMap &arguments = {});
bool push(const QString &route, const QVariantMap &arguments = {});
bool replaceWith(const QString &route, const QVariantMap &arguments = {});
bool pushPlain(const QString &screen, const QVariantMap &properties);
bool pop();

std::shared_ptr<NetworkClock> clock();
// Tests: null restores the system clock.
void setClock(std::shared_ptr<NetworkClock> clock);

// Registers the sign-in screens with the screen registry (again, after a
// test cleared it).
void registerScreens();

} // namespace sign_in_navigation
