/*
 * Locates the system's speech model and creates decoders through a function looked up by name in a
 * separate library. Check present() first to learn whether the model is installed, as load() does
 * not call it.
 */
#include "utils/speech/speech_decoder.h"

#include "utils/modules/library_module.h"

#include <QFileInfo>
#include <stdexcept>

namespace speech_decoder {

namespace {
using Loader = SpeechDecoder *(*)(const ModelFiles *, std::string *);
} // namespace

ModelFiles systemModel()
{
    const std::string folder = "/usr/share/pocketsphinx/model/en-us/";
    return {folder + "en-us", folder + "en-us.lm.bin", folder + "cmudict-en-us.dict"};
}

bool present(const ModelFiles &files)
{
    return QFileInfo(QString::fromStdString(files.acoustic)).isDir()
        && QFileInfo(QString::fromStdString(files.languageModel)).isFile()
        && QFileInfo(QString::fromStdString(files.dictionary)).isFile();
}

std::unique_ptr<SpeechDecoder> load(const ModelFiles &files)
{
    QString moduleError;
    // Looked up on the first call only; later calls reuse the pointer.
    static const auto loader
        = reinterpret_cast<Loader>(library_module::resolve(moduleFileName, "zolvani_load_speech_decoder", &moduleError));
    if (!loader) throw std::runtime_error("speech recognition could not be loaded: " + moduleError.toStdString());
    std::string error;
    // The loader signals failure with null and puts the reason in `error`.
    std::unique_ptr<SpeechDecoder> decoder(loader(&files, &error));
    if (!decoder) throw std::runtime_error(error);
    return decoder;
}

} // namespace speech_decoder
