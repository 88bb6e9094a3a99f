#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/anim/Easing.h"

namespace engine {

class GameObject;

// What a track writes on its target object.
enum class AnimProperty {
  LocalPosition,     // Transform::localPosition
  LocalScale,        // Transform::localScale
  LocalEulerAngles,  // Transform::localRotation, from Euler angles in degrees
  CanvasGroupAlpha,  // CanvasGroup::alpha (value.x)
  GraphicAlpha,      // alpha of the Graphic's color: Image, RawImage, Text (value.x)
  Active,            // the object is active while value.x >= 0.5
};

// A value at a time. ease says how the value travels from the previous key to this one.
struct Keyframe {
  float time = 0;
  Vector3 value;
  Ease ease = Ease::Linear;
};

// One animated property of one object, addressed by a path relative to the animator's object ("" is the object itself).
struct AnimationTrack {
  std::string path;
  AnimProperty property = AnimProperty::LocalPosition;
  std::vector<Keyframe> keys;  // sorted by time

  // Returns the value at time t; before the first key the first value, after the last the last value.
  Vector3 Sample(float t) const;
};

// A named handler called on the components of the animator's object when the clip's time reaches time.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
};

// Keyframed tracks and events over a time span. Built in code, shared by the animators that play it.
class AnimationClip {
public:
  explicit AnimationClip(std::string clipName = {}) : name(std::move(clipName)) {}

  std::string name;
  bool loop = false;

  // Adds a key to the track of (path, property), creating the track; keeps the keys sorted.
  AnimationClip& Key(const std::string& path, AnimProperty property, float time, Vector3 value, Ease ease = Ease::Linear);
  // Adds a move from `from` to `to` over [start, start + duration].
  AnimationClip& Tween(const std::string& path, AnimProperty property, Vector3 from, Vector3 to, float duration,
                       Ease ease = Ease::Linear, float start = 0);
  // Adds an event; events are kept sorted by time.
  AnimationClip& Event(float time, const std::string& functionName);
  // Makes the clip at least this long (a clip lasts until its last key or event otherwise).
  AnimationClip& SetLength(float seconds);

  float length() const;
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Writes every track's value at time t onto the objects under root. Missing targets are skipped.
  void Apply(GameObject& root, float t) const;

private:
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
  float minLength_ = 0;
};

}  // namespace engine
