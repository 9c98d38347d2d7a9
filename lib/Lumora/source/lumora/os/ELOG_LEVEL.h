#ifndef LUMORA_OS_ELOG_LEVEL_H
#define LUMORA_OS_ELOG_LEVEL_H

namespace lumora
{

//! Log levels; a line passes when its level is at least the logger's level. NONE passes nothing.
enum ELOG_LEVEL
{
	ELL_INFORMATION = 0,
	ELL_WARNING = 1,
	ELL_ERROR = 2,
	ELL_NONE = 3,
	ELL_COUNT
};

//! Names of the levels, indexed by ELOG_LEVEL.
inline constexpr const char* const LogLevelNames[ELL_COUNT] = {"information", "warning", "error", "none"};

} // namespace lumora

#endif
