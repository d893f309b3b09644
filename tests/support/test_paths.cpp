/*
 * Appends `rest` unchanged to a folder compiled in as a macro, so a non-empty `rest` brings its
 * own slash.
 */
#include "support/test_paths.h"

namespace test_paths {

QString source(const char *rest) { return QStringLiteral(ZV_SOURCE_DIR) + QString::fromUtf8(rest); }
QString binary(const char *rest) { return QStringLiteral(ZV_BINARY_DIR) + QString::fromUtf8(rest); }
QString data(const char *rest) { return QStringLiteral(ZV_TEST_DATA_DIR) + QString::fromUtf8(rest); }

} // namespace test_paths
