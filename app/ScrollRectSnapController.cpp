/*
 * Snaps scrolled content to rest positions that Awake works out from cell size, spacing and cell
 * count. Update then reads the mouse, picks a target when the content is slow and free, rescales
 * the cells around the current one and moves the content a share of the way. A step button only
 * sets a new target through AimAt; Update does the moving. While the cell list is empty or no
 * scroll view was found, Update does nothing.
 */
#include "app/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {

void Tint(engine::GameObject* button, engine::Color color) {
  if (auto* image = button->GetComponent<engine::Graphic>()) image->color = color;
  if (!button->children().empty())
    if (auto* image = button->children().front()->GetComponent<engine::Graphic>()) image->color = color;
}

}  // namespace

void ScrollRectSnapController::Awake() {
  lerping_ = false;
  buttonPressed_ = false;
  auto* grid = gameObject()->GetComponent<engine::GridLayoutGroup>();
  engine::RectTransform* content = gameObject()->rectTransform();
  engine::Transform* parentTransform = transform()->parent();
  engine::RectTransform* view = parentTransform ? parentTransform->AsRect() : nullptr;
  scroll_ = parentTransform ? parentTransform->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  if (!grid || !content || !view || !scroll_) {
    engine::Log::Warning("Carousel: '" + gameObject()->name + "' needs a grid layout and a scroll view on its parent");
    return;
  }

  // A grid with a cell size of its own overwrites the fields; they are used only when the grid's
  // size is practically zero.
  if (grid->cellSize.x * grid->cellSize.x + grid->cellSize.y * grid->cellSize.y < 1e-10f)
    grid->cellSize = {cellSizeX, cellSizeY};
  else {
    cellSizeX = grid->cellSize.x;
    cellSizeY = grid->cellSize.y;
  }
  view->sizeDelta = {cellSizeX, cellSizeY};
  const bool noSpacing = grid->spacing.x == 0 && grid->spacing.y == 0;
  if (horizontalList) {
    scroll_->horizontal = true;
    scroll_->vertical = false;
    if (noSpacing)
      grid->spacing = {spacing, 0};
    else if (grid->spacing.x != 0)
      spacing = grid->spacing.x;
    grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  } else {
    scroll_->horizontal = false;
    scroll_->vertical = true;
    if (noSpacing)
      grid->spacing = {0, spacing};
    else if (grid->spacing.y != 0)
      spacing = grid->spacing.y;
    grid->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  }
  grid->constraintCount = 1;
  const float cell = horizontalList ? cellSizeX : cellSizeY;
  currentCharCheckTemp_ = (cell + spacing) * 0.5f;

  snapPositions.clear();
  listOfCharacters.clear();
  for (const auto& child : gameObject()->children()) listOfCharacters.push_back(child.get());
  const int n = static_cast<int>(listOfCharacters.size());
  if (n == 0) {
    engine::Log::Warning("Carousel: '" + gameObject()->name + "' has no cells");
    return;
  }
  // n cells have n - 1 gaps: three cells of 100 with spacing 20 make 340.
  const float length = cell * n + spacing * (n - 1);
  content->sizeDelta = horizontalList ? engine::Vector2{length, cellSizeY} : engine::Vector2{cellSizeX, length};

  // Each snap is one pitch below the one before: length 340 and cell 100 give 120, 0 and -120.
  // They are symmetric about zero, which ScaleCells relies on for columns.
  float p = length * 0.5f - cell * 0.5f;
  for (int i = 0; i < n; ++i) {
    if (i > 0) p -= cell + spacing;
    snapPositions.push_back(p);
    SetScale(i, i == 0 ? focusedElementScale : unfocusedElementsScale);
  }
  grid->LayoutNow();
  // The content starts at rest with its first cell in the viewport (centred pivots on both rectangles).
  const float start = snapPositions[horizontalList ? 0 : static_cast<size_t>(n - 1)];
  if (horizontalList)
    content->localPosition.x = start;
  else
    content->localPosition.y = start;
  newLerpPosition = content->localPosition;
  currentCharacter = 0;

  if (gameObject()->scene()->name() == "MainScene" && n >= 2) {
    // The main screen's carousel opens on its second cell.
    newLerpPosition = horizontalList ? engine::Vector3{snapPositions[1], 0, 0}
                                     : engine::Vector3{0, snapPositions[static_cast<size_t>(n - 2)], 0};
    currentCharacter = 1;
    lerping_ = true;
  }
}

float ScrollRectSnapController::Position() const {
  const engine::Vector3 local = transform()->localPosition;
  return horizontalList ? local.x : local.y;
}

// A column's first cell is at the top and is centred by the lowest content position, so snaps and
// cells count in opposite directions: of three, snap 2 is cell 0.
int ScrollRectSnapController::CellOfSnap(int snap) const {
  return horizontalList ? snap : static_cast<int>(snapPositions.size()) - 1 - snap;
}

int ScrollRectSnapController::SnapIndexAt(float p) const {
  // Neighbouring windows overlap by one unit, where the lower index wins. With half pitch 60, a
  // snap at 120 takes positions above 59 up to 180.
  const float t = currentCharCheckTemp_;
  for (size_t i = 0; i < snapPositions.size(); ++i)
    if (p > snapPositions[i] - t - 1 && p <= snapPositions[i] + t) return static_cast<int>(i);
  return -1;
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
  const int i = SnapIndexAt(Position());
  if (i < 0) return;
  const float target = snapPositions[static_cast<size_t>(i)];
  newLerpPosition = horizontalList ? engine::Vector3{target, 0, 0} : engine::Vector3{0, target, 0};
  currentCharacter = CellOfSnap(i);
  lerping_ = true;
}

void ScrollRectSnapController::SetCurrentCharacter() {
  const int i = SnapIndexAt(Position());
  if (i >= 0) currentCharacter = CellOfSnap(i);
}

float ScrollRectSnapController::ScaleAt(float d) const {
  const float f = focusedElementScale;
  const float u = unfocusedElementsScale;
  const float pitch = std::fabs(2 * currentCharCheckTemp_);
  if (pitch == 0) return u;
  // Falls linearly from the focused scale at rest to the unfocused one a pitch away: with 1, 0.5
  // and pitch 120, distance 60 gives 0.75. At distance 150 the formula gives 0.375, which is
  // replaced by 0.5.
  const float s = std::fabs(std::fabs(d) * (f - u) / pitch - f);
  return s > u && s <= f ? s : u;
}

void ScrollRectSnapController::SetScale(int cell, float value) {
  if (cell < 0 || cell >= static_cast<int>(listOfCharacters.size())) return;
  listOfCharacters[static_cast<size_t>(cell)]->transform()->localScale = {value, value, 1};
}

void ScrollRectSnapController::ScaleCells() {
  const int n = static_cast<int>(listOfCharacters.size());
  const int c = currentCharacter;
  if (n == 0 || c < 0 || c >= n) return;
  const engine::Vector3 local = transform()->localPosition;
  // In a column cell c rests at -snapPositions[c], so the sum is the distance from rest; d is zero
  // at rest in both layouts.
  const float d = horizontalList ? snapPositions[static_cast<size_t>(c)] - local.x
                                 : snapPositions[static_cast<size_t>(c)] + local.y;
  const float pitch = 2 * currentCharCheckTemp_;
  if (c > 0) SetScale(c - 1, ScaleAt(d + pitch));
  SetScale(c, ScaleAt(d));
  if (c < n - 1) SetScale(c + 1, ScaleAt(d - pitch));
}

void ScrollRectSnapController::Update() {
  const int n = static_cast<int>(listOfCharacters.size());
  if (n == 0 || !scroll_) return;
  engine::Input& input = engine().input;
  // A held touch makes the present position the target, which ends a glide in the same frame.
  // During a button's lock, touches leave its target alone.
  if ((input.GetMouseButtonDown(0) || input.GetMouseButton(0)) && !buttonPressed_) {
    holdingRect_ = true;
    SetCurrentCharacter();
    newLerpPosition = transform()->localPosition;
  }
  if (input.GetMouseButtonUp(0)) holdingRect_ = false;

  const float speed = horizontalList ? scroll_->velocity.x : scroll_->velocity.y;
  // While held, fast or gliding, the content gets no new target and currentCharacter follows the
  // position, so after a button step it names the old cell again until about halfway.
  if (!lerping_ && !holdingRect_ && std::fabs(speed) < 100)
    SetLerpPositionToClosestSnapPoint();
  else
    SetCurrentCharacter();

  ScaleCells();

  if (lerping_) {
    engine::Vector3& position = transform()->localPosition;
    // Covers a share of the remaining way per update, not per second: at 0.2, 100 units become 80,
    // then 64. Such steps only creep closer, hence the jump to the target once under one unit.
    position = position + (newLerpPosition - position) * std::clamp(lerpingSpeed, 0.0f, 1.0f);
    if ((newLerpPosition - position).Magnitude() < 1) {
      position = newLerpPosition;
      scroll_->velocity = {0, 0};
      lerping_ = false;
      // ScaleCells touches only the current cell and its neighbours, so cells left behind by a
      // fast move are reset here.
      for (int i = 0; i < n; ++i)
        if (i != currentCharacter) SetScale(i, unfocusedElementsScale);
    }
  }
  if (lerping_) engine().RequestFrame();  // still on its way to the snap point

  const float p = Position();
  // True while the content is above its lowest snap, so cells remain that way: with a lowest snap
  // of -120 and spacing 20, above -110. That snap is a row's last cell but a column's first, so
  // the buttons swap below.
  const bool pastLast = p > snapPositions[static_cast<size_t>(n - 1)] + 0.5f * spacing;
  const bool beforeFirst = p < snapPositions[0] - 0.5f * spacing;
  if (horizontalList) {
    if (pastLast) { SetButtonActive(forwardButton); SetIndicatorActive(indicatorEnd); }
    else { SetButtonInactive(forwardButton); SetIndicatorInactive(indicatorEnd); }
    if (beforeFirst) { SetButtonActive(backwardButton); SetIndicatorActive(indicatorStart); }
    else { SetButtonInactive(backwardButton); SetIndicatorInactive(indicatorStart); }
  } else {
    if (pastLast) { SetButtonActive(backwardButton); SetIndicatorActive(indicatorStart); }
    else { SetButtonInactive(backwardButton); SetIndicatorInactive(indicatorStart); }
    if (beforeFirst) { SetButtonActive(forwardButton); SetIndicatorActive(indicatorEnd); }
    else { SetButtonInactive(forwardButton); SetIndicatorInactive(indicatorEnd); }
  }
}

// The cell must be a valid index, which both callers check first.
void ScrollRectSnapController::AimAt(int cell) {
  const int n = static_cast<int>(snapPositions.size());
  const engine::Vector3 current = transform()->localPosition;
  if (horizontalList)
    newLerpPosition = {snapPositions[static_cast<size_t>(cell)], current.y, 0};
  else
    newLerpPosition = {current.x, snapPositions[static_cast<size_t>(n - 1 - cell)], 0};
  lerping_ = true;
  StartCoroutine("ButtonPressed", ButtonPressed());
}

void ScrollRectSnapController::BackwardButtonPressed() {
  if (currentCharacter <= 0 || buttonPressed_ || snapPositions.empty()) return;
  buttonPressed_ = true;
  AimAt(--currentCharacter);
}

void ScrollRectSnapController::ForwardButtonPressed() {
  if (currentCharacter >= static_cast<int>(snapPositions.size()) - 1 || buttonPressed_) return;
  buttonPressed_ = true;
  AimAt(++currentCharacter);
}

engine::Routine ScrollRectSnapController::ButtonPressed() {
  // The lock is timed, not tied to arrival: further steps are refused for 0.4 seconds.
  co_await engine::WaitSeconds{0.4f};
  buttonPressed_ = false;
}

void ScrollRectSnapController::SetButtonActive(engine::GameObject* button) {
  if (!useButtons || !button) return;
  Tint(button, {1, 1, 1, 1});
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = true;
}

void ScrollRectSnapController::SetButtonInactive(engine::GameObject* button) {
  if (!useButtons || !button) return;
  Tint(button, {1, 1, 1, 0.3f});
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = false;
}

void ScrollRectSnapController::SetIndicatorActive(engine::GameObject* indicator) {
  // Active means that cells remain beyond this end; the indicator is shown only once the end is
  // reached.
  if (useIndicators && indicator) indicator->SetActive(false);
}

void ScrollRectSnapController::SetIndicatorInactive(engine::GameObject* indicator) {
  if (useIndicators && indicator) indicator->SetActive(true);
}
