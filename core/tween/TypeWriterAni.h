#pragma once
// Writes a text one character at a time on game (scaled) time, at most one character per frame, with an
// optional tick sound per character. Needs a Text on the same object. Characters are counted as the
// interface counts them (UTF-16 units) and never cut in half.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class TypeWriterAni : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TypeWriterAni"; }

    // Despite the name, the seconds between two characters.
    float charsPerSecond = 0.2f;
    bool playClip = false;
    std::shared_ptr<engine::AudioClip> writerClip;
    bool isActive = false;
    std::string words;
    float timer = 0.0f;
    engine::Weak<engine::Text> myText;
    int32_t currentPos = 0;

    // `speed` is the seconds per character, at least 0.2.
    void Init(const std::string& targetText, float speed);
    void Play();
    void Stop();
    void OnFinish();

    void Awake() override;
    void Update() override;

private:
    void SetText(const std::string& t);
};
ENGINE_REFLECT(TypeWriterAni, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(charsPerSecond, playClip, writerClip));
