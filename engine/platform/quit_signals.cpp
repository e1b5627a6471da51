#include "engine/platform/quit_signals.h"

#include <signal.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<int> receivedSignal{0};
struct sigaction previousInt {
}, previousTerm{};

void OnSignal(int number) {
  receivedSignal.store(number);
  // The next one is not polite any more: a hung quit can still be interrupted.
  signal(number, SIG_DFL);
}

}  // namespace

QuitSignals::QuitSignals() {
  receivedSignal.store(0);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

void QuitSignals::RunPhase(FramePhase, App& app) {
  if (receivedSignal.load() != 0) app.RequestQuit();
}

bool QuitSignals::Received() {
  return receivedSignal.load() != 0;
}

}  // namespace engine
