#pragma once

#include "network/cancel_token.h"

#include <QString>

// Which requests count as reads of a page, and how a read opts out of its page.
//
// The HTTP client gives every read (each GET, and each POST whose path is in
// the fixed table below) a token of the most recently opened page route, so
// that closing the page cancels it silently. A read that must outlive the page
// that triggered it (the signed-in user's profile, the course list, OTP
// sending and checking, download retries, carousels) says so explicitly on
// the call:
//
//     co_await api.makeGetCall("courses", {.scope = ApiReadScope::unscoped});
//
// The mark is per call and nothing else: a coroutine that makes several such
// reads passes it on each of them. Reads started elsewhere are not affected.
class ApiReadScope {
public:
    enum Scope {
        page,     // tied to the page route on top (the default)
        unscoped, // never tied to a page route
    };

    // Whether a POST to this path or full address is a read. The text is cut at
    // its first "?", reduced to what follows the first "/api/" when it has one,
    // and stripped of leading slashes, so the other API hosts' addresses match
    // by their API path.
    static bool isPostRead(const QString &pathOrAddress);
};

// A token owned by one page's state holder: cancelled, with a plain-text
// reason naming the page, when the state holder is destroyed. The page passes
// cancelToken() to its repository calls. Such a cancellation is not the
// page-left one: it fails like any other error after the page is gone.
class ApiCanceler {
public:
    explicit ApiCanceler(QString screenTypeName) : m_screenTypeName(std::move(screenTypeName)) {}
    ~ApiCanceler();
    ApiCanceler(const ApiCanceler &) = delete;
    ApiCanceler &operator=(const ApiCanceler &) = delete;

    const CancelToken &cancelToken() const { return m_token; }

private:
    QString m_screenTypeName;
    CancelToken m_token;
};

// The same for a page's network image loads.
class ImageCanceler {
public:
    explicit ImageCanceler(QString screenTypeName) : m_screenTypeName(std::move(screenTypeName)) {}
    ~ImageCanceler();
    ImageCanceler(const ImageCanceler &) = delete;
    ImageCanceler &operator=(const ImageCanceler &) = delete;

    const CancelToken &imageCancelToken() const { return m_token; }

private:
    QString m_screenTypeName;
    CancelToken m_token;
};
