#pragma once
// The effect handlers that show, sound, play particles, raise configured calls and draw beams.
//
//   ActiveHandler        shows its object on PlayOnce and Play, hides it on Pause and Stop; when created it
//                        plays with playOnCreate, else stops.
//   AudioHandler         PlayOnce plays `clip` once over anything playing; Play makes it the source's clip
//                        and plays it; Pause and Stop pause and stop the source (found on first use).
//   CustomEffectHandler  raises the call list of each command.
//   ParticleHandler      Normal: the system plays, pauses, stops; PlayOnce plays it and stops it after the
//                        system's duration. Spawn: PlayOnce makes a copy of the system's object at the
//                        handler's pose, destroyed after the duration; it takes no other command.
//   RayHandler           a beam (the first line renderer below it, in its local space) from the handler
//                        along its forward axis up to the first obstacle within maxDistance, with a spark at
//                        its end; Play shows both, Pause and Stop hide both; PlayOnce means nothing to it.
#include <memory>
#include <string>

#include "bots/level/EffectHandler.h"
#include "core/tween/ActionList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

class ActiveHandler : public EffectHandler {
public:
    bool playOnCreate = false;

    bool isActive() const;
    void set_isActive(bool on);

    void Awake() override;
    void PlayOnce() override { set_isActive(true); }
    void Play() override { set_isActive(true); }
    void Pause() override { set_isActive(false); }
    void Stop() override { set_isActive(false); }
};
ENGINE_REFLECT(ActiveHandler, ENGINE_BASE(EffectHandler, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(playOnCreate));

class AudioHandler : public EffectHandler {
public:
    std::shared_ptr<engine::AudioClip> clip;

    // The audio source on the handler's object (looked up on first use), or null.
    engine::AudioSource* source();

    void PlayOnce() override;
    void Play() override;
    void Pause() override;
    void Stop() override;

private:
    engine::Weak<engine::AudioSource> source_;
};
ENGINE_REFLECT(AudioHandler, ENGINE_BASE(EffectHandler, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(clip));

class CustomEffectHandler : public EffectHandler {
public:
    ActionList<> onPlayOnce;
    ActionList<> onPlay;
    ActionList<> onPause;
    ActionList<> onStop;

    void PlayOnce() override { onPlayOnce.Invoke(); }
    void Play() override { onPlay.Invoke(); }
    void Pause() override { onPause.Invoke(); }
    void Stop() override { onStop.Invoke(); }
};
ENGINE_REFLECT(CustomEffectHandler, ENGINE_BASE(EffectHandler, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(onPlayOnce, onPlay, onPause, onStop));

class ParticleHandler : public EffectHandler {
public:
    enum class Mode { Normal = 0, Spawn = 1 };

    engine::Weak<engine::ParticleSystem> particle;
    Mode mode = Mode::Normal;
    // The pending automatic stop of a PlayOnce.
    engine::RoutineHandle stop;

    bool IsCommandValid(EffectHandlerCommand command, std::string& error) const override;
    void PlayOnce() override;
    void Play() override;
    void Pause() override;
    void Stop() override;

private:
    engine::Routine StopAfter(float seconds);
};
ENGINE_ENUM(ParticleHandler::Mode, Normal, Spawn);
ENGINE_REFLECT(ParticleHandler, ENGINE_BASE(EffectHandler, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(particle, mode));

class RayHandler : public EffectHandler {
public:
    bool playOnCreate = false;
    engine::Weak<engine::LineRenderer> lineRenderer;
    engine::Weak<engine::Transform> sparkParticle;
    float maxDistance = 10.0f;
    int obstacleLayerMask = -1;

    // Whether the spark is shown; setting shows or hides the spark and the beam.
    bool isActive() const;
    void set_isActive(bool on);
    // Sets the beam's end point and the spark for a beam `length` long.
    void SetEnd(float length);

    void Awake() override;
    void Update() override;
    bool IsCommandValid(EffectHandlerCommand command, std::string& error) const override;
    void Play() override { set_isActive(true); }
    void Pause() override { set_isActive(false); }
    void Stop() override { set_isActive(false); }
};
ENGINE_REFLECT(RayHandler, ENGINE_BASE(EffectHandler, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(playOnCreate, sparkParticle, maxDistance, obstacleLayerMask));
