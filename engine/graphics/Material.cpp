/*
 * Provides the two built-in shader descriptions, each built once on first use, and keeps a
 * material's textures by property name.
 */
#include "engine/graphics/Material.h"

#include <algorithm>

namespace engine {

const Shader& Shader::Unlit() {
  static const Shader shader{"Unlit/Texture", {"_MainTex"}};
  return shader;
}

const Shader& Shader::Canvas() {
  static const Shader shader{"Tinctor/Canvas", {"_MainTex", "_MaskTex"}};
  return shader;
}

bool Material::HasProperty(const std::string& property) const {
  return std::find(shader_.properties.begin(), shader_.properties.end(), property) != shader_.properties.end();
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  // The name is not checked against the shader, so HasProperty can be false for a texture that
  // GetTexture returns.
  textures_[property] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
