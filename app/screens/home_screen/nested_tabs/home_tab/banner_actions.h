#pragma once

#include "response/home/get_home_banner_item_response.h"

#include <QObject>
#include <QPointer>
#include <QString>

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
// An outside link: "https://" is added when the text has no scheme; the
// product's own web links open inside the program; only web addresses reach
// the desktop's opener.
void openExternalUrl(const QString &link);
} // namespace banner_actions
