/*
 * Splits the distance between the wall clock and a moment in milliseconds into days, hours,
 * minutes and seconds, and turns timestamp text into such moments. timeTo rounds down for
 * count-downs, and isPassed and isWithinADay judge its parts; timePassed rounds towards zero for
 * elapsed time. A moment from timestampToDate can go straight into any of these, because its NaN
 * for bad text compares false and so counts as neither passed nor within a day.
 */
#include "dataObjects/CountdownDO.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/app/Clock.h"
#include "utils/Numbers.h"

namespace zt::game {

CountdownDO CountdownDO::timeTo(double epoch) {
    // Positive while the moment is ahead. With 90061.5 s to go the parts come out as 1 day, 1
    // hour, 1 minute, 1 second. At -0.5 s floor makes all four -1, which allPartsPassed relies on.
    double t = (epoch - zt::clocks().wallMs()) / 1000.0;
    double seconds = std::floor(std::fmod(t, 60.0));
    double t1 = std::floor(t / 60.0);
    double minutes = std::fmod(t1, 60.0);
    double t2 = std::floor(t1 / 60.0);
    double hours = std::fmod(t2, 24.0);
    double days = std::floor(t2 / 24.0);
    // fmod of a whole number can give -0; keep the parts plain.
    return CountdownDO(days + 0.0, hours + 0.0, minutes + 0.0, seconds + 0.0, epoch);
}

CountdownDO CountdownDO::timePassed(double epoch) {
    double t = (epoch - zt::clocks().wallMs()) / 1000.0;
    double seconds = std::fabs(std::trunc(std::fmod(t, 60.0)));
    // For a past moment t is negative, so ceil drops the unfinished unit: -90061.5 s gives m1 =
    // -1501 and h1 = -25, hence 1 day, 1 hour, 1 minute, 1 second after fabs.
    double m1 = std::ceil(t / 60.0);
    double minutes = std::fabs(std::fmod(m1, 60.0));
    double h1 = std::ceil(m1 / 60.0);
    double hours = std::fabs(std::fmod(h1, 24.0));
    double days = std::fabs(std::ceil(h1 / 24.0));
    return CountdownDO(days, hours, minutes, seconds, epoch);
}

bool CountdownDO::isPassed(double epoch) { return timeTo(epoch).allPartsPassed(); }

bool CountdownDO::isWithinADay(double epoch) { return timeTo(epoch).days <= 0; }

std::string CountdownDO::addLeadingZero(double num) {
    if (num < 0) return "00";
    if (num < 10) return "0" + Numbers::text(num);
    return Numbers::text(num);
}

double CountdownDO::timestampToDate(std::string_view timestamp) {
    constexpr double kInvalid = std::numeric_limits<double>::quiet_NaN();
    auto blank = timestamp.find(' ');
    if (blank == std::string_view::npos) return kInvalid;
    auto fields = [](std::string_view part, char sep, double out[3]) {
        for (int k = 0; k < 3; ++k) {
            auto at = part.find(sep);
            std::string_view f = k < 2 ? part.substr(0, at) : part;
            // The third field takes all the remaining text, so an extra separator ends up in it
            // and fails the digit check. Six digits at most keep the later casts to int in range.
            if ((k < 2 && at == std::string_view::npos) || f.empty() || f.size() > 6) return false;
            for (char c : f)
                if (c < '0' || c > '9') return false;
            auto v = Numbers::parse(f);
            if (!v) return false;
            out[k] = *v;
            if (k < 2) part.remove_prefix(at + 1);
        }
        return true;
    };
    double date[3], time[3];
    if (!fields(timestamp.substr(0, blank), '-', date) || !fields(timestamp.substr(blank + 1), ':', time))
        return kInvalid;
    std::tm tm{};
    tm.tm_year = static_cast<int>(date[0]) - 1900;
    tm.tm_mon = static_cast<int>(date[1]) - 1;
    tm.tm_mday = static_cast<int>(date[2]);
    tm.tm_hour = static_cast<int>(time[0]);
    tm.tm_min = static_cast<int>(time[1]);
    tm.tm_sec = static_cast<int>(time[2]);
    // Lets mktime decide whether daylight saving applies to this local time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime returns -1 on failure, but also for the real second before the Unix epoch, which
    // falls in 1969 or 1970 depending on the time zone.
    if (t == static_cast<std::time_t>(-1) && !(date[0] == 1969 || date[0] == 1970)) return kInvalid;
    return static_cast<double>(t) * 1000.0;
}

std::int32_t CountdownDO::toMinutes() const {
    // 1 day, 2 hours and 3 minutes give 1440, then 1560, then 1563; seconds are left out.
    std::int32_t d = Numbers::toInt32(24.0 * 60.0 * days);
    std::int32_t h = Numbers::toInt32(60.0 * hours + d);
    return Numbers::toInt32(minutes + h);
}

std::string CountdownDO::clockText() const {
    return addLeadingZero(hours) + ":" + addLeadingZero(minutes) + ":" + addLeadingZero(seconds);
}

}  // namespace zt::game
