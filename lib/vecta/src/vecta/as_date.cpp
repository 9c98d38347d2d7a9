#include "vecta/as_date.h"

#include "vecta/as_c_function.h"
#include "vecta/as_environment.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/native_call_support.h"
#include "vecta/qs_timer.h"

namespace vecta
{

namespace
{

const SNativeMethod kGetters[] = {
	{"getDate", as_date_getdate},
	{"getDay", as_date_getday},
	{"getFullYear", as_date_getfullyear},
	{"getHours", as_date_gethours},
	{"getMilliseconds", as_date_getmilli},
	{"getMinutes", as_date_getminutes},
	{"getMonth", as_date_getmonth},
	{"getSeconds", as_date_getseconds},
	{"getTime", as_date_gettime},
	{"getYear", as_date_getyear},
};

// The field of the call's Date; the result stays undefined for any other this.
template <typename Field>
void answerField(const fn_call& fn, Field field)
{
	if (!fn.result || !fn.this_ptr || !fn.this_ptr->is(AS_DATE))
		return;
	fn.result->set_double(static_cast<double>(field(static_cast<as_date*>(fn.this_ptr)->get_moment())));
}
} // namespace

as_date::as_date(player* owner, std::uint64_t moment) : as_object(owner), Moment(moment)
{
	installNativeMethods(this, owner, kGetters);
}

void as_global_date_ctor(const fn_call& fn)
{
	if (fn.nargs >= 1)
		log_error("Additional parameters are not supported yet\n");
	if (!fn.result)
		return;
	fn.result->set_as_object(new (swf::MEMHINT_NONE) as_date(playerOf(fn), qs_timer::get_systime()));
}

void as_date_getdate(const fn_call& fn) { answerField(fn, qs_timer::get_date); }
void as_date_getday(const fn_call& fn) { answerField(fn, qs_timer::get_day); }
void as_date_getfullyear(const fn_call& fn) { answerField(fn, qs_timer::get_fullyear); }
void as_date_gethours(const fn_call& fn) { answerField(fn, qs_timer::get_hours); }
void as_date_getmilli(const fn_call& fn) { answerField(fn, qs_timer::get_milli); }
void as_date_getminutes(const fn_call& fn) { answerField(fn, qs_timer::get_minutes); }
void as_date_getmonth(const fn_call& fn) { answerField(fn, qs_timer::get_month); }
void as_date_getseconds(const fn_call& fn) { answerField(fn, qs_timer::get_seconds); }
void as_date_gettime(const fn_call& fn) { answerField(fn, qs_timer::get_time); }
void as_date_getyear(const fn_call& fn) { answerField(fn, qs_timer::get_year); }

} // namespace vecta
