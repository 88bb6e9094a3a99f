#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Texture.h"

namespace engine {
class KeyValueStore;
}

// State that outlives a scene change, and the persisted locks of the shades and stickers that a rewarded
// video unlocks. All state is class-wide; one instance placed in a scene loads the locks when it is created.
// An entry of 1 in a lock table means locked, any other value unlocked.
class GlobalVariables : public engine::Component {
public:
  // Ad placement identifiers passed with every ad request.
  static constexpr int bannerID = 1;
  static constexpr int startInterstitialID = 2;
  static constexpr int homeResetActionID = 3;
  static constexpr int savePictureActionID = 4;
  static constexpr int exitInterstitialID = 5;
  static constexpr int videoRewardID = 6;

  static constexpr int kPaletteCount = 12;
  static constexpr int kDefaultShadeCount = 10;
  static constexpr int kDefaultStickerCount = 65;

  // "Mandala", "Magic" or "Blank".
  static inline std::string gameMode;
  // The line drawing chosen for painting. Shared, so it stays alive after the selection scene is gone.
  static inline std::shared_ptr<engine::Texture2D> selectedTexture;
  // The scene the transition animation loads at its load event.
  static inline std::string sceneToLoad;

  // The rewarded video in progress unlocks a shade (true) or a sticker (false).
  static inline bool unlockShade = false;
  static inline int colorToUnlock = 0;
  static inline int shadeToUnlock = 0;
  static inline int stickerToUnlock = 0;

  // Row p belongs to palette p, entry s to shade s of it.
  static inline std::array<std::vector<int>, kPaletteCount> shadesLockIndices;
  // Entry i belongs to sticker button i.
  static inline std::vector<int> stickersLockIndices = std::vector<int>(kDefaultStickerCount);

  // Keeps its object across scene changes and loads the locks.
  void Awake() override;
  // Fills both lock tables from the engine's store and writes them back.
  void Load();

  // Loads the tables from store; a missing or malformed row takes its default (logged), then every row is
  // written back and the store flushed.
  static void Load(engine::KeyValueStore& store);
  // Write the tables under "Shades_0" … "Shades_11" and "Stickers" and flush the store.
  static void SaveShadesIndices(engine::KeyValueStore& store);
  static void SaveStickerIndices(engine::KeyValueStore& store);
  // Unlock shade shadeToUnlock of palette colorToUnlock / sticker stickerToUnlock and store the table.
  // A row shorter than the index grows to it (new entries locked); a negative index is logged and ignored.
  static void UpdateShadeIndices(engine::KeyValueStore& store);
  static void UpdateStickerIndices(engine::KeyValueStore& store);

  // The rows that a missing or malformed stored value falls back to.
  static std::vector<int> DefaultShadeRow();
  static std::vector<int> DefaultStickerRow();
  // The stored text of a row: the decimal digits of its entries, without separators.
  static std::string RowText(const std::vector<int>& row);
  static std::string ShadesKey(int palette) { return "Shades_" + std::to_string(palette); }
};
