/*
 * Wires the systems into one app and steps it. The constructor does what cannot fail with an error
 * message; Create then opens the window if drawing is wanted.
 */
#include "engine/host/host.h"

namespace engine {

Host::Host(const HostOptions& options) : app_(options.app) {
  canvas_.SetTarget(&ui_.list);
  // Nothing reads the interface's list when nothing is drawn.
  canvas_.fillsDrawList = options.drawing != HostOptions::Drawing::None;
  if (options.window.device) options.window.device->ApplyTo(app_.GetScreen());
  app_.AddSystem(&fingers_);
  app_.AddSystem(&canvas_);
}

std::unique_ptr<Host> Host::Create(const HostOptions& options, std::string& error) {
  std::unique_ptr<Host> host(new Host(options));
  if (options.drawing == HostOptions::Drawing::None) return host;
  WindowOptions wo = options.window;
  wo.headless = options.drawing == HostOptions::Drawing::Headless;
  host->window_ = Window::Open(wo, error);
  if (!host->window_) return nullptr;
  host->app_.AddSystem(host->window_.get());
  return host;
}

Host::~Host() {
  // The destructor body runs before members are destroyed, so the window and systems still exist
  // during shutdown.
  app_.Shutdown();
}

void Host::StepFrames(long frames) {
  // A quit request already pending means no frame runs.
  for (long i = 0; i < frames && !app_.QuitRequested(); ++i) app_.Step(FrameClock::kFixedStep);
}

}  // namespace engine
