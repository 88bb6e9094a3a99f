#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

namespace engine {

// A shader is known by its name and the texture properties it declares.
struct Shader {
  std::string name;
  std::vector<std::string> properties;

  // Unlit texture; declares "_MainTex".
  static const Shader& Unlit();
  // The paint canvas; declares "_MainTex" and "_MaskTex".
  static const Shader& Canvas();
};

// Named texture properties for a shader.
class Material {
public:
  Material(std::string name, const Shader& shader) : name(std::move(name)), shader_(shader) {}

  std::string name;
  Color color = Color::White();

  const std::string& shaderName() const { return shader_.name; }
  // Returns true when the shader declares the property.
  bool HasProperty(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }

private:
  Shader shader_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
