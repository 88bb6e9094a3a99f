/*
 * Builds keyframed clips and writes their values onto a hierarchy of objects. Key, Tween and Event
 * return the clip so that calls chain, and they insert in time order whatever the order of the
 * calls. Sample's binary search and length() depend on that order. Apply samples the tracks at one
 * time and assigns the results, leaving events alone.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Vector3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The first key later than t ends the segment that holds t.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  // The two early returns put t strictly between the first and last key times, so next is neither
  // begin nor end and both neighbours exist.
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  // With linear easing, keys at 1 s and 3 s and t = 1.5 give u = 0.25, a quarter of the way from a
  // to b.
  float u = span > 0 ? EaseValue(b.ease, (t - a.time) / span) : 1.0f;
  return a.value + (b.value - a.value) * u;
}

AnimationClip& AnimationClip::Key(const std::string& path, AnimProperty property, float time, Vector3 value, Ease ease) {
  auto track = std::find_if(tracks_.begin(), tracks_.end(),
                            [&](const AnimationTrack& t) { return t.path == path && t.property == property; });
  if (track == tracks_.end()) {
    tracks_.push_back({path, property, {}});
    // push_back may reallocate tracks_, so the iterator is taken again.
    track = tracks_.end() - 1;
  }
  Keyframe key{std::max(0.0f, time), value, ease};
  // A key with the time of an existing one goes after it, which makes the value jump there to the
  // key added last.
  auto at = std::upper_bound(track->keys.begin(), track->keys.end(), key.time,
                             [](float v, const Keyframe& k) { return v < k.time; });
  track->keys.insert(at, key);
  return *this;
}

AnimationClip& AnimationClip::Tween(const std::string& path, AnimProperty property, Vector3 from, Vector3 to,
                                    float duration, Ease ease, float start) {
  // The start key goes in first, so a zero duration leaves `to` after `from` at the same time.
  Key(path, property, start, from);
  return Key(path, property, start + std::max(0.0f, duration), to, ease);
}

AnimationClip& AnimationClip::Event(float time, const std::string& functionName) {
  AnimationEvent event{std::max(0.0f, time), functionName};
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float v, const AnimationEvent& e) { return v < e.time; });
  events_.insert(at, event);
  return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
  minLength_ = std::max(0.0f, seconds);
  return *this;
}

float AnimationClip::length() const {
  float len = minLength_;
  for (const auto& track : tracks_)
    if (!track.keys.empty()) len = std::max(len, track.keys.back().time);
  if (!events_.empty()) len = std::max(len, events_.back().time);
  return len;
}

void AnimationClip::Apply(GameObject& root, float t) const {
  for (const auto& track : tracks_) {
    GameObject* target = &root;
    if (!track.path.empty()) {
      Transform* found = root.transform()->Find(track.path);
      // The path is looked up on each call, so a target added later is picked up by the next
      // Apply.
      if (!found) continue;
      target = found->gameObject();
    }
    Vector3 v = track.Sample(t);
    switch (track.property) {
      case AnimProperty::LocalPosition: target->transform()->localPosition = v; break;
      case AnimProperty::LocalScale: target->transform()->localScale = v; break;
      case AnimProperty::LocalEulerAngles: target->transform()->localRotation = Quaternion::Euler(v.x, v.y, v.z); break;
      case AnimProperty::CanvasGroupAlpha:
        if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = v.x;
        break;
      case AnimProperty::GraphicAlpha:
        if (auto* graphic = target->GetComponent<Graphic>()) graphic->color.a = v.x;
        break;
      case AnimProperty::Active: target->SetActive(v.x >= 0.5f); break;
    }
  }
}

}  // namespace engine
