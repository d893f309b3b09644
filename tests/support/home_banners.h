#pragma once

#include <QTest>
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"

namespace home_banners {

// Turns the home's banner carousel a step at a time, as its arrow does,
// until the banner whose title starts with `title` is in front.
inline bool bringToFront(HomeBannerCarouselState *carousel, const QString &title)
{
    const auto inFront = [&] {
        return carousel->banners().value(carousel->currentIndex()).toMap().value(QStringLiteral("title")).toString().startsWith(title);
    };
    for (int turns = 0; turns < carousel->count() && !inFront(); ++turns) {
        const int before = carousel->currentIndex();
        carousel->step(1);
        if (!QTest::qWaitFor([&] { return carousel->currentIndex() != before; }, 20000)) return false;
    }
    return inFront();
}

} // namespace home_banners
