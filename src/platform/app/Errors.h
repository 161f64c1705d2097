#pragma once
// Errors that nothing else caught. Every event, signal and callback dispatch
// catches what its handler throws and hands it here; the handler is abandoned
// and the run goes on with the next event.
#include <exception>
#include <functional>
#include <string>

namespace zt {

using UncaughtHandler = std::function<void(std::exception_ptr)>;

// Installs the handler (nullptr restores the default, which writes a trace line).
void setUncaughtHandler(UncaughtHandler handler);

// Hands an error to the installed handler. Never throws: an error thrown by the
// handler itself is only traced.
void reportUncaught(std::exception_ptr error);

// The text that describes an error: the message of a std::exception, the
// text of a thrown string, "Unknown Error!" for anything else.
std::string describeUncaught(std::exception_ptr error);

// Runs fn; anything it throws goes to reportUncaught. Returns false when it threw.
bool callGuarded(const std::function<void()>& fn);

}  // namespace zt
