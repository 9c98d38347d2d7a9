#ifndef VECTA_AS_DATE_H
#define VECTA_AS_DATE_H

//! The Date object: one moment (whole seconds since 1970 UTC, 64 bits) taken from the system
//! clock when it is made, answered as calendar fields in local time. Getters only.

#include <cstdint>

#include "vecta/as_class_ids.h"
#include "vecta/as_object.h"

namespace vecta
{

class as_date : public as_object
{
public:
	//! Installs the getters as its own built-in members.
	as_date(player* owner, std::uint64_t moment);

	//! Class ids 31 and 0.
	bool is(int classId) const override { return classId == AS_DATE || as_object::is(classId); }
	std::uint64_t get_moment() const { return Moment; }

private:
	std::uint64_t Moment;
};

//! Date(): a new Date of the current moment; arguments are logged as unsupported and not read.
void as_global_date_ctor(const fn_call& fn);

void as_date_getdate(const fn_call& fn);
void as_date_getday(const fn_call& fn);
void as_date_getfullyear(const fn_call& fn);
void as_date_gethours(const fn_call& fn);
void as_date_getmilli(const fn_call& fn);
void as_date_getminutes(const fn_call& fn);
void as_date_getmonth(const fn_call& fn);
void as_date_getseconds(const fn_call& fn);
void as_date_gettime(const fn_call& fn);
void as_date_getyear(const fn_call& fn);

} // namespace vecta

#endif
