/*
 * Edits RGBA pixels on the CPU, four bytes each with alpha last. A dissolve takes three steps:
 * DissolveStep quantises the amount, DissolveNoise builds a threshold per pixel from ranked value
 * noise, and ApplyDissolve compares the two and rewrites alpha and colour in place. MakeGrey and
 * MakeShape also work in place, while GrownShape returns a new, larger buffer. No state is kept
 * between calls, so equal input gives equal pixels.
 */
#include "sdl/PixelEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hopscape::sdl {

namespace {

// The dissolve's glowing edge: pale moonlight.
constexpr float EdgeColour[3] = {0.78f, 0.93f, 1.0f};
// Width of the lit band and of the soft threshold, in threshold units (0..1).
constexpr float EdgeWidth = 0.08f;
// Must stay above zero, since ApplyDissolve divides by it.
constexpr float Softness = 0.02f;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A value in [0, 1) for a lattice point: a small integer hash, the same on every machine.
float Lattice(int x, int y, int octave) {
  // The arithmetic is unsigned so that overflow wraps in a defined way; signed multiplication
  // could overflow with undefined results.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    static_cast<std::uint32_t>(octave) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 24 bits fit a float exactly, so the quotient stays strictly below 1.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Eases t with zero slope at 0 and 1, so neighbouring noise cells join without visible creases.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise at (u, v) in 0..1 with `cells` lattice cells across each side.
float ValueNoise(float u, float v, int cells, int octave) {
  // The whole part of the scaled position selects a lattice cell and the eased fraction blends its
  // four corners, first along x, then along y.
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float tx = Smooth(x - static_cast<float>(x0)), ty = Smooth(y - static_cast<float>(y0));
  const float a = std::lerp(Lattice(x0, y0, octave), Lattice(x0 + 1, y0, octave), tx);
  const float b = std::lerp(Lattice(x0, y0 + 1, octave), Lattice(x0 + 1, y0 + 1, octave), tx);
  return std::lerp(a, b, ty);
}

}  // namespace

int DissolveStep(float amount) {
  // Written as a negated test so that NaN also gives step 0.
  if (!(amount > 0)) return 0;
  // Rounding means very small amounts already hide the sprite and nearly full ones complete it:
  // 0.01 gives 0.32 and step 0, 0.99 gives 31.68 and step 32.
  return std::clamp(static_cast<int>(std::lround(amount * DissolveSteps)), 0, DissolveSteps);
}

void MakeGrey(PixelBuffer& pixels) {
  for (std::size_t i = 0; i + 3 < pixels.Rgba.size(); i += 4) {
    std::uint8_t* p = &pixels.Rgba[i];
    // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and the result
    // always fits a byte.
    const int luma = (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
    p[0] = p[1] = p[2] = static_cast<std::uint8_t>(luma);
  }
}

void MakeShape(PixelBuffer& pixels) {
  for (std::size_t i = 0; i + 3 < pixels.Rgba.size(); i += 4) pixels.Rgba[i] = pixels.Rgba[i + 1] = pixels.Rgba[i + 2] = 255;
}

std::vector<std::uint8_t> DissolveNoise(int width, int height) {
  // A negative side counts as zero, which yields an empty result and skips the loops.
  const auto count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  std::vector<float> raw(count);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Samples at pixel centres in units of the whole picture, so the pattern scales with the
      // picture instead of gaining cells at larger sizes.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      // Three layers of finer and weaker noise; the weights add up to 1, which keeps the sum in
      // the 0..1 range the bins expect.
      raw[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          0.55f * ValueNoise(u, v, 5, 0) + 0.3f * ValueNoise(u, v, 11, 1) + 0.15f * ValueNoise(u, v, 23, 2);
    }
  // Summed noise bunches around the middle; ranking it makes every step of the dissolve reveal
  // about the same share of the sprite.
  constexpr int Bins = 1024;
  std::array<std::uint32_t, Bins> histogram{};
  auto bin = [](float v) { return std::clamp(static_cast<int>(v * Bins), 0, Bins - 1); };
  for (float v : raw) ++histogram[static_cast<std::size_t>(bin(v))];
  std::array<std::uint8_t, Bins> rank{};
  std::uint64_t below = 0;
  for (int b = 0; b < Bins; ++b) {
    // A bin's rank is the share of pixels below its middle. With 1000 pixels, 450 below and 100 in
    // the bin, middle is 500 and the rank 500 * 256 / 1000 = 128.
    const std::uint64_t middle = below + histogram[static_cast<std::size_t>(b)] / 2;
    rank[static_cast<std::size_t>(b)] = count ? static_cast<std::uint8_t>(std::min<std::uint64_t>(255, middle * 256 / count)) : 0;
    below += histogram[static_cast<std::size_t>(b)];
  }
  std::vector<std::uint8_t> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = rank[static_cast<std::size_t>(bin(raw[i]))];
  return out;
}

void ApplyDissolve(PixelBuffer& pixels, const std::vector<std::uint8_t>& noise, int step) {
  // At step 16 the amount is 0.5 and the band 0.08 wide. Noise 100 (threshold 0.393) lies 0.107
  // inside and is unchanged; noise 120 (0.471) lies 0.029 inside, keeps its alpha and is lit by
  // about 0.63; noise 127 (0.498) lies 0.002 inside and keeps about a tenth of its alpha; noise
  // 128 is hidden.
  const float amount = static_cast<float>(std::clamp(step, 0, DissolveSteps)) / DissolveSteps;
  // The band fades out over the last quarter, so the whole sprite does not pop in lit.
  const float edge = EdgeWidth * std::min(1.0f, (1 - amount) * 4);
  // Stops at the shorter of the two, so a size mismatch cannot run past either buffer.
  const std::size_t count = std::min(noise.size(), pixels.Rgba.size() / 4);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = &pixels.Rgba[i * 4];
    const float threshold = (static_cast<float>(noise[i]) + 0.5f) / 256.0f;
    const float inside = amount - threshold;  // > 0: shown
    if (inside <= 0) {
      p[3] = 0;
      continue;
    }
    // Scales the pixel's existing alpha, so the sprite's own soft edges survive the dissolve.
    p[3] = Byte(static_cast<float>(p[3]) / 255.0f * std::min(1.0f, inside / Softness));
    // At the last step the band has zero width; testing it first also avoids dividing by zero.
    if (edge > 0 && inside < edge) {
      const float lit = 1 - inside / edge;
      for (int c = 0; c < 3; ++c) p[c] = Byte(std::lerp(static_cast<float>(p[c]) / 255.0f, EdgeColour[c], lit));
    }
  }
}

PixelBuffer GrownShape(const PixelBuffer& pixels, int radius) {
  radius = std::max(radius, 0);
  const int w = pixels.Width + 2 * radius, h = pixels.Height + 2 * radius;
  // Filling with 255 makes the colours white at once; only alpha is written afterwards.
  PixelBuffer out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255)};
  // A square grown in two passes (rows, then columns) of running maxima of alpha.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(pixels.Height), 0);
  for (int y = 0; y < pixels.Height; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t best = 0;
      // Output column x lies over source column x - radius, so the reach of radius on both sides
      // is x - 2 * radius to x. With radius 2, source column 0 spreads over output columns 0 to 4,
      // centred on its own place at 2.
      for (int sx = std::max(0, x - 2 * radius); sx <= std::min(pixels.Width - 1, x); ++sx)
        best = std::max(best, pixels.Rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width) + static_cast<std::size_t>(sx)) * 4 + 3]);
      rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = best;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t best = 0;
      // The same window over the rows of the first pass. Splitting the square this way reads at
      // most 2 * radius + 1 values per pixel in each pass instead of that number squared.
      for (int sy = std::max(0, y - 2 * radius); sy <= std::min(pixels.Height - 1, y); ++sy)
        best = std::max(best, rows[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]);
      out.Rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 + 3] = best;
    }
  return out;
}

}  // namespace hopscape::sdl
