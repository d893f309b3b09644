/*
 * Opens the encoder module on first use and hands out pipelines and format checks from it. Both
 * public functions go through one cached lookup, whose outcome, success or failure, stays for the
 * life of the process.
 */
#include "screens/video_player/notes/voice_note_pipeline.h"

#include "utils/logging/logging_manager.h"
#include "utils/modules/library_module.h"

#include <stdexcept>

namespace voice_note_pipeline {

namespace {

using PipelineMaker = VoiceNotePipeline *(*)();
using FormatCheck = bool (*)(const char *);

struct Module {
    PipelineMaker make = nullptr;
    FormatCheck hasFormat = nullptr;
    QString error;
};

const Module &module()
{
    // A static local is initialised once, even with several threads calling.
    static const Module opened = [] {
        Module m;
        QString error;
        m.make = reinterpret_cast<PipelineMaker>(library_module::resolve(moduleFileName, "zolvani_create_voice_pipeline", &error));
        if (m.make)
            m.hasFormat = reinterpret_cast<FormatCheck>(
                library_module::resolve(moduleFileName, "zolvani_voice_input_format_exists", &error));
        if (!m.make || !m.hasFormat) {
            // Clearing this keeps the two pointers both set or both null, so create() needs to
            // test only one.
            m.make = nullptr;
            m.error = QStringLiteral("voice recording could not be loaded: ") + error;
            LoggingManager::logError(m.error);
        }
        return m;
    }();
    return opened;
}

} // namespace

std::unique_ptr<VoiceNotePipeline> create()
{
    const Module &m = module();
    if (!m.make) throw std::runtime_error(m.error.toStdString());
    // The module returns a raw pointer; the caller owns it from here.
    return std::unique_ptr<VoiceNotePipeline>(m.make());
}

bool hasInputFormat(const QString &format)
{
    const Module &m = module();
    return m.hasFormat && m.hasFormat(format.toUtf8().constData());
}

} // namespace voice_note_pipeline
