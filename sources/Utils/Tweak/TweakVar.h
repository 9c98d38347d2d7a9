#ifndef UTILS_TWEAK_TWEAKVAR_H
#define UTILS_TWEAK_TWEAKVAR_H

#include <string>

//! One registered tweak: the attribute type of the bound global and where it lives.
//! The group never owns the global; it outlives every group.
struct TweakVar
{
	//! Attribute type id (0 int, 1 float, 2 string, 3 bool, 5 color, 6 colorf, 7-9 float vectors);
	//! 30 until the record is filled.
	int type = 30;
	//! The bound global: int, float, std::string, one byte of bool, a 32-bit colour, or 2-4 floats.
	void* value = nullptr;
	//! Free text such as "[0, 4096]"; written, never enforced.
	std::string range;
	std::string description;
};

#endif
