/*
 * Gives stray exceptions one place to go: callGuarded() catches what a callback throws and passes
 * it to reportUncaught(), which calls the installed handler or, without one, writes a trace line.
 */
#include "platform/app/Errors.h"

#include "platform/util/Log.h"

namespace zt {
namespace {
UncaughtHandler& handler() {
    static UncaughtHandler h;
    return h;
}
}  // namespace

void setUncaughtHandler(UncaughtHandler h) { handler() = std::move(h); }

std::string describeUncaught(std::exception_ptr error) {
    // rethrow_exception() must not be given a null pointer, so that case is answered first.
    if (!error) return "Unknown Error!";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::string& s) {
        return s;
    } catch (const char* s) {
        // Building a std::string from a null pointer is undefined, hence the test.
        return s ? s : "Unknown Error!";
    } catch (...) {
        return "Unknown Error!";
    }
}

void reportUncaught(std::exception_ptr error) {
    // Copy first: the handler may replace itself while it runs.
    UncaughtHandler h = handler();
    if (!h) {
        ZT_TRACE("Errors.reportUncaught", describeUncaught(error));
        return;
    }
    try {
        h(error);
    } catch (...) {
        ZT_TRACE("Errors.reportUncaught", "the error handler threw: ", describeUncaught(std::current_exception()),
                 " (while reporting: ", describeUncaught(error), ")");
    }
}

bool callGuarded(const std::function<void()>& fn) {
    // An empty function counts as success, so callers need not test for it.
    if (!fn) return true;
    try {
        fn();
        return true;
    } catch (...) {
        reportUncaught(std::current_exception());
        return false;
    }
}

}  // namespace zt
