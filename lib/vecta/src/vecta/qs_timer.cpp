#include "vecta/qs_timer.h"

#include <cstdint>
#include <ctime>

#include "brix/Clock.h"
#include "brix/Time.h"

namespace vecta
{

namespace
{

std::tm breakDown(std::uint64_t t)
{
	// All 64 bits count, so moments after 2038 keep their year; a moment too far for the
	// calendar gives zero fields.
	std::tm parts{};
	if (t > static_cast<std::uint64_t>(INT64_MAX))
		return parts;
	const std::time_t seconds = static_cast<std::time_t>(t);
	if (!localtime_r(&seconds, &parts))
		parts = std::tm{};
	return parts;
}

} // namespace

std::uint64_t qs_timer::get_ticks()
{
	return brix::GetMilliseconds();
}

std::uint64_t qs_timer::get_systime()
{
	return brix::Clock::Get().GetWallMicroseconds() / 1000000u;
}

int qs_timer::get_year(std::uint64_t t) { return breakDown(t).tm_year; }
int qs_timer::get_month(std::uint64_t t) { return breakDown(t).tm_mon; }
int qs_timer::get_date(std::uint64_t t) { return breakDown(t).tm_mday; }
int qs_timer::get_day(std::uint64_t t) { return breakDown(t).tm_wday; }
int qs_timer::get_hours(std::uint64_t t) { return breakDown(t).tm_hour; }
int qs_timer::get_minutes(std::uint64_t t) { return breakDown(t).tm_min; }
int qs_timer::get_seconds(std::uint64_t t) { return breakDown(t).tm_sec; }

} // namespace vecta
