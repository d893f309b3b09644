#pragma once

// Screens that typeset formulas run the web engine, which takes its settings
// before the application object exists. A test program that shows such a
// screen includes this header: the setup then runs once, before the
// application object is made.
#include "support/test_env.h"

#include <QCoreApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace test_env {

inline void prepareWebEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-background-timer-throttling --disable-renderer-backgrounding");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
}

// One registration per program, however many of its files include this.
inline const bool webEngineHookAdded = addBeforeApplicationHook(prepareWebEngine);

} // namespace test_env
