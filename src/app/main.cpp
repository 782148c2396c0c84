#include <cstdio>
#include <exception>

#include "app/BotRun.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Startup.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  using namespace hopscape;
  CommandLine options;
  if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
  try {
    PrepareProcess(options);
    if (!options.Headless) {
      std::fprintf(stderr, "hopscape: this build has no window yet; run with --headless\n");
      return 2;
    }
    return options.Bot ? RunBotRounds(options) : RunHeadless(options);
  } catch (const std::exception& e) {
    Log::Exception(e, "hopscape stopped");
    return 1;
  }
}
