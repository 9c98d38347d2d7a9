#ifndef VECTA_QS_LOADLIB_H
#define VECTA_QS_LOADLIB_H

//! Plug-in libraries of ActionScript: never loaded on this platform. Movie data chooses the
//! name, so no library is ever opened: the constructor only says so on standard output.

namespace vecta
{

class qs_loadlib
{
public:
	//! Prints "can't load shared library 'lib<name>.so'".
	explicit qs_loadlib(const char* name);
	//! Always null.
	void* get_function(const char* name) const { return nullptr; }
};

//! True: the player's base types have the sizes it was built for.
bool qs_types_validate();

} // namespace vecta

#endif
