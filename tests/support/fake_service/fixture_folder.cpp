// The one file that carries the clone's path: the fake service's own large
// file stays the same in every clone, so the compiler cache serves it.
#include <QString>

namespace fake_api {

QString defaultFixtureFolder() { return QStringLiteral(ZV_TEST_DATA_DIR); }

} // namespace fake_api
