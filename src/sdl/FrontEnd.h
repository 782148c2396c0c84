#pragma once
// FrontEnd: the game's window. It opens SDL, a resizable window titled "Hopscape" with the game's
// icon, a renderer and the audio device; each frame it turns SDL's events into the world's input
// calls (taps for the jump button, the back key, the pointer for the UI), tells the world the
// screen it is drawn on (Screen), and draws and presents the frame. Keys: F11 switches full
// screen, F3 the frame-time overlay. Nothing outside src/sdl sees SDL.
//
// The world must exist before Open and outlive the front end; destroying the front end stops
// the audio device, so it must go before the world does.

#include <filesystem>
#include <memory>
#include <string>

namespace hopscape::sdl {

struct FrontEndOptions {
  /// Size of the window (pixels; on a high-density display its drawable area has more).
  int Width = 1280;
  int Height = 720;
  /// Waits for the display's refresh when presenting, where the driver can.
  bool VSync = true;
  /// SDL render driver to draw with; empty: chosen for the machine (sdl/RendererChoice.h).
  /// Opening fails, naming the drivers there are, when SDL has none of that name.
  std::string Renderer;
  /// When no display can be opened, draws into an offscreen window instead of failing
  /// (screenshots on a machine without a display).
  bool OffscreenWhenNoDisplay = false;
};

class FrontEnd {
 public:
  /// Opens the window for the current world; null, with an error logged, when SDL or the window
  /// or its renderer cannot start.
  static std::unique_ptr<FrontEnd> Open(const FrontEndOptions& options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  /// Handles the waiting events and brings the world's screen facts up to date; false once the
  /// player has asked to quit (closed the window).
  bool PollEvents();
  /// Draws the current frame (call after the world ran it). Does not present.
  void Draw();
  /// Writes the frame drawn last as a PNG (before Present); false, with an error logged, on failure.
  bool SaveScreenshot(const std::filesystem::path& file);
  /// Shows `message` in a dialog over the window until the player dismisses it; false where no
  /// dialog can be shown (offscreen), the caller having said it elsewhere too.
  bool ShowError(const std::string& title, const std::string& message);
  /// Shows the frame; without an audio device, runs the mixer silently for the frame's real time.
  void Present();
  /// Reports one frame's update and draw time, seconds, to the frame-time overlay.
  void RecordWork(double seconds);

  /// The render driver's name, and the size of the drawable area, pixels.
  std::string RendererName() const;
  int OutputWidth() const;
  int OutputHeight() const;
  /// True when sound plays through a device.
  bool HasAudio() const;
  /// True when presenting waits for a display refreshing at most 60 times a second: the loop
  /// then needs no pacing of its own (pacing on top of it would drift against the display).
  bool DisplayPacesFrames() const;
  /// The frame-time overlay (F3).
  bool OverlayVisible() const;
  void SetOverlayVisible(bool visible);

 private:
  struct Parts;
  explicit FrontEnd(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> _parts;
};

}  // namespace hopscape::sdl
