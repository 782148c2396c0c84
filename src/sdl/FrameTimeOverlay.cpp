/*
 * Takes in each frame's timings but rewrites the shown line only after enough time has built up,
 * then draws that kept line over a dark backing. Add works while the readout is hidden too, so
 * switching it on shows current figures.
 */
#include "sdl/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

#include "sdl/TextTextures.h"

namespace hopscape::sdl {

namespace {
constexpr std::uint64_t LabelId = 1;
}  // namespace

void FrameTimeOverlay::Add(double interval, double work) {
  _stats.Add(interval, work);
  _sinceRewrite += interval;
  // The first Add passes at once, since the wait starts out full; at 60 frames a second a rewrite
  // then comes about every 15 frames.
  if (_sinceRewrite < RefreshEvery && !_line.empty()) return;
  _sinceRewrite = 0;
  char line[96];
  std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  (update + draw %.2f ms)", _stats.MeanInterval() * 1000.0,
                _stats.Fps(), _stats.MeanWork() * 1000.0);
  _line = line;
}

void FrameTimeOverlay::Draw(SDL_Renderer& renderer, TextTextures& texts, const Letterbox& view) {
  if (!_visible || _line.empty()) return;
  // Readable at any window size: about a fortieth of the view's height.
  const int size = std::max(12, view.Height / 40);
  const float margin = static_cast<float>(size) * 0.5f;
  // The width is an estimate from the character count, not a measurement: 40 characters at size 20
  // give 440 plus a margin of 10.
  const SDL_FRect backing{static_cast<float>(view.X) + margin * 0.5f, static_cast<float>(view.Y) + margin * 0.5f,
                          static_cast<float>(size) * 0.55f * static_cast<float>(_line.size()) + margin,
                          static_cast<float>(size) * 1.2f + margin};
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 160);
  SDL_RenderFillRectF(&renderer, &backing);
  texts.DrawLabel(LabelId, _line, size, {0.85f, 1.0f, 0.7f, 1}, {static_cast<float>(view.X) + margin, static_cast<float>(view.Y) + margin});
}

}  // namespace hopscape::sdl
