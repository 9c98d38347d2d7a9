/*
 * Holds the one shared input-mode object, constructed on the first getInstance call.
 */
#include "Standins/InputModeStandin.h"

InputModeManager& InputModeManager::getInstance()
{
	static InputModeManager instance;
	return instance;
}
