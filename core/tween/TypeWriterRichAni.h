#pragma once
// Writes a text that may hold colour tags, on real time (it keeps writing while the game is paused), at
// `charsPerSecond` characters a second with an extra pause after each space. When the label renders rich
// text, only the visible characters are counted and every prefix shown is well formed: a prefix that ends
// inside a tag pair is closed with "</color>". Needs a Text on the same object.
//
// Positions count UTF-16 code units, as the text widgets and the plain typewriter count characters (one
// above U+FFFF takes two steps); a label never shows half of a character. Tag pairs nested inside another
// pair are not recognised; such text is written as it stands.
#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "core/tween/ActionList.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class TypeWriterRichAni : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TypeWriterRichAni"; }

    // Where a visible character stands in `val`, and whether it lies inside a tag pair.
    struct Cont {
        int32_t realIdx = 0;
        bool bCont = false;
        std::string endStr = "</color>";
    };

    std::string val;
    int32_t charsPerSecond = 20;
    float delayOnSpace = 1.0f;
    bool playClip = false;
    std::shared_ptr<engine::AudioClip> writerClip;
    ActionList<> onFinished;

    engine::Weak<engine::Text> mLabel;
    std::string mFullText;  // the visible characters being written
    int32_t mCurrentOffset = 0;
    float mNextChar = 0.0f;  // real time of the next character; 0 before the first
    bool mReset = false;
    bool isActive = false;
    bool isComplete = true;

    // Visible position -> its place in `val`.
    std::map<int32_t, Cont> realPosList;

    // Starts writing `content`; a run still going is finished at once first.
    void WordByWord(const std::string& content);
    void QuickShow();
    void Finish();

    // The visible characters of a text with its tag pairs dropped; fills realPosList.
    std::string ReplaceCharInTag(const std::string& lastText);
    static int32_t HexToDecimal(char ch);

    void Awake() override;
    void Update() override;

private:
    void SetLabel(const std::string& t);
    void FinishNow();
    void MarkComplete() { isComplete = true; }

    std::wstring fullW_;  // mFullText, one element per UTF-16 code unit
    std::wstring valW_;   // val, one element per UTF-16 code unit
    std::wregex tagPattern{L"<[^>]*>[^<]*</[^>]*>", std::regex::ECMAScript};
    std::wregex contPattern{L">.*<", std::regex::ECMAScript};
};
ENGINE_REFLECT(TypeWriterRichAni, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(val, charsPerSecond, delayOnSpace, playClip, writerClip, onFinished),
               ENGINE_METHODS(WordByWord, QuickShow, Finish));
