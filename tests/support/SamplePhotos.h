#pragma once

// Real photos for the photo-page tests and benchmarks: the sample data of Debian's python3-skimage, which
// the build fetches (tests/support/CMakeLists.txt).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct SamplePhoto {
  std::string name;  // what the photo shows
  std::filesystem::path path;
};

// The photos, each a different kind of picture: an animal close up, a person with things, a still life, a
// scene at dusk (a JPEG) and a machine with a busy background.
inline std::vector<SamplePhoto> SamplePhotos() {
  const std::filesystem::path folder = CM_SAMPLE_PHOTOS_DIR;
  return {{"cat", folder / "chelsea.png"},
          {"astronaut", folder / "astronaut.png"},
          {"coffee", folder / "coffee.png"},
          {"rocket", folder / "rocket.jpg"},
          {"motorcycle", folder / "motorcycle_left.png"}};
}

// Empty when every sample photo is there; otherwise why not, from the build's fetch.
inline std::string SamplePhotosMissing() {
  for (const SamplePhoto& photo : SamplePhotos())
    if (!std::filesystem::is_regular_file(photo.path)) {
      std::ifstream in(CM_SAMPLE_PHOTOS_STATUS);
      std::stringstream status;
      status << in.rdbuf();
      return "the sample photo " + photo.path.string() + " is missing; the build's fetch of python3-skimage says: " +
             (status.str().empty() ? std::string("nothing (it has not run)") : status.str());
    }
  return {};
}

}  // namespace testing_support
