#pragma once

// The PDF viewer's screen is not part of every build. While one of these
// lives, a stand-in screen that only holds the route's arguments answers for
// it where the real one is missing, so the router takes the viewer's route.
#include "core/router/screen_registry.h"

#include <QString>
#include <QUrl>

namespace course_page_support {

class PdfViewerStandIn {
public:
    PdfViewerStandIn()
        : m_standing(!ScreenRegistry::instance().contains(QStringLiteral("PdfViewRoute")))
    {
        if (m_standing)
            ScreenRegistry::instance().registerScreen(
                QStringLiteral("PdfViewRoute"),
                QUrl::fromLocalFile(QStringLiteral(ZV_SOURCE_DIR "/tests/course_page/PdfViewerStandIn.qml")));
    }
    ~PdfViewerStandIn()
    {
        if (m_standing) ScreenRegistry::instance().unregisterScreen(QStringLiteral("PdfViewRoute"));
    }
    PdfViewerStandIn(const PdfViewerStandIn &) = delete;
    PdfViewerStandIn &operator=(const PdfViewerStandIn &) = delete;

private:
    bool m_standing;
};

} // namespace course_page_support
