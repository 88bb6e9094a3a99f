#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace app {

// Writes 0 to 999 in English words ("one hundred and twenty-five").
std::string NumberInWords(int n);

// A question for grown-ups before anything leaves the app or speaks to the parent (the store page, other
// apps, ad settings): a sum written in words whose three-digit answer is typed on number buttons. A
// child who cannot read it passes by chance once in a thousand tries at best; a wrong digit closes the
// gate quietly, and so does its close button.
class ParentalGate : public engine::Component {
public:
  static constexpr int kAnswerDigits = 3;

  // Builds the hidden gate as the scene root "ParentalGate": a dimmed backdrop that takes every touch, a
  // panel with the question, the digit buttons "Digit0" ... "Digit9" and "Close".
  static ParentalGate* Build(engine::Scene& scene, std::uint32_t seed);

  // Shows a new question; onPassed runs once, after the right answer closed the gate.
  void Ask(std::function<void()> onPassed);
  void Close();
  bool IsOpen() const;
  void PressDigit(int digit);

  const std::string& question() const { return question_; }
  int answer() const { return answer_; }

private:
  void ShowTyped();

  std::mt19937 random_;
  std::function<void()> onPassed_;
  std::string question_;
  std::string typed_;
  int answer_ = 0;
  engine::Text* questionLabel_ = nullptr;
  engine::Text* typedLabel_ = nullptr;
};

}  // namespace app
