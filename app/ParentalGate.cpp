/*
 * Builds one hidden panel and reuses it for successive questions. Ask draws a sum, keeps its
 * answer and the callback, and shows the panel. The digit buttons lead to PressDigit, which checks
 * the typed digits after each key: the first mismatch closes the gate, the last right digit closes
 * it and then runs the callback. Close forgets the callback and the typed digits, so the success
 * path has to take the callback out before it closes.
 */
#include "app/ParentalGate.h"

#include "app/UiKit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

std::string NumberInWords(int n) {
  static const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                      "five",    "six",     "seven",     "eight",    "nine",
                                      "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  // Beyond the range the words cover, plain digits are returned: 1000 gives "1000".
  if (n < 0 || n > 999) return std::to_string(n);
  if (n < 20) return kOnes[n];
  // 40 gives "forty" and 42 "forty-two". The two empty entries of kTens are not reached, since
  // numbers below 20 have returned already.
  if (n < 100) return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
  std::string words = std::string(kOnes[n / 100]) + " hundred";
  // 125 becomes "one hundred", " and ", then the words for 25; 300 stops at "three hundred". The
  // remainder is below 100, so the recursion goes one level deep.
  return n % 100 ? words + " and " + NumberInWords(n % 100) : words;
}

ParentalGate* ParentalGate::Build(Scene& scene, std::uint32_t seed) {
  GameObject* root = scene.CreateObject("ParentalGate");
  // Over the whole screen, whatever its shape.
  root->rectTransform()->Stretch();
  // The backdrop catches every touch, so nothing behind the gate reacts while it is open.
  auto* dim = root->AddComponent<UIImage>();
  dim->color = {0.10f, 0.12f, 0.22f, 0.62f};
  dim->raycastTarget = true;
  auto* gate = root->AddComponent<ParentalGate>();
  gate->random_.seed(seed);

  // The look of the app's pop-ups: a rounded paper panel with a sky title band and big raised buttons.
  const Vector2 size{860, 640};
  GameObject* panel = UiKit::Node(scene, "Panel", root->transform(), {0, 0}, size);
  UiKit::Rounded(panel, UiKit::kPaper, 44)->raycastTarget = true;
  GameObject* header = UiKit::Node(scene, "HeaderHolder", panel->transform(), {0, size.y / 2 - 55 - 14},
                                   {size.x - 28, 110});
  UiKit::Rounded(header, UiKit::kSky, 36);
  UiKit::Label(UiKit::Node(scene, "Title", header->transform(), {0, 0}, {size.x - 150, 110}), "Ask a grown-up", 52,
               Color::White());
  UiKit::Label(UiKit::Node(scene, "Instruction", panel->transform(), {0, 160}, {780, 44}),
               "For parents: type the answer to continue.", 28, UiKit::kInk, false);
  gate->questionLabel_ = UiKit::Label(UiKit::Node(scene, "Question", panel->transform(), {0, 108}, {800, 56}), "", 34);
  gate->typedLabel_ = UiKit::Label(UiKit::Node(scene, "Typed", panel->transform(), {0, 45}, {400, 60}), "", 48);

  // The keys keep the size and places the gate has always had: bigger keys would let a child who taps at
  // random through more often.
  for (int digit = 0; digit < 10; ++digit) {
    // Two rows of five: digit 7 is in column 2 of the second row, at x = -260 + 2 * 130 = 0, y =
    // -195.
    const Vector2 at{-260.f + float(digit % 5) * 130.f, digit < 5 ? -75.f : -195.f};
    UiKit::BigButton(scene, "Digit" + std::to_string(digit), panel->transform(), at, {110, 100}, UiKit::kLilac, {},
                     std::to_string(digit))
        ->onClick.AddListener([gate, digit] { gate->PressDigit(digit); });
  }
  UiKit::RoundButton(scene, "Close", panel->transform(), {size.x / 2 - 30, size.y / 2 - 30}, 96, UiKit::kBerry,
                     UiKit::kCloseIcon)
      ->onClick.AddListener([gate] { gate->Close(); });

  root->SetActive(false);
  return gate;
}

void ParentalGate::Ask(std::function<void()> onPassed) {
  // Two two-digit numbers whose sum has three digits.
  int a = std::uniform_int_distribution<int>(41, 89)(random_);
  // The lower bound keeps the sum at 100 or more: a = 41 needs b from 59, while a = 89 takes b
  // from 11. The largest sum is 178, so the answer fills exactly kAnswerDigits places.
  int b = std::uniform_int_distribution<int>(std::max(11, 100 - a), 89)(random_);
  answer_ = a + b;
  question_ = "What is " + NumberInWords(a) + " plus " + NumberInWords(b) + "?";
  onPassed_ = std::move(onPassed);
  typed_.clear();
  if (questionLabel_) questionLabel_->text = question_;
  ShowTyped();
  gameObject()->SetActive(true);
  gameObject()->transform()->SetAsLastSibling();
}

void ParentalGate::Close() {
  onPassed_ = nullptr;
  typed_.clear();
  gameObject()->SetActive(false);
}

bool ParentalGate::IsOpen() const { return gameObject()->activeInHierarchy(); }

void ParentalGate::PressDigit(int digit) {
  if (!IsOpen() || digit < 0 || digit > 9) return;
  typed_ += char('0' + digit);
  std::string expected = std::to_string(answer_);
  // Compares only as many digits as were typed: for 125, "12" goes on and "13" closes the gate at
  // the second key.
  if (expected.compare(0, typed_.size(), typed_) != 0) {
    Close();
    return;
  }
  ShowTyped();
  if (typed_.size() < expected.size()) return;
  // Close clears onPassed_, so the callback is moved out first. It runs last, which lets it call
  // Ask again without the new question being closed here.
  auto passed = std::move(onPassed_);
  Close();
  if (passed) passed();
}

void ParentalGate::ShowTyped() {
  if (!typedLabel_) return;
  std::string shown;
  // After a first key of 1 the label reads "1 _ _".
  for (int i = 0; i < kAnswerDigits; ++i) {
    if (i) shown += ' ';
    shown += i < int(typed_.size()) ? typed_[std::size_t(i)] : '_';
  }
  typedLabel_->text = shown;
}

}  // namespace app
