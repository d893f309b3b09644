#pragma once

// Folders of the clone and its build, for test data, sample files and the
// helper programs tests start. They are compiled into one small file, so
// that no other test file carries the clone's absolute path and the
// compiler cache serves every clone of the project.
#include <QString>

namespace test_paths {

// The clone's top folder, the build folder and tests/data, each followed by
// `rest` ("/tests/data/service", or "" for the folder itself).
QString source(const char *rest);
QString binary(const char *rest);
QString data(const char *rest);

} // namespace test_paths
