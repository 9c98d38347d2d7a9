/*
 * Checks an hour word, carries it in the command's amount and later sets the day-night cycle to
 * it, at minute 0.
 */
#include "Game/Dev/DevClockCommands.h"

#include "Game/LumoraExtensions/DayNightCycle.h"

std::string DevClockCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 3)
		return "hour takes H";
	const std::string& word = words[2];
	int hour = 0;
	// 23 passes and 24 is refused, before the command is written.
	if (!DevScript::readCount(word, hour) || hour > kLastHour)
		return "bad hour \"" + word + "\" (0 to " + std::to_string(kLastHour) + ")";
	command.amount = hour;
	return "";
}

void DevClockCommands::run(const DevScript::SCommand& command)
{
	gDayNightCycle.setTime(command.amount, 0);
}
