#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/json/JsonReader.h"

// One promoted application of the cross-promotion list.
struct Game {
  std::string Name;
  std::string Description;
  // Made from the downloaded icon; empty until it arrived, or when it failed.
  std::shared_ptr<engine::Sprite> Icon;
  std::string IconUrl;
  // The store link.
  std::string GameUrl;
};

inline void ReadJsonRecord(engine::JsonFields& fields, Game& game) {
  fields.Read("Name", game.Name);
  fields.Read("Description", game.Description);
  fields.Read("IconUrl", game.IconUrl);
  fields.Read("GameUrl", game.GameUrl);
}
