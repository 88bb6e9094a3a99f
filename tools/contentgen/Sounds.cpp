/*
 * Synthesises the sounds and tunes as sample buffers and encodes them as WAV or Ogg Vorbis. Tunes
 * are written as text: ParseLine turns "note:beats" tokens into timed notes, and AddLine has
 * AddNote mix each into a buffer of doubles. The effects either compute their samples directly or
 * call AddNote themselves. Every sound ends in ToPcm, which normalises the finished mix, so levels
 * inside a buffer matter only relative to each other. Noise comes from a generator with fixed
 * seeds, so each run gives the same samples.
 */
#include "contentgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <vorbis/vorbisenc.h>

#include "contentgen/Files.h"
#include "contentgen/Log.h"

namespace contentgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Equal temperament around A4, MIDI 69 at 440 Hz: 12 semitones up double the frequency, so 81
// gives 880 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Note names like "C5", "F#4", "Bb3" to MIDI numbers; "r" is a rest (-1).
int ParseNote(const std::string& name) {
  // A rest must be caught before the table lookup, which takes a capital A to G as the first
  // character.
  if (name == "r") return -1;
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') ++n, ++i;
  if (i < name.size() && name[i] == 'b') --n, ++i;
  // Octaves start at C and C4 is 60. "F#4" gives 5 + 1 + 12 * 5 = 66, and "Bb3" gives 11 - 1 + 12
  // * 4 = 58.
  return n + 12 * (std::stoi(name.substr(i)) + 1);
}

struct Note {
  double beat;
  double beats;
  int midi;
};

// "E5:2 D5:1 r:1 ..." into notes from beat 0 on; '|' marks bars for the reader only.
std::vector<Note> ParseLine(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0;
  while (in >> token) {
    if (token == "|") continue;
    const std::size_t colon = token.find(':');
    const double beats = std::stod(token.substr(colon + 1));
    const int midi = ParseNote(token.substr(0, colon));
    // A rest adds no note but still moves the beat on, so "E5:3 r:1 C5:1" puts C5 at beat 4.
    if (midi >= 0) notes.push_back({beat, beats, midi});
    beat += beats;
  }
  return notes;
}

enum class Voice { Flute, Pad, Bass, Bell, Pluck };

// Adds one note into a looping buffer: samples past the end wrap to the start, so the
// tails of the last notes ring on into the first bar when the tune repeats.
void AddNote(std::vector<double>& buffer, double start, double seconds, int midi, Voice voice, double gain) {
  const double hz = MidiToHz(midi);
  // Attack and release are in seconds; decay is a rate per second, so the bell's 5.0 brings a held
  // note to about 37 % after 0.2 s.
  double attack = 0.02, release = 0.15, decay = 0.0;
  switch (voice) {
    case Voice::Flute: attack = 0.03; release = 0.18; decay = 0.7; break;
    case Voice::Pad: attack = 0.12; release = 0.35; decay = 0.3; break;
    case Voice::Bass: attack = 0.01; release = 0.12; decay = 2.2; break;
    case Voice::Bell: attack = 0.004; release = 0.4; decay = 5.0; break;
    case Voice::Pluck: attack = 0.005; release = 0.1; decay = 7.0; break;
  }
  // The release is added to the note's length, so a note sounds on after its nominal end.
  const auto n = static_cast<long>((seconds + release) * kSampleRate);
  const auto first = static_cast<long>(std::lround(start * kSampleRate));
  const long size = static_cast<long>(buffer.size());
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double env = std::min(1.0, t / attack) * std::exp(-decay * t);
    // From the nominal end a straight ramp to zero multiplies the decay, reaching silence just as
    // the loop ends.
    if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
    const double ph = kTwoPi * hz * t;
    double v = 0;
    switch (voice) {
      // The vibrato swings the phase five times a second. Its depth grows with hz, so the pitch
      // strays by the same ratio, about 0.075 %, on high and low notes alike.
      case Voice::Flute:
        // A soft triangle: odd harmonics falling with their square, a gentle vibrato.
        v = std::sin(ph + 0.015 * std::sin(kTwoPi * 5.0 * t) * hz / 100) - std::sin(3 * ph) / 9 + std::sin(5 * ph) / 25;
        break;
      case Voice::Pad: v = std::sin(ph) + 0.12 * std::sin(2 * ph); break;
      case Voice::Bass: v = std::sin(ph) + 0.2 * std::sin(2 * ph); break;
      case Voice::Bell: v = std::sin(ph) + 0.25 * std::sin(2.0 * ph) * std::exp(-6 * t); break;
      case Voice::Pluck: v = std::sin(ph) - std::sin(3 * ph) / 9; break;
    }
    // The index wraps as often as needed, so start must not be negative and the buffer must not be
    // empty. Samples are added, not stored, so voices overlap freely.
    buffer[static_cast<std::size_t>((first + i) % size)] += gain * env * v;
  }
}

void AddLine(std::vector<double>& buffer, const std::string& text, double secondsPerBeat, Voice voice, double gain,
             int transpose = 0) {
  // A note is held for 92 % of its beats, which separates repeated notes. The transpose counts
  // semitones; rests are already gone from the list, so it cannot turn one into a note.
  for (const Note& note : ParseLine(text))
    AddNote(buffer, note.beat * secondsPerBeat, note.beats * secondsPerBeat * 0.92, note.midi + transpose, voice, gain);
}

// Scales to the given peak and converts; the peak stays well below full scale.
std::vector<std::int16_t> ToPcm(const std::vector<double>& buffer, double peak) {
  // The tiny starting value keeps a silent buffer from dividing by zero.
  double top = 1e-9;
  for (double v : buffer) top = std::max(top, std::fabs(v));
  std::vector<std::int16_t> out(buffer.size());
  // With a loudest sample of 2.0 and a peak of 0.3, that sample becomes 0.3 * 32767, rounded to
  // 9830. A peak of at most 1 keeps the result within 16 bits.
  for (std::size_t i = 0; i < buffer.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(buffer[i] / top * peak * 32767.0));
  return out;
}

// Broken chords: for each bar a chord "C3 G3 E4" played as eighths or quarters.
std::string Arpeggio(const std::vector<std::string>& chords, const std::vector<int>& pattern, double step) {
  // The result is text for ParseLine. "C3 G3 E4" with pattern {0, 1, 2, 1} plays C3 G3 E4 G3.
  // Pattern entries index the chord's tones, so each chord needs enough of them, and pattern
  // length times step must equal the bar's beats to stay level with the melody.
  std::string out;
  for (const std::string& chord : chords) {
    std::istringstream in(chord);
    std::vector<std::string> tones;
    std::string t;
    while (in >> t) tones.push_back(t);
    for (int k : pattern) out += tones[static_cast<std::size_t>(k)] + ":" + std::to_string(step) + " ";
    out += "| ";
  }
  return out;
}

unsigned NextRandom(unsigned& state) {
  // Relies on unsigned arithmetic wrapping round. The caller owns the state, so each sound has its
  // own repeatable sequence.
  state = state * 1664525u + 1013904223u;
  return state;
}

// Drops the low 8 bits, the least random ones in this kind of generator. The remaining 24 bits, 0
// to 16777215, map to -1 up to just below 1.
double NoiseSample(unsigned& state) { return (NextRandom(state) >> 8) / 8388608.0 - 1.0; }

}  // namespace

std::vector<std::int16_t> MakeClick() {
  // Multiplying before dividing keeps the integer arithmetic exact until the end: 992 samples for
  // 45 ms.
  const int n = kSampleRate * 45 / 1000;
  std::vector<double> b(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The 0.8 ms rise avoids a jump at the start. By the end of the buffer the decay has fallen
    // below 0.2 %, so no separate fade is needed.
    const double env = std::min(1.0, t / 0.0008) * std::exp(-t / 0.007);
    b[static_cast<std::size_t>(i)] = env * (std::sin(kTwoPi * 1320 * t) + 0.5 * std::sin(kTwoPi * 2640 * t + 0.3));
  }
  return ToPcm(b, 0.5);
}

std::vector<std::int16_t> MakeShutter() {
  const int n = kSampleRate * 320 / 1000;
  std::vector<double> b(static_cast<std::size_t>(n), 0.0);
  unsigned seed = 20240611u;
  // Two mechanical clacks (the curtain opening and closing) of filtered noise and a thump.
  const double clacks[2][3] = {{0.0, 0.012, 0.55}, {0.105, 0.018, 0.85}};
  // Each row holds the start in seconds, the decay time of the noise in seconds, and the level.
  // The seed runs on from one clack to the next, so their noise differs.
  for (const auto& c : clacks) {
    double low = 0, prev = 0;
    const int first = static_cast<int>(c[0] * kSampleRate);
    for (int i = first; i < n; ++i) {
      const double t = static_cast<double>(i - first) / kSampleRate;
      const double raw = NoiseSample(seed);
      // A one-pole low-pass dulls the noise; the difference between successive outputs then
      // removes its slow part, leaving a brighter band to mix with the dull one.
      low += 0.35 * (raw - low);
      const double band = low - prev;
      prev = low;
      const double env = std::min(1.0, t / 0.0015) * std::exp(-t / c[1]);
      const double thump = std::sin(kTwoPi * 180 * t) * std::exp(-t / 0.02);
      // The comparison acts as 0 or 1 and stops the thump after 0.2 s, when it has long decayed.
      b[static_cast<std::size_t>(i)] += c[2] * env * (1.6 * band + 0.6 * low) + 0.35 * c[2] * thump * (t < 0.2);
    }
  }
  return ToPcm(b, 0.6);
}

namespace {

// A buffer of the given length, silent.
std::vector<double> Silence(double seconds) {
  return std::vector<double>(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
}

// Brings the last few milliseconds down to nothing, so an effect never stops with a click.
void FadeTail(std::vector<double>& b, double seconds) {
  const auto n = std::min(b.size(), static_cast<std::size_t>(seconds * kSampleRate));
  // Counts back from the end: the last sample is multiplied by 0 and earlier ones by steadily
  // more. Capping n at the buffer's size keeps short buffers in range.
  for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
}

}  // namespace

std::vector<std::int16_t> MakeFillSound() {
  // A round "bloop", like paint poured into a shape: a sine gliding up a fifth, then fading.
  std::vector<double> b = Silence(0.26);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The phase is summed step by step because the pitch changes; multiplying the current
    // frequency by t would bend the glide. It runs from 330 Hz to 495 Hz in 0.12 s and then holds.
    phase += kTwoPi * 330 * std::pow(1.5, std::min(1.0, t / 0.12)) / kSampleRate;
    const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.07);
    b[i] = env * (std::sin(phase) + 0.15 * std::sin(2 * phase));
  }
  FadeTail(b, 0.03);
  return ToPcm(b, 0.4);
}

std::vector<std::int16_t> MakeStampSound() {
  // A soft pat of a rubber stamp: a low thump dropping in pitch under a short breath of dull noise.
  std::vector<double> b = Silence(0.15);
  unsigned seed = 7031u;
  double phase = 0, low = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Falls from 480 Hz towards 220 Hz, summed for the same reason as in MakeFillSound.
    phase += kTwoPi * (220 + 260 * std::exp(-t / 0.025)) / kSampleRate;
    low += 0.08 * (NoiseSample(seed) - low);
    const double attack = std::min(1.0, t / 0.002);
    b[i] = attack * (std::sin(phase) * std::exp(-t / 0.035) + 1.2 * low * std::exp(-t / 0.012));
  }
  FadeTail(b, 0.03);
  return ToPcm(b, 0.45);
}

std::vector<std::int16_t> MakeStickerPlacedSound() {
  // Two bell notes stepping up (G5, C6): something new has arrived.
  std::vector<double> b = Silence(0.6);
  // AddNote wraps, so the buffer must outlast the last tail: the second note ends at 0.07 + 0.09 +
  // 0.4 = 0.56 s, inside the 0.6 s.
  AddNote(b, 0.0, 0.07, 79, Voice::Bell, 0.8);
  AddNote(b, 0.07, 0.09, 84, Voice::Bell, 1.0);
  FadeTail(b, 0.03);
  return ToPcm(b, 0.35);
}

std::vector<std::int16_t> MakeStickerDeletedSound() {
  // Two plucked notes stepping down (E5, A4): something has gone away.
  std::vector<double> b = Silence(0.42);
  AddNote(b, 0.0, 0.08, 76, Voice::Pluck, 1.0);
  AddNote(b, 0.09, 0.14, 69, Voice::Pluck, 0.9);
  FadeTail(b, 0.03);
  return ToPcm(b, 0.35);
}

std::vector<std::int16_t> MakeMenuMusic() {
  // A calm lullaby in C major, 12 bars of 4/4 at 98 beats a minute.
  const double spb = 60.0 / 98;
  // At 98 beats a minute and 22050 Hz a beat is exactly 13500 samples, so 48 beats loop without
  // drift. A new tempo or sample rate needs a new count here.
  std::vector<double> b(static_cast<std::size_t>(48 * 13500), 0.0);
  const std::string melody =
      "E5:2 D5:1 C5:1 | D5:2 B4:1 G4:1 | C5:1 E5:1 A5:1 G5:1 | F5:2 E5:1 D5:1 | "
      "E5:1 G5:1 C6:1.5 B5:0.5 | B5:1 A5:1 G5:2 | A5:1 G5:1 F5:1 E5:1 | E5:3 r:1 | "
      "C5:1 E5:1 A5:1.5 G5:0.5 | F5:1 A5:1 C6:2 | A5:1 F5:1 D5:1 F5:1 | G5:2 D5:1 B4:1";
  const std::vector<std::string> chords = {"C3 G3 E4", "G2 D3 B3", "A2 E3 C4", "F2 C3 A3", "C3 G3 E4", "G2 D3 B3",
                                           "F2 C3 A3", "C3 G3 E4", "A2 E3 C4", "F2 C3 A3", "D3 A3 F4", "G2 D3 B3"};
  AddLine(b, melody, spb, Voice::Flute, 0.32, -12);
  AddLine(b, Arpeggio(chords, {0, 1, 2, 1}, 1.0), spb, Voice::Pluck, 0.22);
  std::string bass;
  // The first tone of each chord, held for the whole bar.
  for (const std::string& c : chords) bass += c.substr(0, c.find(' ')) + ":4 ";
  AddLine(b, bass, spb, Voice::Pad, 0.16);
  return ToPcm(b, 0.3);
}

std::vector<std::int16_t> MakeGameplayMusic() {
  // A bright, bouncy tune in G major, 16 bars of 4/4 at 126 beats a minute.
  const double spb = 60.0 / 126;
  // One beat at this tempo is exactly 10500 samples; 16 bars make 64 beats.
  std::vector<double> b(static_cast<std::size_t>(64 * 10500), 0.0);
  const std::string melody =
      "B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1 | A4:0.5 D5:0.5 F#5:1 E5:1 D5:1 | "
      "E5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 E5:1 | G5:1.5 E5:0.5 C5:2 | "
      "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 F#5:0.5 G5:0.5 | A5:1 F#5:1 D5:2 | "
      "E5:0.5 F#5:0.5 G5:1 E5:1 C5:1 | D5:3 r:1 | "
      "B4:1 E5:1 G5:1 B5:1 | A5:1 G5:1 E5:2 | D5:0.5 E5:0.5 G5:1 B5:1 G5:1 | A5:2 F#5:2 | "
      "E5:1 G5:1 C6:1 B5:1 | A5:1 F#5:1 D5:1 F#5:1 | G5:1 B5:1 A5:1 G5:1 | F#5:1 E5:1 D5:2";
  const std::vector<std::string> chords = {"G2 D3 B3 G3", "D3 A3 F#4 D4", "E3 B3 G4 E4", "C3 G3 E4 C4",
                                           "G2 D3 B3 G3", "D3 A3 F#4 D4", "C3 G3 E4 C4", "D3 A3 F#4 D4",
                                           "E3 B3 G4 E4", "C3 G3 E4 C4", "G2 D3 B3 G3", "D3 A3 F#4 D4",
                                           "C3 G3 E4 C4", "D3 A3 F#4 D4", "G2 D3 B3 G3", "D3 A3 F#4 D4"};
  AddLine(b, melody, spb, Voice::Flute, 0.3, -12);
  // Tones 0 and 1 form the bass in quarters. The next line plays tones 1 to 3 in eighths an octave
  // higher; both patterns fill four beats.
  AddLine(b, Arpeggio(chords, {0, 1, 0, 1}, 1.0), spb, Voice::Bass, 0.3);
  AddLine(b, Arpeggio(chords, {2, 3, 1, 3, 2, 3, 1, 3}, 0.5), spb, Voice::Bell, 0.08, 12);
  return ToPcm(b, 0.3);
}

std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  // Shifting the bytes out one by one gives WAV's little-endian order on any host.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.reserve(44 + dataBytes);
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, plus the
  // samples.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  // Bytes per second, then below it bytes per sample frame and bits per sample; all three follow
  // from mono 16-bit and must change together.
  put32(kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
  return out;
}

namespace {

// Copies the page at once, because it points into memory the stream reuses.
void AppendPage(const ogg_page& page, std::vector<std::uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool SaveWav(const std::vector<std::int16_t>& samples, const std::string& path) {
  return WriteFile(WavBytes(samples), path);
}

std::vector<std::uint8_t> OggBytes(const std::vector<std::int16_t>& samples) {
  vorbis_info info;
  vorbis_info_init(&info);
  std::vector<std::uint8_t> out;
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, kOggQuality) != 0) {
    vorbis_info_clear(&info);
    LogError("the Vorbis encoder refuses mono at " + std::to_string(kSampleRate) + " Hz");
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number: the same samples always give the same file.
  ogg_stream_init(&stream, 0x434D);
  ogg_packet header, commentHeader, codeHeader;
  // Vorbis needs these three header packets first and in this order.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  // The audio starts on a page of its own, as decoders expect.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  constexpr std::size_t kChunk = 4096;
  std::size_t next = 0;
  bool done = false;
  while (!done) {
    // 10000 samples go in as 4096, 4096 and 1808; the round after that finds n at 0 and ends the
    // input.
    const std::size_t n = std::min(kChunk, samples.size() - next);
    if (n == 0) {
      // Writing zero samples marks the end of the input. Without it the encoder would hold back
      // the last samples, waiting for more.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = samples[next + i] / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      next += n;
    }
    // One write may complete no block or several, so blocks, packets and pages are each drained
    // before more samples go in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          done = done || ogg_page_eos(&page) != 0;
        }
      }
    }
    if (n == 0) done = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
  // The block and the encoder state refer to what was set up before them, so they are cleared in
  // reverse order, info last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

bool SaveOgg(const std::vector<std::int16_t>& samples, const std::string& path) {
  const std::vector<std::uint8_t> bytes = OggBytes(samples);
  // Even without samples a successful encoding holds the headers, so empty bytes mean failure and
  // no file is written.
  if (bytes.empty()) {
    LogError("cannot encode " + path);
    return false;
  }
  return WriteFile(bytes, path);
}

}  // namespace contentgen
