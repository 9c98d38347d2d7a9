#ifndef VECTA_AS_KEY_H
#define VECTA_AS_KEY_H

//! The global Key object: the key-code constants (ordinary members, so scripts may change them),
//! a table of pressed keys, the last key code and a list of key listeners. The host feeds no key
//! events, so the table and the code keep their zero values and the listeners are only stored.

#include <cstdint>

#include "vecta/as_object.h"
#include "vecta/listener.h"

namespace vecta
{

struct fn_call;

class as_key : public as_object
{
public:
	explicit as_key(player* owner);

	//! Class ids 15 and 0.
	bool is(int classId) const override;

	//! Whether the key of that code is down; false outside 0 to 222.
	bool is_key_down(int code) const;
	//! Marks a key down or up and makes it the last key (codes outside 0 to 222 are ignored).
	void set_key_down(int code, bool down);
	int get_last_key() const { return LastKey; }
	listener& get_listeners() { return Listeners; }

private:
	std::uint8_t Keys[28] = {};
	std::int32_t LastKey = 0;
	listener Listeners;
};

//! The Key object with its constants and methods.
as_object* key_init(player* p);

void key_add_listener(const fn_call& fn);
void key_get_ascii(const fn_call& fn);
void key_get_code(const fn_call& fn);
void key_is_down(const fn_call& fn);
void key_is_toggled(const fn_call& fn);
void key_remove_listener(const fn_call& fn);

} // namespace vecta

#endif
