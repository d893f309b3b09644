# Voice notes are encoded with FFmpeg's own libraries (AAC-LC in .m4a).
pkg_check_modules(ZV_VOICE_NOTES REQUIRED IMPORTED_TARGET libavdevice libavformat libavcodec libswresample libavutil)
target_link_libraries(App PUBLIC PkgConfig::ZV_VOICE_NOTES)
