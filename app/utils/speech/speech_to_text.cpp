/*
 * Keeps the one installed facility in a function-local static; installing another destroys the one
 * before it.
 */
#include "utils/speech/speech_to_text.h"

namespace {
std::unique_ptr<SpeechToText> &slot()
{
    static std::unique_ptr<SpeechToText> facility;
    return facility;
}
} // namespace

SpeechToText *SpeechToText::shared() { return slot().get(); }

void SpeechToText::install(std::unique_ptr<SpeechToText> facility) { slot() = std::move(facility); }
