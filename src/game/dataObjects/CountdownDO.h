#pragma once
// A time span between now (the wall clock) and a moment, split into days,
// hours, minutes and seconds: the count-downs of the gift and the survey, the
// survey gate, and reading content timestamps as moments.
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::game {

class CountdownDO {
public:
    CountdownDO(double days_ = 0, double hours_ = 0, double minutes_ = 0, double seconds_ = 0, double epoch_ = 0)
        : days(days_), hours(hours_), minutes(minutes_), seconds(seconds_), epoch(epoch_) {}

    // The span still to go until `epoch` (ms since the Unix epoch); every
    // part 0 or less once it has passed.
    static CountdownDO timeTo(double epoch);
    // The span passed since `epoch`, as positive parts; a moment ahead rounds
    // every step up (at least a day). A moment that is no number gives NaN parts.
    static CountdownDO timePassed(double epoch);
    // Less than one second left, or passed.
    static bool isPassed(double epoch);
    // Less than a day left, or passed.
    static bool isWithinADay(double epoch);
    // "00" for a negative number, "0" and the digits below 10, else the digits.
    static std::string addLeadingZero(double num);
    // The local moment a timestamp text "YYYY-MM-DD hh:mm:ss" names, in ms;
    // NaN (never later, never earlier) when the text is not of that form.
    static double timestampToDate(std::string_view timestamp);

    // minutes + 60 x hours + 24 x 60 x days, each step cut to a 32-bit integer.
    std::int32_t toMinutes() const;
    // Whether every part is 0 or less.
    bool allPartsPassed() const { return days <= 0 && hours <= 0 && minutes <= 0 && seconds <= 0; }
    // "hh:mm:ss" of the parts, each through addLeadingZero.
    std::string clockText() const;

    double days;
    double hours;
    double minutes;
    double seconds;
    double epoch;
};

}  // namespace zt::game
