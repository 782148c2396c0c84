#pragma once
// Where the task layer reports failures nobody awaits: an exception escaping a routine or a
// posted job, a failed task that nobody looked at. The task layer sits below the engine and its
// log, so it is handed a handler (the engine points it at the log); until one is set, reports go
// to standard error.

#include <exception>
#include <string>
#include <string_view>

namespace hopscape {

/// Receives one report: `what` names the failure; `error` is the exception when there was a
/// standard one (null when the text says it all).
using FailureHandler = void (*)(std::string_view what, const std::exception* error);

/// Makes `handler` receive every later report; null goes back to standard error.
void SetFailureHandler(FailureHandler handler);
/// Hands one report to the handler.
void ReportFailure(std::string_view what, const std::exception* error = nullptr);

/// Runs `work`, reporting what it throws under `what` ("Routine failed"): a standard exception
/// with its message, anything else as "<what> with an unknown error".
template <class F>
void RunReportingFailure(std::string_view what, F&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ReportFailure(what, &e);
  } catch (...) {
    ReportFailure(std::string(what) + " with an unknown error");
  }
}

}  // namespace hopscape
