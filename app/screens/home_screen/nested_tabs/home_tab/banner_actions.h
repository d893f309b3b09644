#pragma once

#include "response/home/get_home_banner_item_response.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

// True when the course is one of the student's own courses; until the
// student's courses are known, the course's own paid flag answers.
bool bannerPurchased(const HomeCourseData &course);

// What a tap on a banner does. A banner may name several targets; they are
// tried in a fixed order (outside link, named page, test-series package,
// single test, class, course, study plan, then the redirect name) and the
// first one present wins. Every outcome is a navigation, an outside link or
// a toast. `source` names the caller for the course-click event.
void openBanner(QPointer<QObject> context, const BannerItem &banner, const QString &source);


namespace banner_actions {
// The home's one opener of links from the service (banners, brand channels,
// follow-us, need help). "https://" is added when a web link has no scheme;
// the product's own web links open inside the program; only http(s), mailto
// and tel links reach the desktop, anything else is refused with "Invalid
// link" and logged without its query.
void openExternalUrl(const QString &link);
// The link as it would be opened, or an empty address when it is refused.
QUrl outsideLink(const QString &link);
} // namespace banner_actions
