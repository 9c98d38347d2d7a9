#ifndef UTILS_TWEAK_TWEAKNODE_H
#define UTILS_TWEAK_TWEAKNODE_H

#include <string>
#include <vector>

//! A section of a tweak group: the names of its variables in registration order and its own
//! sections. The root has an empty name.
struct TweakNode
{
	std::string name;
	std::vector<std::string> names;
	std::vector<TweakNode> children;
};

#endif
