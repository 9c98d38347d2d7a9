#include "vecta/event_id.h"

namespace vecta
{

const qs_stringi& event_id::get_function_name() const
{
	static const char* const kNames[EVENT_COUNT] = {"INVALID", "onPress", "onRelease",
		"onRelease_Outside", "onRoll_Over", "onRoll_Out", "onDrag_Over", "onDrag_Out", "onKeyPress",
		"onInitialize", "onLoad", "onUnload", "onEnterFrame", "onMouseDown", "onMouseUp",
		"onMouseMove", "onKeyDown", "onKeyUp", "onData", "onConstruct", "onSetFocus", "onKillFocus",
		"onLoadComplete", "onLoadError", "onLoadInit", "onLoadProgress", "onLoadStart"};
	static array<qs_stringi>* s_names = nullptr;
	static const qs_stringi s_empty;
	if (!s_names)
	{
		s_names = new (swf::MEMHINT_NONE) array<qs_stringi>();
		s_names->reserve(EVENT_COUNT);
		for (int i = 0; i < EVENT_COUNT; ++i)
			s_names->push_back(qs_stringi(kNames[i]));
	}
	if (m_id >= EVENT_COUNT)
		return s_empty;
	return (*s_names)[m_id];
}

} // namespace vecta
