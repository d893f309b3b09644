// The pocketsphinx decoder behind SpeechDecoder; the program reaches it
// through zolvani_load_speech_decoder, resolved when the module is opened.
#include "utils/speech/speech_decoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// The library ends the whole process (exit) on what it calls a fatal error,
// such as a damaged model file. Its messages all pass through one sink; a
// fatal one, on a thread inside survivingFatal(), jumps back there instead,
// and the load fails like any other. What the library had allocated by then
// is left behind: a damaged model is loaded at most once per facility.
thread_local std::jmp_buf *t_fatalExit = nullptr;
thread_local char t_fatalWhat[512];

void onLibraryMessage(void *, err_lvl_t level, const char *format, ...)
{
    // Its chatter names no failure the program could act on: only a fatal
    // message is kept, as the load's error.
    if (level != ERR_FATAL || !t_fatalExit) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(t_fatalWhat, sizeof t_fatalWhat, format, args);
    va_end(args);
    std::longjmp(*t_fatalExit, 1);
}

// Runs `step`, calls into the library holding nothing to destroy, and
// answers false when the library gave up on a fatal error.
template <class Step>
bool survivingFatal(const Step &step)
{
    static std::once_flag sinkInstalled;
    std::call_once(sinkInstalled, [] {
        err_set_callback(onLibraryMessage, nullptr);
        // Nor does its own printing of the settings go to the terminal.
        err_set_logfp(nullptr);
    });
    std::jmp_buf landing;
    std::jmp_buf *const outer = t_fatalExit;
    if (setjmp(landing) != 0) {
        t_fatalExit = outer;
        return false;
    }
    t_fatalExit = &landing;
    step();
    t_fatalExit = outer;
    return true;
}

class PocketsphinxDecoder final : public SpeechDecoder {
public:
    explicit PocketsphinxDecoder(const speech_decoder::ModelFiles &files)
    {
        const char *acoustic = files.acoustic.c_str();
        const char *languageModel = files.languageModel.c_str();
        const char *dictionary = files.dictionary.c_str();
        const bool survived = survivingFatal([&] {
            m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic, "-lm", languageModel, "-dict", dictionary,
                                   nullptr);
            if (m_config) m_decoder = ps_init(m_config);
        });
        if (!survived) throw std::runtime_error(std::string("the speech model is damaged: ") + t_fatalWhat);
        if (!m_config) throw std::runtime_error("the speech model's settings were refused");
        if (!m_decoder) {
            cmd_ln_free_r(m_config);
            throw std::runtime_error("the speech model could not be loaded");
        }
        cmn_t *cmn = ps_get_feat(m_decoder)->cmn_struct;
        m_initialMean.assign(cmn->cmn_mean, cmn->cmn_mean + cmn->veclen);
    }
    ~PocketsphinxDecoder() override
    {
        ps_free(m_decoder);
        cmd_ln_free_r(m_config);
    }

    bool addWord(const std::string &word, const std::string &phones) override
    {
        const char *spelling = word.c_str();
        const char *pronunciation = phones.c_str();
        int added = -1;
        return survivingFatal([&] { added = ps_add_word(m_decoder, spelling, pronunciation, TRUE); }) && added >= 0;
    }
    bool useGrammar(const std::string &jsgf) override
    {
        const char *text = jsgf.c_str();
        int used = -1;
        return survivingFatal([&] {
            used = ps_set_jsgf_string(m_decoder, "grammar", text) >= 0 ? ps_set_search(m_decoder, "grammar") : -1;
        }) && used >= 0;
    }
    // Each listening is a stream of its own and starts from the model's own
    // channel estimate: the live estimate of the last one (another
    // microphone, or silence) would mishear the first seconds of this one,
    // and the noise level kept across a stream's utterances would let the
    // last listening's talk make speech of this one's silence.
    void startUtterance() override
    {
        cmn_live_set(ps_get_feat(m_decoder)->cmn_struct, m_initialMean.data());
        ps_start_stream(m_decoder);
        ps_start_utt(m_decoder);
    }
    bool process(const int16_t *samples, std::size_t count) override
    {
        ps_process_raw(m_decoder, samples, count, FALSE, FALSE);
        return ps_get_in_speech(m_decoder) != 0;
    }
    std::string partialWords() override { return hypothesis(); }
    std::string endUtterance() override
    {
        ps_end_utt(m_decoder);
        return hypothesis();
    }

private:
    std::string hypothesis()
    {
        int32 score = 0;
        const char *words = ps_get_hyp(m_decoder, &score);
        return words ? std::string(words) : std::string();
    }

    cmd_ln_t *m_config = nullptr;
    ps_decoder_t *m_decoder = nullptr;
    std::vector<mfcc_t> m_initialMean;
};

} // namespace

extern "C" {

__attribute__((visibility("default"))) SpeechDecoder *zolvani_load_speech_decoder(const speech_decoder::ModelFiles *files,
                                                                                  std::string *error)
{
    try {
        return new PocketsphinxDecoder(*files);
    } catch (const std::exception &failure) {
        *error = failure.what();
        return nullptr;
    }
}
}
