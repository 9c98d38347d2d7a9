#include "Game/Dev/DevClockCommands.h"

#include "Game/LumoraExtensions/DayNightCycle.h"

std::string DevClockCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 3)
		return "hour takes H";
	const std::string& word = words[2];
	const bool digits = !word.empty() && word.size() <= 2 && word.find_first_not_of("0123456789") == std::string::npos;
	if (!digits || std::stoi(word) > kLastHour)
		return "bad hour \"" + word + "\" (0 to " + std::to_string(kLastHour) + ")";
	command.amount = std::stoi(word);
	return "";
}

void DevClockCommands::run(const DevScript::SCommand& command)
{
	gDayNightCycle.setTime(command.amount, 0);
}
