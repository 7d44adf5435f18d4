/*
 * Reveals a stored text one UTF-16 unit at a time. Init stores the text and blanks the label, Play
 * lets Update run, and Update shows a longer prefix after each interval until Stop puts up the
 * whole text and rewinds.
 */
#include "core/tween/TypeWriterAni.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "engine/core/Time.h"

void TypeWriterAni::Awake() {
    myText = GetComponent<engine::Text>();
}

void TypeWriterAni::SetText(const std::string& t) {
    if (engine::Text* label = myText.Get()) label->set_text(t);
}

void TypeWriterAni::Init(const std::string& targetText, float speed) {
    words = targetText;
    isActive = false;
    timer = 0.0f;
    charsPerSecond = std::max(speed, 0.2f);
    SetText(std::string());
}

void TypeWriterAni::Play() {
    isActive = true;
}

void TypeWriterAni::Stop() {
    currentPos = 0;
    timer = 0.0f;
    isActive = false;
    SetText(words);
}

void TypeWriterAni::OnFinish() {
    Stop();
}

void TypeWriterAni::Update() {
    if (!isActive) return;
    timer += engine::Time::deltaTime();
    if (timer >= charsPerSecond) {
        // Restarts from zero instead of keeping the excess, so a long frame builds up no backlog
        // of characters.
        timer = 0.0f;
        ++currentPos;
        SetText(engine::Utf16Prefix(words, currentPos));
        if (playClip)
            AudioManager::Instance()->PlayClip(writerClip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
    }
    if (currentPos >= engine::Utf16Length(words)) OnFinish();
}
