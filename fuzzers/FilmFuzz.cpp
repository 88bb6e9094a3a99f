// Reads arbitrary bytes as the film of a saved picture, as the gallery reads one before showing "Play"; a film
// that is read must be whole, and write and read back as the same film.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/PaintingFilm.h"
#include "fuzzers/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (SilenceLog(), true);
  (void)silenced;
  std::string error;
  auto film = app::DecodeFilm(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!film) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(film->width > 0 && film->height > 0 && film->startCanvas &&
             film->startCanvas->size() == std::size_t(film->width) * std::size_t(film->height) * 4);
  for (const app::FilmAction& a : film->actions)
    for (const Tinctor::PaintOp& op : a.paint.ops)
      FUZZ_CHECK(op.code == Tinctor::PaintOpCode::RestoreLockMask || op.state < a.paint.states.size());
  const std::string encoded = app::EncodeFilm(*film);
  auto again = app::DecodeFilm(encoded, error);
  FUZZ_CHECK(again);
  FUZZ_CHECK(app::EncodeFilm(*again) == encoded);
  return 0;
}
