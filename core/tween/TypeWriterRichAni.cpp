/*
 * Reveals a text step by step on real time. WordByWord only stores the text and sets flags; the
 * next Update strips the tag pairs, builds the map from visible to raw positions and writes the
 * characters that are due. Both texts are held as UTF-16 units so that positions index them
 * directly, and prefixes go back to UTF-8 for the label. QuickShow and Finish end a run early, and
 * onFinished marks completion through the listener added in Awake.
 */
#include "core/tween/TypeWriterRichAni.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "engine/base/Delegate.h"
#include "engine/core/Time.h"

namespace {

// UTF-8 to UTF-16 code units, one element each (a character above U+FFFF takes two, as the text widgets
// count it); a malformed byte becomes U+FFFD.
std::wstring Widen(const std::string& s) {
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        }
        // An unrecognised lead byte leaves len at 0 and fails here, as does a sequence that would
        // run past the end of the string.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Encoded surrogates are refused, so halves in the output come in pairs. Skipping a single
        // byte lets decoding pick up again at the next valid character.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(cp));
        }
        i += static_cast<std::size_t>(len);
    }
    return out;
}

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Expects a code point up to 0x10FFFF that is not a surrogate and checks neither; 0xE9 becomes the
// bytes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// UTF-16 code units back to UTF-8. A prefix that ends between the two halves of a character leaves that
// character out: a character is shown whole or not at all.
std::string Narrow(std::wstring_view w) {
    std::string out;
    out.reserve(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        const auto u = static_cast<char32_t>(w[i]);
        if (IsHighSurrogate(u)) {
            if (i + 1 < w.size() && IsLowSurrogate(static_cast<char32_t>(w[i + 1]))) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (static_cast<char32_t>(w[i + 1]) - 0xDC00));
                ++i;
            }
            continue;
        }
        if (IsLowSurrogate(u)) continue;
        AppendUtf8(out, u);
    }
    return out;
}

// "<color=#RRGGBBAA>": 17 characters.
constexpr std::size_t kColorTagLength = 17;

// Checks the 8-unit start and the closing '>' at index 16; the eight units between them are not
// examined.
bool OpeningColorTagAt(const std::wstring& text, std::size_t at) {
    if (at + kColorTagLength > text.size()) return false;
    return text.compare(at, 8, L"<color=#") == 0 && text[at + kColorTagLength - 1] == L'>' &&
           text[at + 1] != L'/';
}

}  // namespace

void TypeWriterRichAni::Awake() {
    mLabel = GetComponent<engine::Text>();
    SetLabel(std::string());
    onFinished.AddListener(engine::Bind(this, &TypeWriterRichAni::MarkComplete));
}

void TypeWriterRichAni::SetLabel(const std::string& t) {
    if (engine::Text* label = mLabel.Get()) label->set_text(t);
}

// Copies the text without its tag pairs and records where each kept unit stood. For
// "a<color=red>bc</color>d" it returns "abcd" and maps 0, 1, 2, 3 to 0, 12, 13, 22, the middle two
// marked as inside a pair.
std::string TypeWriterRichAni::ReplaceCharInTag(const std::string& lastText) {
    realPosList.clear();
    const std::wstring text = Widen(lastText);
    auto it = std::wsregex_iterator(text.begin(), text.end(), tagPattern);
    const auto end = std::wsregex_iterator();
    // Without a tag pair, visible and raw positions are equal, so the map stays empty and Update
    // falls back to using the position itself.
    if (it == end) return lastText;

    std::wstring visible;
    auto keep = [&](std::size_t textPos, bool inside) {
        realPosList[static_cast<int32_t>(visible.size())] =
            Cont{static_cast<int32_t>(textPos), inside, "</color>"};
        visible.push_back(text[textPos]);
    };
    std::size_t pos = 0;
    for (; it != end; ++it) {
        const auto start = static_cast<std::size_t>(it->position());
        for (; pos < start; ++pos) keep(pos, false);
        const std::wstring match = it->str();
        std::wsmatch cont;
        if (std::regex_search(match, cont, contPattern)) {
            // Between the match's first '>' and its last '<'.
            const auto first = start + static_cast<std::size_t>(cont.position()) + 1;
            const auto last = start + static_cast<std::size_t>(cont.position() + cont.length()) - 1;
            for (std::size_t k = first; k < last; ++k) keep(k, true);
        }
        pos = start + match.size();
    }
    for (; pos < text.size(); ++pos) keep(pos, false);
    return Narrow(visible);
}

int32_t TypeWriterRichAni::HexToDecimal(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return 15;
}

// Leaves isActive set. After QuickShow the next Update then finds the offset at the end, stops the
// clip and clears the flag.
void TypeWriterRichAni::FinishNow() {
    mCurrentOffset = static_cast<int32_t>(fullW_.size());
    SetLabel(val);
    onFinished.Invoke();
}

void TypeWriterRichAni::WordByWord(const std::string& content) {
    // Must come before val is replaced, because FinishNow shows val, and before isComplete is
    // cleared, because the listeners set it.
    if (isActive) FinishNow();
    val = content;
    isComplete = false;
    mReset = true;
    isActive = true;
    if (playClip) AudioManager::Instance()->PlayClip(writerClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
}

void TypeWriterRichAni::QuickShow() {
    mReset = false;
    if (isActive) FinishNow();
}

void TypeWriterRichAni::Finish() {
    if (!isActive) return;
    // Cleared before the listeners run, so a WordByWord call from one of them starts a run that
    // stays active.
    isActive = false;
    // While mReset is set, Update has not yet built fullW_ for this text, so offset and label are
    // left alone.
    if (!mReset) {
        mCurrentOffset = static_cast<int32_t>(fullW_.size());
        SetLabel(val);
    }
    onFinished.Invoke();
}

void TypeWriterRichAni::Update() {
    if (!isActive) return;
    engine::Text* label = mLabel.Get();
    const bool rich = label != nullptr && label->supportRichText;
    if (mReset) {
        mNextChar = 0.0f;
        SetLabel(std::string());
        mReset = false;
        mCurrentOffset = 0;
        if (rich) {
            mFullText = ReplaceCharInTag(val);
        } else {
            realPosList.clear();
            mFullText = val;
        }
        fullW_ = Widen(mFullText);
        valW_ = Widen(val);
    }

    const float now = engine::Time::realtimeSinceStartup();
    const auto length = static_cast<int32_t>(fullW_.size());
    while (mCurrentOffset < length && mNextChar <= now) {
        const auto o = static_cast<std::size_t>(mCurrentOffset);
        charsPerSecond = std::max(charsPerSecond, 1);
        // Opening colour tags still present in the text are passed in one step together with the
        // character after them; the min below keeps the offset inside the text when a tag ends it.
        auto offset = static_cast<std::size_t>(mCurrentOffset);
        while (OpeningColorTagAt(fullW_, offset)) offset += kColorTagLength;
        offset = std::min(offset + 1, fullW_.size());
        mCurrentOffset = static_cast<int32_t>(offset);

        float delay = 1.0f / static_cast<float>(charsPerSecond);
        if (fullW_[o] == L' ') delay += delayOnSpace;
        // Counts from the previous due time, not from now, so a slow frame catches up: at 20
        // characters a second, a 0.2 s frame writes about four. A value of 0 starts the schedule
        // at now.
        mNextChar = (mNextChar == 0.0f ? now : mNextChar) + delay;

        if (rich) {
            // Index of the last visible character shown. In "a<color=red>bc</color>d", position 1
            // maps to raw index 12, so the first 13 units plus "</color>" are shown.
            const int32_t visiblePos = mCurrentOffset - 1;
            Cont cont{visiblePos, false, "</color>"};
            if (auto found = realPosList.find(visiblePos); found != realPosList.end()) cont = found->second;
            const auto count = std::min(static_cast<std::size_t>(cont.realIdx) + 1, valW_.size());
            std::string shown = Narrow(std::wstring_view(valW_).substr(0, count));
            if (cont.bCont) shown += cont.endStr;
            SetLabel(shown);
        } else {
            SetLabel(Narrow(std::wstring_view(fullW_).substr(0, offset)));
        }
    }

    // An empty text has length 0, skips the loop and ends in its first Update.
    if (mCurrentOffset == length) {
        if (playClip) AudioManager::Instance()->StopClip(writerClip);
        onFinished.Invoke();
        isActive = false;
    }
}
