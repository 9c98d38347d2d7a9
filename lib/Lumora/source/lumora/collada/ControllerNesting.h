#ifndef LUMORA_COLLADA_CONTROLLERNESTING_H
#define LUMORA_COLLADA_CONTROLLERNESTING_H

#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{

//! Counts the controllers being built inside one another (a skin over a morph over ...), so that
//! a container whose controllers name each other in a circle is refused instead of recursing.
class CControllerNesting
{
public:
	CControllerNesting() { ++depth(); }
	~CControllerNesting() { --depth(); }
	CControllerNesting(const CControllerNesting&) = delete;
	CControllerNesting& operator=(const CControllerNesting&) = delete;

	//! False, with a log line, beyond the deepest nesting a real asset uses.
	bool allowed(const char* id) const
	{
		if (depth() <= kMaxDepth)
			return true;
		os::Printer::log("Controllers nested too deeply (a loop?), source not built", id != nullptr ? id : "", ELL_ERROR);
		return false;
	}

private:
	static constexpr int kMaxDepth = 8;
	static int& depth()
	{
		static int value = 0; // main thread only, like all container building
		return value;
	}
};

} // namespace collada
} // namespace lumora

#endif
