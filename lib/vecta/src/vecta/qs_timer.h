#ifndef VECTA_QS_TIMER_H
#define VECTA_QS_TIMER_H

//! The player's clocks: a millisecond tick count for frame and script timing, and calendar
//! fields of a time value (64-bit seconds since 1970, all of them used, so years after 2038 come
//! out right) in local time. Both read the program's one injectable clock.

#include <cstdint>

namespace vecta
{

class qs_timer
{
public:
	//! Milliseconds of the program's monotonic clock, so script timers never jump when the
	//! system time is set.
	static std::uint64_t get_ticks();
	//! Calendar time in seconds since 1970.
	static std::uint64_t get_systime();
	//! t × 1000.
	static std::uint64_t get_time(std::uint64_t t) { return t * 1000; }
	//! 0: times carry no milliseconds.
	static int get_milli(std::uint64_t) { return 0; }

	//! Years since 1900.
	static int get_year(std::uint64_t t);
	static int get_fullyear(std::uint64_t t) { return get_year(t) + 1900; }
	//! 0 to 11.
	static int get_month(std::uint64_t t);
	//! Day of the month, 1 to 31.
	static int get_date(std::uint64_t t);
	//! Day of the week, 0 = Sunday.
	static int get_day(std::uint64_t t);
	static int get_hours(std::uint64_t t);
	static int get_minutes(std::uint64_t t);
	static int get_seconds(std::uint64_t t);
};

} // namespace vecta

#endif
