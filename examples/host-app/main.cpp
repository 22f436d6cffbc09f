// A sample host application: one screen whose button starts the SDK's flow, with KD or, with
// --declarative, through KDView. It runs in a desktop window, or headless driven by a script
// that writes a PNG of each screen it asks for.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <kandorell/KD.h>
#include <kandorell/KDView.h>
#include "DemoServices.h"
#include "HostScreen.h"
#include "Script.h"
#include "platform/declarative/HostingController.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/TextFile.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/HeadlessShell.h"

namespace {

using platform::foundation::print;
using platform::gfx::Color;
using platform::json::Dictionary;
using platform::json::Value;

// The merchant id that both ways of starting the flow pass to the SDK.
constexpr const char* kMerchantId = "demo-merchant-001";

kandorell::Appearance hostAppearance() {
  return kandorell::Appearance(std::nullopt, "Start verification", Color::whiteColor(), "Alex",
                               Color::rgb8(88, 86, 214));
}

struct Options {
  bool declarative = false;
  bool headless = false;
  bool sampleCamera = false;
  bool standIn = false;
  std::string script;
  std::string snapshots;
};

// Any unknown argument, or --script or --snapshots given last without a value, gives no options,
// and main prints the usage and exits with 2. A repeated option keeps its last value.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--declarative") {
      options.declarative = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--sample-camera") {
      options.sampleCamera = true;
    } else if (argument == "--stand-in") {
      options.standIn = true;
    } else if ((argument == "--script" || argument == "--snapshots") && i + 1 < argc) {
      (argument == "--script" ? options.script : options.snapshots) = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  // A headless run needs both a script and a snapshot folder.
  if (options.headless && (options.script.empty() || options.snapshots.empty()))
    return std::nullopt;
  return options;
}

// The host's state behind KDView's two bindings.
struct DeclarativeState {
  Dictionary dict;
  bool isShown = false;
};

// The host screen, whose button starts the flow the chosen way.
std::shared_ptr<host_app::HostScreen> makeHost(bool declarative) {
  // There is one state per host, shared by onVerify and both binding closures, so it outlives a
  // single presentation.
  auto state = std::make_shared<DeclarativeState>();
  auto host = std::make_shared<host_app::HostScreen>();
  // onVerify is stored in the host, so it holds the host weakly; a strong capture would keep the
  // host alive through itself.
  const std::weak_ptr<host_app::HostScreen> weakHost = host;
  host->onVerify = [weakHost, declarative, state] {
    const auto screen = weakHost.lock();
    if (!screen)
      return;
    if (!declarative) {
      // The imperative path: the completion prints the result's description, or null when there is
      // none.
      kandorell::KD(kMerchantId, hostAppearance(), [](std::optional<Dictionary> result) {
        print(result ? Value(*result).description() : "null");
      }).startKD(screen);
      return;
    }
    // Set before KDView is made, so the shown binding reads true from the start.
    state->isShown = true;
    // Weak as well, since the binding lives in the view that the screen presents.
    const std::weak_ptr<platform::ui::ViewController> presenter = screen;
    auto hosting =
        platform::declarative::HostingController::make(std::make_shared<kandorell::KDView>(
            hostAppearance(),
            platform::declarative::Binding<Dictionary>(
                [state] { return state->dict; },
                [state](Dictionary d) { state->dict = std::move(d); }),
            platform::declarative::Binding<bool>([state] { return state->isShown; },
                                                 [state, presenter](bool shown) {
                                                   state->isShown = shown;
                                                   // Only a change to false ends the flow: the
                                                   // dictionary is printed and the presented controller
                                                   // is dismissed.
                                                   if (shown)
                                                     return;
                                                   print(Value(state->dict).description());
                                                   if (const auto host = presenter.lock())
                                                     host->dismiss(true);
                                                 }),
            kMerchantId));
    screen->present(hosting, true);
  };
  return host;
}

// About thirty steps per played second.
constexpr double kPlayStep = 1.0 / 30;

// Lets wall-clock time pass on the main loop's clock in steps of kPlayStep, so that work on other
// threads (camera frames, network answers) keeps pace with the screens.
void play(platform::shell::HeadlessShell& shell, double seconds) {
  for (double played = 0; played < seconds; played += kPlayStep) {
    // The deadline is taken before advance, so each step lasts at least kPlayStep of wall time
    // with its own work included; a slow step is not made up later.
    const auto due = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPlayStep);
    shell.advance(platform::dispatch::Duration(kPlayStep));
    std::this_thread::sleep_until(due);
  }
}

// Plays until a view of that name shows; false when none does within the bound.
bool waitFor(platform::shell::HeadlessShell& shell, const std::string& name, double seconds) {
  // The view is looked for before each step, so one that is already present returns at once; "wait
  // 0 NAME" looks only once.
  for (double played = 0; played <= seconds; played += kPlayStep) {
    if (shell.find(name))
      return true;
    play(shell, kPlayStep);
  }
  return false;
}

int runHeadless(const Options& options, const std::shared_ptr<host_app::HostScreen>& host,
                host_app::DemoServices& services) {
  const auto text = platform::foundation::readTextFile(options.script);
  if (!text) {
    std::fprintf(stderr, "host-app: cannot read the script %s\n", options.script.c_str());
    return 1;
  }
  std::string error;
  const auto steps = host_app::parseScript(*text, &error);
  if (!steps) {
    std::fprintf(stderr, "host-app: %s: %s\n", options.script.c_str(), error.c_str());
    return 1;
  }
  std::error_code made;
  // The error-code overload does not throw; a folder that cannot be made shows up later as a
  // failed snapshot.
  std::filesystem::create_directories(options.snapshots, made);
  platform::shell::HeadlessShell shell;
  shell.window()->setRootViewController(host);
  // A tenth of a second passes on the main loop's clock before the first step.
  shell.advance(platform::dispatch::Duration(0.1));
  for (const auto& step : *steps) {
    using Kind = host_app::ScriptStep::Kind;
    switch (step.kind) {
      case Kind::tapName:
        // A name that is not found only warns and the run goes on; only a failed wait or snapshot
        // stops it with 1.
        if (!shell.tap(step.text))
          std::fprintf(stderr, "host-app: line %d: nothing named %s\n", step.line,
                       step.text.c_str());
        break;
      case Kind::tapPoint:
        shell.tap({step.x, step.y});
        break;
      case Kind::drag:
        shell.drag({step.x, step.y}, {step.toX, step.toY});
        break;
      case Kind::type:
        shell.type(step.text);
        break;
      case Kind::advance:
        shell.advance(platform::dispatch::Duration(step.x));
        break;
      case Kind::play:
        play(shell, step.x);
        break;
      case Kind::wait:
        if (!waitFor(shell, step.text, step.x)) {
          std::fprintf(stderr, "host-app: line %d: %s did not show within %g s\n", step.line,
                       step.text.c_str(), step.x);
          return 1;
        }
        break;
      case Kind::camera:
        services.showOnCamera(step.text);
        break;
      case Kind::snapshot: {
        // For example, --snapshots out with "snapshot home" writes out/home.png.
        const auto path =
            (std::filesystem::path(options.snapshots) / (step.text + ".png")).string();
        std::string why;
        if (!shell.writeSnapshot(path, &why)) {
          std::fprintf(stderr, "host-app: %s: %s\n", path.c_str(), why.c_str());
          return 1;
        }
        std::printf("snapshot %s\n", path.c_str());
        break;
      }
    }
  }
  return 0;
}

}  // namespace

// Exit codes are 2 for bad arguments and 1 when the script cannot be read or parsed, a wait or
// snapshot fails, or no window opens; otherwise the code is 0.
int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: host-app [--declarative] [--sample-camera] [--stand-in]\n"
                 "                [--headless --script FILE --snapshots DIR]\n");
    return 2;
  }
  // Declared before the host and both shells, so it is destroyed after them; the function-key
  // handler holds it by reference.
  host_app::DemoServices services;
  std::string why;
  // A service that cannot be made only warns, and the run continues without it.
  if (options->sampleCamera && !services.useSampleCamera(&why))
    std::fprintf(stderr, "host-app: %s; the capture screen uses the machine's camera\n",
                 why.c_str());
  if (options->standIn && !services.useStandIn(&why))
    std::fprintf(stderr, "host-app: %s; the configured service addresses stay\n", why.c_str());
  const auto host = makeHost(options->declarative);
  // A headless run never opens a desktop window and returns the script's result.
  if (options->headless)
    return runHeadless(*options, host, services);
  std::string error;
  const auto shell = platform::shell::DesktopShell::open("Kandorell host", &error);
  if (!shell) {
    std::fprintf(stderr, "host-app: no window: %s (try --headless)\n", error.c_str());
    return 1;
  }
  shell->window()->setRootViewController(host);
  shell->setFunctionKeyHandler([&services](int key) {
    static const char* const kinds[] = {"none", "front", "back", "passport"};
    // Function keys 1 to 4 show none, front, back and passport; other keys do nothing.
    if (key >= 1 && key <= 4)
      services.showOnCamera(kinds[key - 1]);
  });
  shell->run();
  return 0;
}
