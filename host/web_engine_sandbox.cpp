#include "web_engine_sandbox.h"

namespace web_engine_sandbox {

QString turnOffForRoot(uid_t effectiveUser)
{
    if (effectiveUser != 0) return {};
    // Read by the web engine when it first starts, which is after this.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return QStringLiteral("Warning: running as root; the web engine's sandbox is turned off. "
                          "Run Zolvani as a normal user to keep it on.");
}

} // namespace web_engine_sandbox
