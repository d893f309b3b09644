// The pocketsphinx decoder behind SpeechDecoder; the program reaches it
// through zolvani_load_speech_decoder, resolved when the module is opened.
#include "utils/speech/speech_decoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>

#include <stdexcept>
#include <vector>

namespace {

class PocketsphinxDecoder final : public SpeechDecoder {
public:
    explicit PocketsphinxDecoder(const speech_decoder::ModelFiles &files)
    {
        // The decoder's log goes nowhere: its chatter names no failure the
        // program could act on, and a failed load answers null below.
        m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", files.acoustic.c_str(), "-lm",
                               files.languageModel.c_str(), "-dict", files.dictionary.c_str(), "-logfn", "/dev/null",
                               nullptr);
        if (!m_config) throw std::runtime_error("the speech model's settings were refused");
        m_decoder = ps_init(m_config);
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
        return ps_add_word(m_decoder, word.c_str(), phones.c_str(), TRUE) >= 0;
    }
    bool useGrammar(const std::string &jsgf) override
    {
        return ps_set_jsgf_string(m_decoder, "grammar", jsgf.c_str()) >= 0 && ps_set_search(m_decoder, "grammar") >= 0;
    }
    // Each listening starts from the model's own channel estimate: the live
    // estimate of the last one (another microphone, or silence) would
    // mishear the first seconds of this one.
    void startUtterance() override
    {
        cmn_live_set(ps_get_feat(m_decoder)->cmn_struct, m_initialMean.data());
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
