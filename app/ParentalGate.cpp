#include "app/ParentalGate.h"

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
  if (n < 0 || n > 999) return std::to_string(n);
  if (n < 20) return kOnes[n];
  if (n < 100) return std::string(kTens[n / 10]) + (n % 10 ? std::string("-") + kOnes[n % 10] : "");
  std::string words = std::string(kOnes[n / 100]) + " hundred";
  return n % 100 ? words + " and " + NumberInWords(n % 100) : words;
}

namespace {

GameObject* Child(Scene& scene, const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* g = scene.CreateObject(name, parent ? parent->transform() : nullptr);
  g->rectTransform()->SetAnchoredPosition(position);
  g->rectTransform()->sizeDelta = size;
  return g;
}

Text* Label(GameObject* g, const std::string& text, int size, Color color, FontStyle style = FontStyle::Bold) {
  auto* label = g->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->fontStyle = style;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

constexpr Color kInk{0.22f, 0.2f, 0.32f, 1};
constexpr Color kPanel{1.0f, 0.98f, 0.93f, 1};
constexpr Color kKey{0.36f, 0.62f, 0.93f, 1};

}  // namespace

ParentalGate* ParentalGate::Build(Scene& scene, std::uint32_t seed) {
  GameObject* root = scene.CreateObject("ParentalGate");
  // Over the whole screen, whatever its shape.
  root->rectTransform()->Stretch();
  // The backdrop catches every touch, so nothing behind the gate reacts while it is open.
  root->AddComponent<UIImage>()->color = {0.1f, 0.1f, 0.18f, 0.72f};
  auto* gate = root->AddComponent<ParentalGate>();
  gate->random_.seed(seed);

  GameObject* panel = Child(scene, "Panel", root, {0, 0}, {820, 600});
  panel->AddComponent<UIImage>()->color = kPanel;
  Label(Child(scene, "Title", panel, {0, 235}, {760, 70}), "Ask a grown-up", 52, kInk);
  Label(Child(scene, "Instruction", panel, {0, 170}, {760, 50}), "For parents: type the answer to continue.", 28,
        kInk, FontStyle::Normal);
  gate->questionLabel_ = Label(Child(scene, "Question", panel, {0, 105}, {780, 60}), "", 34, kInk);
  gate->typedLabel_ = Label(Child(scene, "Typed", panel, {0, 35}, {400, 60}), "", 48, kInk);

  for (int digit = 0; digit < 10; ++digit) {
    float x = -260.f + float(digit % 5) * 130.f;
    float y = digit < 5 ? -75.f : -195.f;
    GameObject* key = Child(scene, "Digit" + std::to_string(digit), panel, {x, y}, {110, 100});
    key->AddComponent<UIImage>()->color = kKey;
    key->AddComponent<Button>()->onClick.AddListener([gate, digit] { gate->PressDigit(digit); });
    Label(Child(scene, "Text", key, {0, 0}, {110, 100}), std::to_string(digit), 52, Color::White());
  }
  GameObject* close = Child(scene, "Close", panel, {350, 240}, {90, 90});
  close->AddComponent<UIImage>()->color = {0.93f, 0.45f, 0.45f, 1};
  close->AddComponent<Button>()->onClick.AddListener([gate] { gate->Close(); });
  Label(Child(scene, "Text", close, {0, 0}, {90, 90}), "X", 48, Color::White());

  root->SetActive(false);
  return gate;
}

void ParentalGate::Ask(std::function<void()> onPassed) {
  // Two two-digit numbers whose sum has three digits.
  int a = std::uniform_int_distribution<int>(41, 89)(random_);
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
  if (expected.compare(0, typed_.size(), typed_) != 0) {
    Close();
    return;
  }
  ShowTyped();
  if (typed_.size() < expected.size()) return;
  auto passed = std::move(onPassed_);
  Close();
  if (passed) passed();
}

void ParentalGate::ShowTyped() {
  if (!typedLabel_) return;
  std::string shown;
  for (int i = 0; i < kAnswerDigits; ++i) {
    if (i) shown += ' ';
    shown += i < int(typed_.size()) ? typed_[std::size_t(i)] : '_';
  }
  typedLabel_->text = shown;
}

}  // namespace app
