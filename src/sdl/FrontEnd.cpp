#include "sdl/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIInput.h"
#include "sdl/AudioDevice.h"
#include "sdl/Letterbox.h"
#include "sdl/Renderer.h"
#include "sdl/RendererChoice.h"
#include "sdl/SdlPtr.h"
#include "sdl/Controllers.h"
#include "sdl/SystemShell.h"
#include "sdl/TapRouter.h"
#include "sdl/WindowIcon.h"

namespace hopscape::sdl {

namespace {

constexpr float DefaultDpi = 96;

bool VideoDriverAsked() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as not asked.
  return asked && *asked;
}

bool Headless(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Starts SDL's video; on a machine without a display, the offscreen driver when allowed.
bool StartVideo(bool offscreenFallback) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    // Some SDL versions fall back to a driver that draws nowhere when no display answers: a
    // window nobody can see is no window, unless that was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (VideoDriverAsked() || offscreenFallback || !Headless(driver ? driver : "")) return true;
    // Parts::Video stays false after this failure, so the destructor will not shut the subsystem
    // down; it has to happen here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Log::Error("Window: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)");
    return false;
  }
  // Copied now, because the second attempt below can overwrite SDL's error text.
  const std::string why = SDL_GetError();
  // A driver named in the environment is not replaced: if it cannot start, that is reported as an
  // error.
  if (offscreenFallback && !VideoDriverAsked()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      Log::Info("Window: no display (" + why + "); drawing offscreen");
      return true;
    }
  }
  Log::Error("Window: SDL's video could not start (" + why + ")");
  return false;
}

std::vector<std::string> RenderDriverNames() {
  std::vector<std::string> names;
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr) names.emplace_back(info.name);
  }
  return names;
}

// The renderer of driver `name` (one of `drivers`, in SDL's order) on `window`; null when it
// cannot be made.
RendererPtr MakeRenderer(SDL_Window& window, const std::vector<std::string>& drivers, const std::string& name, Uint32 flags) {
  const auto at = std::find(drivers.begin(), drivers.end(), name);
  if (at == drivers.end()) return RendererPtr();
  // The software renderer draws into the window's own pixels: presenting those through OpenGL
  // would only start an OpenGL rasteriser (tens of megabytes, a slower start) for nothing.
  if (name == SOFTWARE_RENDERER) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  return RendererPtr(SDL_CreateRenderer(&window, static_cast<int>(at - drivers.begin()), flags));
}

// The GL_RENDERER string of an OpenGL `renderer` whose OpenGL runs on the processor; empty for
// any other renderer.
std::string ProcessorRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::string_view(info.name).substr(0, 6) != "opengl")
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
  if (name == nullptr) return {};
  const std::string text(reinterpret_cast<const char*>(name));
  return IsProcessorRasteriser(text) ? text : std::string();
}

}  // namespace

struct FrontEnd::Parts {
  Parts() : Taps(Input::Current(), UIInput::Current()) {}
  ~Parts() {
    // The audio thread stops first: it renders the mixer of the world.
    Audio.reset();
    Painter.reset();
    Sdl.reset();
    Window.reset();
    if (Installed) {
      Clipboard::Install(std::move(PreviousClipboard));
      UrlOpener::Install(std::move(PreviousOpener));
    }
    if (Video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Video = false;
  WindowPtr Window;
  RendererPtr Sdl;
  std::unique_ptr<Renderer> Painter;
  std::unique_ptr<AudioDevice> Audio;
  Controllers Pads;
  TapRouter Taps;
  Letterbox View;
  int OutputWidth = 1;
  int OutputHeight = 1;
  bool Fullscreen = false;
  bool VSync = true;
  bool Paused = false;
  bool BackHeld = false;
  bool SubmitHeld = false;
  double Work = 0;
  std::chrono::steady_clock::time_point LastPresent;
  bool Presented = false;
  bool ScreenSaverOff = false;    // kept off for the game (Screen::NeverSleep)
  bool ScreenSaverWasOn = false;  // as the system had it before
  // The system's clipboard and opener replace these while the window is open.
  bool Installed = false;
  std::unique_ptr<IClipboard> PreviousClipboard;
  std::unique_ptr<IUrlOpener> PreviousOpener;

  void SyncScreen();
  /// A window position (points from the top-left) as game screen pixels.
  Vector2 FromWindow(int x, int y) const;
  /// A finger position (fractions of the window) as game screen pixels.
  Vector2 FromTouch(float x, float y) const;
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleWindow(const SDL_WindowEvent& event);
  void SetPaused(bool paused);
};

void FrontEnd::Parts::SyncScreen() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(Sdl.get(), &w, &h) != 0) SDL_GetWindowSize(Window.get(), &w, &h);
  OutputWidth = std::max(w, 1);
  OutputHeight = std::max(h, 1);
  View = Letterbox::Fit(OutputWidth, OutputHeight);
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Window.get()), &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) dpi = DefaultDpi;
  const ScreenFacts now = Screen::Facts();
  // Only a change is told: canvases lay themselves out again on every Set.
  if (now.Width != View.Width || now.Height != View.Height || now.Dpi != dpi) Screen::Set({View.Width, View.Height, {}, dpi});
  if (const bool off = Screen::NeverSleep(); off != ScreenSaverOff) {
    ScreenSaverOff = off;
    if (off) {
      ScreenSaverWasOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
      SDL_DisableScreenSaver();
    } else if (ScreenSaverWasOn) {
      SDL_EnableScreenSaver();
    }
  }
}

Vector2 FrontEnd::Parts::FromWindow(int x, int y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(Window.get(), &w, &h);
  // On a high-density display the drawable area has more pixels than the window has points.
  const float sx = w > 0 ? static_cast<float>(OutputWidth) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(OutputHeight) / static_cast<float>(h) : 1.0f;
  // The half aims at the middle of the point: in a window 800 wide with an output of 1600, x = 10
  // becomes 10.5 * 2 = 21, the centre of the two pixels it covers.
  return View.ToScreen({(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy});
}

Vector2 FrontEnd::Parts::FromTouch(float x, float y) const {
  return View.ToScreen({x * static_cast<float>(OutputWidth), y * static_cast<float>(OutputHeight)});
}

// Minimising and going to the background both end here and may come together; the comparison makes
// the world hear of each change once.
void FrontEnd::Parts::SetPaused(bool paused) {
  if (paused == Paused) return;
  Paused = paused;
  World::Current().ApplicationPause(paused);
}

void FrontEnd::Parts::HandleKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  if (down && key.repeat) return;
  InputButton& back = Input::Current().Back();
  switch (key.keysym.sym) {
    case SDLK_SPACE:
      if (down) Taps.Down({TapSource::Kind::Key});
      else Taps.Up({TapSource::Kind::Key});
      [[fallthrough]];
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (down) Input::Current().Submit().Press();
      else Input::Current().Submit().Release();
      SubmitHeld = down;
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (down) back.Press();
      else back.Release();
      BackHeld = down;
      break;
    case SDLK_F11:
      if (down) {
        Fullscreen = !Fullscreen;
        if (SDL_SetWindowFullscreen(Window.get(), Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
          Log::Warning(std::string("Window: full screen could not be switched (") + SDL_GetError() + ")");
          Fullscreen = !Fullscreen;
        }
      }
      break;
    case SDLK_F3:
      if (down) Painter->Overlay().Toggle();
      break;
    default: break;
  }
}

void FrontEnd::Parts::HandleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Releases made outside the window never reach it.
      Taps.ReleaseAll();
      if (BackHeld) Input::Current().Back().Release();
      if (SubmitHeld) Input::Current().Submit().Release();
      BackHeld = SubmitHeld = false;
      World::Current().ApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: World::Current().ApplicationFocus(true); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
    default: break;
  }
}

std::unique_ptr<FrontEnd> FrontEnd::Open(const FrontEndOptions& options) {
  auto parts = std::make_unique<Parts>();
  parts->Video = StartVideo(options.OffscreenWhenNoDisplay);
  if (!parts->Video) return nullptr;
  const int w = std::max(options.Width, 1), h = std::max(options.Height, 1);
  parts->Window.reset(SDL_CreateWindow("Hopscape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!parts->Window) {
    Log::Error(std::string("Window: the window could not be opened (") + SDL_GetError() + ")");
    return nullptr;
  }
  SetWindowIcon(*parts->Window);
  const std::vector<std::string> drivers = RenderDriverNames();
  std::string requested = options.Renderer;
  if (!requested.empty()) {
    if (const std::string unknown = UnknownRendererMessage(requested, drivers); !unknown.empty()) {
      Log::Error("Window: " + unknown);
      return nullptr;
    }
  } else if (const char* fromEnvironment = SDL_GetHint(SDL_HINT_RENDER_DRIVER); fromEnvironment != nullptr) {
    // SDL's own variable, as SDL takes it: a name it does not know leaves the choice to it.
    if (UnknownRendererMessage(fromEnvironment, drivers).empty()) requested = fromEnvironment;
  }
  const std::string ask = RendererToAskFor(requested, SDL_GetCurrentVideoDriver());
  parts->VSync = options.VSync;
  const Uint32 vsync = options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!ask.empty()) {
    parts->Sdl = MakeRenderer(*parts->Window, drivers, ask, vsync);
  } else {
    parts->Sdl.reset(SDL_CreateRenderer(parts->Window.get(), -1, vsync));
    if (const std::string gl = ProcessorRasteriser(parts->Sdl.get()); !gl.empty()) {
      parts->Sdl.reset();
      parts->Sdl = MakeRenderer(*parts->Window, drivers, std::string(SOFTWARE_RENDERER), vsync);
      Log::Info("Window: OpenGL here is " + gl + ", a rasteriser on the processor; drawing in software");
    }
  }
  if (!parts->Sdl && ask != SOFTWARE_RENDERER) {
    const std::string why = SDL_GetError();
    parts->Sdl = MakeRenderer(*parts->Window, drivers, std::string(SOFTWARE_RENDERER), 0);
    if (parts->Sdl) Log::Warning("Window: no " + (ask.empty() ? std::string("accelerated") : ask) + " renderer (" + why + "); drawing in software");
  }
  if (!parts->Sdl) {
    Log::Error(std::string("Window: no renderer could be made (") + SDL_GetError() + ")");
    return nullptr;
  }
  parts->Painter = std::make_unique<Renderer>(*parts->Sdl);
  Log::Info("Window: " + std::to_string(w) + " x " + std::to_string(h) + " through SDL's " + SDL_GetCurrentVideoDriver() +
            " video driver and its " + parts->Painter->DriverName() + " renderer");
  parts->Audio = std::make_unique<AudioDevice>(AudioMixer::Main());
  parts->SyncScreen();
  parts->PreviousClipboard = Clipboard::Install(std::make_unique<SdlClipboard>());
  parts->PreviousOpener = UrlOpener::Install(std::make_unique<SdlUrlOpener>());
  parts->Installed = true;
  return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(parts)));
}

FrontEnd::FrontEnd(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

// Defined here, where Parts is complete, because unique_ptr must see the whole type to delete it.
FrontEnd::~FrontEnd() = default;

bool FrontEnd::PollEvents() {
  Parts& p = *_parts;
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: running = false; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: p.HandleKey(e.key); break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: p.Pads.Handle(e, p.Taps, Input::Current().Submit(), Input::Current().Back()); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them are skipped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) p.Taps.Down({TapSource::Kind::Mouse}, p.FromWindow(e.button.x, e.button.y));
        else p.Taps.Up({TapSource::Kind::Mouse}, p.FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) p.Taps.Move({TapSource::Kind::Mouse}, p.FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
          p.Taps.Scroll(p.FromWindow(e.wheel.mouseX, e.wheel.mouseY), notches);
        }
        break;
      case SDL_FINGERDOWN:
        p.Taps.Down({TapSource::Kind::Finger, e.tfinger.fingerId}, p.FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        p.Taps.Up({TapSource::Kind::Finger, e.tfinger.fingerId}, p.FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        p.Taps.Move({TapSource::Kind::Finger, e.tfinger.fingerId}, p.FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_WINDOWEVENT: p.HandleWindow(e.window); break;
      case SDL_APP_WILLENTERBACKGROUND: p.SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: p.SetPaused(false); break;
      default: break;
    }
  }
  p.SyncScreen();
  return running;
}

void FrontEnd::Draw() { _parts->Painter->Draw(_parts->View); }

bool FrontEnd::SaveScreenshot(const std::filesystem::path& file) { return _parts->Painter->SavePng(file); }

bool FrontEnd::ShowError(const std::string& title, const std::string& message) {
  // The offscreen and dummy drivers have nobody to show it to.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), _parts->Window.get()) == 0;
}

void FrontEnd::Present() {
  Parts& p = *_parts;
  if (!p.VSync) {
    // Unpaced, frames can be handed to a threaded rasteriser (Mesa's, behind the offscreen
    // window) far faster than it draws them, and every frame queued keeps its commands and the
    // textures they use alive: gigabytes within seconds. Reading a pixel back waits for this
    // frame to be drawn, so at most one is ever in flight.
    Uint32 pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(p.Sdl.get(), &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
  }
  SDL_RenderPresent(p.Sdl.get());
  p.Audio->RunSilent(Clock::Main().UnscaledDeltaTime());
  const auto now = std::chrono::steady_clock::now();
  if (p.Presented) p.Painter->Overlay().Add(std::chrono::duration<double>(now - p.LastPresent).count(), p.Work);
  p.LastPresent = now;
  p.Presented = true;
}

void FrontEnd::RecordWork(double seconds) { _parts->Work = seconds; }

std::string FrontEnd::RendererName() const { return _parts->Painter->DriverName(); }
int FrontEnd::OutputWidth() const { return _parts->OutputWidth; }
int FrontEnd::OutputHeight() const { return _parts->OutputHeight; }
bool FrontEnd::HasAudio() const { return _parts->Audio->Open(); }

bool FrontEnd::DisplayPacesFrames() const {
  SDL_RendererInfo info;
  // Asks the renderer itself, not the options, since the software fallback is made without
  // requesting vsync.
  if (SDL_GetRendererInfo(_parts->Sdl.get(), &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return false;
  // Drivers without a real display report no refresh rate; they do not wait either.
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(_parts->Window.get());
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // A 60 Hz display gives true. One at 144 Hz gives false although it waits for vsync, because it
  // would let frames through too fast.
  return mode.refresh_rate > 0 && mode.refresh_rate <= 61 && !Headless(driver ? driver : "");
}
bool FrontEnd::OverlayVisible() const { return _parts->Painter->Overlay().Visible(); }
void FrontEnd::SetOverlayVisible(bool visible) { _parts->Painter->Overlay().SetVisible(visible); }

}  // namespace hopscape::sdl
