#pragma once

#include <QUrl>
#include <optional>

// The platform's link launcher: whether something on this desktop opens an
// address, and opening it. Every address the program hands to the desktop
// passes here, and only in the form `handedForm` gives; the platform side is
// replaceable for tests (the desktop's applications cannot run there).
class LinkLauncher {
public:
    virtual ~LinkLauncher() = default;
    // False for every address `launch` would refuse.
    bool canLaunch(const QUrl &url);
    // `externalApplication`: open outside the program (a browser for web
    // addresses); on the desktop every launch is. An address of another
    // form is refused and logged without its query.
    bool launch(const QUrl &url, bool externalApplication = false);

    // What the desktop is handed for `url`: an http or https address with a
    // host, a tel: number, or a mailto: address keeping only its subject and
    // body (an attach= or cc= part would make the mail program attach a file
    // or write to someone else), or a file: address of a picture (a regular
    // file whose content is an image, so the desktop opens it in its viewer
    // rather than running it). Nothing for any other scheme.
    static std::optional<QUrl> handedForm(const QUrl &url);

    static LinkLauncher &instance();
    // Null restores the desktop launcher. Returns the previous one.
    static LinkLauncher *setInstance(LinkLauncher *launcher);

protected:
    virtual bool hasHandler(const QUrl &url) = 0;
    virtual bool open(const QUrl &url, bool externalApplication) = 0;
};

// Web and mail addresses always have a handler; a tel: number only when the
// desktop registered an application for it.
class DesktopLinkLauncher : public LinkLauncher {
protected:
    bool hasHandler(const QUrl &url) override;
    bool open(const QUrl &url, bool externalApplication) override;
};
