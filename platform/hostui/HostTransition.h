#ifndef PLATFORM_HOSTUI_HOSTTRANSITION_H
#define PLATFORM_HOSTUI_HOSTTRANSITION_H

#include <string>

namespace host
{

//! A layer transition (the phone's view transition animation), recorded on the layer it was added
//! to. Type, subtype and timing carry the platform's names: "push", "moveIn"; "fromRight",
//! "fromLeft", "fromTop", "fromBottom" (empty: none); "linear", "easeInEaseOut".
struct SHostTransition
{
	std::string type;
	std::string subtype;
	double duration = 0;
	std::string timing;
};

//! One transition added to a layer, with its key.
struct SHostLayerAnimation
{
	std::string key;
	SHostTransition transition;
};

} // namespace host

#endif
