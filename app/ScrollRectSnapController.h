#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class ScrollRect;
}  // namespace engine

// Turns a scroll view into a one-row (or one-column) carousel of equal cells that always comes to rest with one
// cell centred; the centred cell is drawn larger and its neighbours shrink smoothly as the content moves.
// Sits on the scroll view's content (with a grid layout); the scroll view and the viewport rectangle are on
// its parent. Optional step buttons and end indicators.
class ScrollRectSnapController : public engine::Component {
public:
  std::vector<float> snapPositions;
  float cellSizeX = 0;
  float cellSizeY = 0;
  float spacing = 0;
  engine::Vector3 newLerpPosition;
  float lerpingSpeed = 0.2f;
  float focusedElementScale = 1;
  float unfocusedElementsScale = 1;
  std::vector<engine::GameObject*> listOfCharacters;
  bool horizontalList = true;
  bool useButtons = false;
  engine::GameObject* backwardButton = nullptr;
  engine::GameObject* forwardButton = nullptr;
  bool useIndicators = false;
  engine::GameObject* indicatorStart = nullptr;
  engine::GameObject* indicatorEnd = nullptr;
  int currentCharacter = 0;

  // Set-up: sizes the viewport to one cell, lays the cells out and computes their rest positions.
  void Awake() override;
  void Update() override;

  void BackwardButtonPressed();
  void ForwardButtonPressed();

  void SetLerpPositionToClosestSnapPoint();
  void SetCurrentCharacter();
  engine::Routine ButtonPressed();
  void SetButtonActive(engine::GameObject* button);
  void SetButtonInactive(engine::GameObject* button);
  void SetIndicatorActive(engine::GameObject* indicator);
  void SetIndicatorInactive(engine::GameObject* indicator);

  // Half the distance between two rest positions.
  float currentCharCheckTemp() const { return currentCharCheckTemp_; }
  bool lerping() const { return lerping_; }
  bool holdingRect() const { return holdingRect_; }
  bool buttonPressed() const { return buttonPressed_; }
  // The first snap index whose window holds position p, or -1.
  int SnapIndexAt(float p) const;
  // The scale a cell d away from its rest position gets.
  float ScaleAt(float d) const;

private:
  float Position() const;
  void AimAt(int cell);
  void ScaleCells();
  void SetScale(int cell, float value);
  int CellOfSnap(int snap) const;

  float currentCharCheckTemp_ = 0;
  bool lerping_ = false;
  bool holdingRect_ = false;
  bool buttonPressed_ = false;
  engine::ScrollRect* scroll_ = nullptr;
};
