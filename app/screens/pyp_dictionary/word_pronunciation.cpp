/*
 * Ties one word's button to the shared reader: toggle() starts or stops speech, and the reader's
 * speakingIdChanged is passed on as playingChanged, so playing() is worked out afresh from the id
 * being spoken and no flag is kept here.
 */
#include "screens/pyp_dictionary/word_pronunciation.h"

#include "screens/current_affairs/ca_story_reader.h"

WordPronunciation::WordPronunciation(QObject *parent) : QObject(parent)
{
    connect(&CaStoryReader::instance(), &CaStoryReader::speakingIdChanged, this, &WordPronunciation::playingChanged);
}

WordPronunciation::~WordPronunciation()
{
    if (!m_wordId.isEmpty()) CaStoryReader::instance().stopIfSpeaking(m_wordId);
}

void WordPronunciation::setWordId(const QString &id)
{
    // Stopping comes before the new id is stored, since the reader knows the speech by the old
    // one.
    if (id == m_wordId) return;
    // A reused row speaks for its new word; the old word is silenced only if it was this row's.
    if (!m_wordId.isEmpty()) CaStoryReader::instance().stopIfSpeaking(m_wordId);
    m_wordId = id;
    emit wordIdChanged();
    emit playingChanged();
}

bool WordPronunciation::playing() const
{
    return !m_wordId.isEmpty() && CaStoryReader::instance().speakingId() == m_wordId;
}

void WordPronunciation::toggle()
{
    if (playing()) {
        CaStoryReader::instance().stop();
        return;
    }
    auto speaking = CaStoryReader::instance().speakPlain(m_wordId, m_text);
    Q_UNUSED(speaking);
}

#include "moc_word_pronunciation.cpp"
