#include "app/GlobalVariables.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace {

constexpr const char* kStickersKey = "Stickers";
// Returned for a key that holds an integer: not a digit, so it reads as malformed.
constexpr const char* kNotText = "?";

// One entry per character, or nothing when a character is not a decimal digit.
std::optional<std::vector<int>> ParseRow(const std::string& text) {
  std::vector<int> row;
  row.reserve(text.size());
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    row.push_back(c - '0');
  }
  return row;
}

// The stored row of key, or fallback when the key is missing or its value is malformed (one warning).
std::vector<int> LoadRow(engine::KeyValueStore& store, const std::string& key, std::vector<int> fallback) {
  if (!store.HasKey(key)) return fallback;
  if (auto row = ParseRow(store.GetString(key, kNotText))) return std::move(*row);
  engine::Log::Warning("Locks: the stored value of '" + key + "' is not a row of digits; using the default row");
  return fallback;
}

// Clears entry index of row, growing a short row with locked entries. Returns false for a negative index.
bool Unlock(std::vector<int>& row, int index, const std::string& what) {
  if (index < 0) {
    engine::Log::Warning("Locks: ignoring the unlock of " + what + " at the negative index " + std::to_string(index));
    return false;
  }
  if (static_cast<size_t>(index) >= row.size()) row.resize(static_cast<size_t>(index) + 1, 1);
  row[static_cast<size_t>(index)] = 0;
  return true;
}

void Flush(engine::KeyValueStore& store) {
  if (!store.Save()) engine::Log::Error("Locks: the lock tables could not be saved");
}

}  // namespace

void GlobalVariables::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  Load();
}

void GlobalVariables::Load() { Load(engine().prefs); }

std::vector<int> GlobalVariables::DefaultShadeRow() { return {0, 1, 1, 0, 1, 1, 0, 1, 1, 0}; }

std::vector<int> GlobalVariables::DefaultStickerRow() {
  std::vector<int> row(kDefaultStickerCount);
  for (size_t i = 0; i < row.size(); ++i) row[i] = i % 3 == 0 ? 1 : 0;
  return row;
}

std::string GlobalVariables::RowText(const std::vector<int>& row) {
  std::string text;
  for (int v : row) text += std::to_string(v);
  return text;
}

void GlobalVariables::Load(engine::KeyValueStore& store) {
  for (int p = 0; p < kPaletteCount; ++p) shadesLockIndices[p] = LoadRow(store, ShadesKey(p), DefaultShadeRow());
  stickersLockIndices = LoadRow(store, kStickersKey, DefaultStickerRow());
  SaveStickerIndices(store);
  SaveShadesIndices(store);
}

void GlobalVariables::SaveShadesIndices(engine::KeyValueStore& store) {
  for (int p = 0; p < kPaletteCount; ++p) store.SetString(ShadesKey(p), RowText(shadesLockIndices[p]));
  Flush(store);
}

void GlobalVariables::SaveStickerIndices(engine::KeyValueStore& store) {
  store.SetString(kStickersKey, RowText(stickersLockIndices));
  Flush(store);
}

void GlobalVariables::UpdateShadeIndices(engine::KeyValueStore& store) {
  if (colorToUnlock < 0 || colorToUnlock >= kPaletteCount) {
    engine::Log::Warning("Locks: ignoring the unlock of a shade of the unknown palette " + std::to_string(colorToUnlock));
    return;
  }
  if (!Unlock(shadesLockIndices[colorToUnlock], shadeToUnlock, "a shade of palette " + std::to_string(colorToUnlock)))
    return;
  SaveShadesIndices(store);
}

void GlobalVariables::UpdateStickerIndices(engine::KeyValueStore& store) {
  if (!Unlock(stickersLockIndices, stickerToUnlock, "a sticker")) return;
  SaveStickerIndices(store);
}
