# Room codes: QR codes drawn with libqrencode and read from camera frames with
# zxing-cpp; the frames come through Qt Multimedia. zxing's headers are named
# through their folder (<ZXing/ReadBarcode.h>): its own folder holds names such
# as Error.h and Result.h that must not shadow anyone else's.
find_package(Qt6 REQUIRED COMPONENTS Multimedia)
find_package(ZXing REQUIRED CONFIG)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
target_link_libraries(AppInterface INTERFACE Qt6::Multimedia ZXing::ZXing PkgConfig::QRENCODE)
