#pragma once

#include <QUrl>

// The platform's link launcher: whether something on this desktop opens an
// address, and opening it. Replaceable for tests (the desktop's applications
// cannot run there).
class LinkLauncher {
public:
    virtual ~LinkLauncher() = default;
    virtual bool canLaunch(const QUrl &url) = 0;
    // `externalApplication`: open outside the program (a browser for web
    // addresses); on the desktop every launch is.
    virtual bool launch(const QUrl &url, bool externalApplication = false) = 0;

    static LinkLauncher &instance();
    // Null restores the desktop launcher. Returns the previous one.
    static LinkLauncher *setInstance(LinkLauncher *launcher);
};

// Web and mail addresses always have a handler; another scheme (tel:,
// whatsapp:) only when the desktop registered an application for it.
class DesktopLinkLauncher : public LinkLauncher {
public:
    bool canLaunch(const QUrl &url) override;
    bool launch(const QUrl &url, bool externalApplication = false) override;
};

// Addresses that come from the service are handed to the desktop only as
// web, mail and phone links, never a file or another program's scheme.
bool isOutsideLink(const QUrl &url);
// Opens such a link outside the program; anything else is refused and
// logged without its query. False when refused or not opened.
bool openOutsideLink(const QUrl &url);
